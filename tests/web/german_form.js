// The German form in which the page shows people a date-time, made here
// apart from the page's own code, for the page's tests to hold it against.
'use strict';

// The weekday of a proleptic Gregorian date, any year: days since
// 1970-01-01, a Thursday, counted in whole 400-year cycles of 146097 days.
function weekday_of(year, month, day) {
    const y = BigInt(year) - (month <= 2 ? 1n : 0n);
    const era = (y >= 0n ? y : y - 399n) / 400n;
    const of_era = y - era * 400n;
    const m = BigInt(month);
    const of_year = (153n * (m > 2n ? m - 3n : m + 9n) + 2n) / 5n +
        BigInt(day) - 1n;
    const of_cycle = of_era * 365n + of_era / 4n - of_era / 100n + of_year;
    const days = era * 146097n + of_cycle - 719468n;
    return ['Do.', 'Fr.', 'Sa.', 'So.', 'Mo.', 'Di.', 'Mi.'][
        Number(((days % 7n) + 7n) % 7n)];
}

// The German form the page shows people of the replay's date-time:
// "So., 20.12.2026, 20:15:00 Uhr, UTC+01:00".
function german_of(local) {
    const found = /^(\d{4,})-(\d\d)-(\d\d)T(\d\d:\d\d:\d\d)(Z|[+-].*)$/
        .exec(local);
    if (!found)
        return `no date-time: ${local}`;
    const [, year, month, day, time, offset] = found;
    return `${weekday_of(year, Number(month), Number(day))}, ` +
        `${day}.${month}.${year}, ${time} Uhr, ` +
        `UTC${offset === 'Z' ? '' : offset}`;
}

module.exports = {german_of};
