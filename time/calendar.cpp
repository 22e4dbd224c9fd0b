/*
 * Converts between date fields and seconds since 1970 by integer arithmetic alone. Both directions
 * count in years that start on 1 March, so the leap day comes last and shifts no later month.
 * utc_date_time undoes the steps of utc_seconds and needs seconds from 0, as its divisions
 * truncate toward zero.
 */
#include "calendar.hpp"

bool is_leap_year(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(std::int64_t year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

std::int64_t utc_seconds(const date_time &fields) {
    // Days from 1970-01-01 in the proleptic Gregorian calendar, counted in
    // eras of 400 years that start on 1 March.
    const std::int64_t year = fields.year - (fields.month <= 2 ? 1 : 0);
    // Shifting a negative year by 399 makes the truncating division round down: year -1 falls in
    // era -1 as year_of_era 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const int month = fields.month > 2 ? fields.month - 3 : fields.month + 9;
    // With March as month 0, the first term gives the days before the month: 0, 31, 61 for March,
    // April, May.
    const std::int64_t day_of_year = (153 * month + 2) / 5 + fields.day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    const std::int64_t days = era * 146097 + day_of_era - 719468;
    return days * seconds_per_day + fields.hour * 3600 + fields.minute * 60 +
           fields.second;
}

date_time utc_date_time(std::int64_t seconds) {
    const std::int64_t days = seconds / seconds_per_day + 719468;
    const std::int64_t rest = seconds % seconds_per_day;
    const std::int64_t era = days / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    // Leap days are taken out before dividing: day 1460, a 29 February, becomes 1459 and stays in
    // year 3.
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 -
         day_of_era / 146096) /
        365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month = (5 * day_of_year + 2) / 153;
    date_time fields{};
    fields.day = static_cast<int>(day_of_year - (153 * month + 2) / 5 + 1);
    fields.month = static_cast<int>(month < 10 ? month + 3 : month - 9);
    fields.year = year_of_era + era * 400 + (fields.month <= 2 ? 1 : 0);
    fields.hour = static_cast<int>(rest / 3600);
    fields.minute = static_cast<int>(rest / 60 % 60);
    fields.second = static_cast<int>(rest % 60);
    return fields;
}
