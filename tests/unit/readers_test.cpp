/*
 * Runs tables of texts through the readers of seconds and date-times and compares the outcome: the
 * number read, or the exact wording of the German refusal. The accepted date-times in the large
 * table state their own offset, so their results do not depend on the machine's zone. The two
 * tests about advice go one step further and feed the suggested text back into
 * read_date_time_argument, which must then read it. Some of those texts have no offset, so these
 * tests need a local time zone that the reader can read.
 */
#include "date_time.hpp"
#include "seconds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Refusals are compared as whole strings, so a message reworded in the readers must be reworded
// here too.
const std::string days_problem = "diesen Tag gibt es nicht";
const std::string years_problem = "erlaubt sind die Jahre 1970 bis 9999";
const std::string offset_problem =
    "diesen Abstand zu UTC gibt es nicht, erlaubt sind -23:59:59 bis "
    "+23:59:59";
const std::string time_problem =
    "diese Uhrzeit gibt es nicht, erlaubt sind 00:00:00 bis 23:59:59";
const std::string forms_problem =
    "erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit als "
    "JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt des "
    "Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder -HH:MM";

// The bound is 2^63-1, the largest signed 64-bit value, although the result is unsigned. It limits
// the value, not the number of digits: 09223372036854775807 has 20 digits and is read,
// 9223372036854775808 has 19 and is refused. 18446744073709551616 is 2^64, which a sum in 64 bits
// would wrap to 0 if it were not checked.
TEST(readers, seconds_are_digits_from_0_to_the_largest) {
    const struct {
        const char *text;
        const char *problem; // nullptr: read
        std::uint64_t seconds;
    } table[] = {
        {"0", nullptr, 0},
        {"9", nullptr, 9},
        {"10", nullptr, 10},
        {"000000000000000000000042", nullptr, 42},
        {"4294967296", nullptr, 4294967296},
        {"999999999999999999", nullptr, 999999999999999999},
        {"9223372036854775807", nullptr, 9223372036854775807u},
        {"09223372036854775807", nullptr, 9223372036854775807u},
        {"9223372036854775808", "sie ist groesser als 9223372036854775807", 0},
        {"18446744073709551616", "sie ist groesser als 9223372036854775807", 0},
        {"99999999999999999999999", "sie ist groesser als 9223372036854775807",
         0},
        {"", "sie ist leer", 0},
        {"-1", "erlaubt sind nur die Ziffern 0 bis 9", 0},
        {"+1", "erlaubt sind nur die Ziffern 0 bis 9", 0},
        {" 1", "erlaubt sind nur die Ziffern 0 bis 9", 0},
        {"1 ", "erlaubt sind nur die Ziffern 0 bis 9", 0},
        {"1e3", "erlaubt sind nur die Ziffern 0 bis 9", 0},
        {"\xd9\xa1", "erlaubt sind nur die Ziffern 0 bis 9", 0},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        // No row expects 7, so finding it afterwards shows that a refusal left the caller's
        // variable untouched, and a reader that forgot to store its result would be noticed.
        std::uint64_t seconds = 7;
        const char *problem = read_seconds(row.text, &seconds);
        // A null problem means success. It becomes an empty text on both sides, because a
        // std::string must not be built from nullptr and the comparison has to be by content, not
        // by address.
        EXPECT_EQ(problem == nullptr ? "" : problem,
                  std::string(row.problem == nullptr ? "" : row.problem));
        EXPECT_EQ(seconds, row.problem == nullptr ? row.seconds : 7);
    }
}

// Date-times at an offset need no zone: the same on every system.
TEST(readers, date_times_at_an_offset_in_both_forms) {
    // An offset is subtracted to get UTC: 20:15:00+01:00 is 19:15:00 UTC, 1797794100, and
    // 09:00+13:45 on the next day is the same moment. An offset of -00:00:01 adds a second
    // instead, giving 20:15:01 UTC, 1797797701. The year limit applies to the date as written:
    // 31.12.9999 23:59:59-23:59:59 is read although it lies in the year 10000 in UTC. The lower
    // limit also applies to the result, so 1970-01-01T00:59:59+01:00, one second before 0, is
    // refused.
    const struct {
        const char *text;
        std::string problem; // empty: read
        std::uint64_t seconds;
        // Set where the time of day was written without seconds; 20:15 and 20:15:00 give the same
        // number and differ only here.
        bool to_the_minute;
    } table[] = {
        {"2026-12-20T20:15:00+01:00", "", 1797794100, false},
        {"2026-12-20 20:15+01:00", "", 1797794100, true},
        {"20.12.2026T19:15Z", "", 1797794100, true},
        {"20.12.2026 19:15:59Z", "", 1797794159, false},
        {"2026-12-21T09:00+13:45", "", 1797794100, true},
        {"2026-12-20T20:15:00+01:00:30", "", 1797794070, false},
        {"2026-12-20T20:15:00-00:00:01", "", 1797797701, false},
        {"2026-12-21T20:14:59+23:59:59", "", 1797797700, false},
        {"2026-12-19T20:15:01-23:59:59", "", 1797797700, false},
        {"1970-01-01T00:00:00Z", "", 0, false},
        {"1970-01-01T01:00+01:00", "", 0, true},
        {"9999-12-31T23:59:59Z", "", 253402300799, false},
        {"31.12.9999 23:59:59-23:59:59", "", 253402387198, false},
        {"2000-02-29T12:00Z", "", 951825600, true},
        {"2400-02-29T00:00Z", "", 13574563200, true},
        {"2024-02-29T00:00Z", "", 1709164800, true},
        {"2026-09-30T23:59:59Z", "", 1790812799, false},
        // The calendar.
        {"2026-09-31T12:00Z", days_problem, 0, false},
        {"31.04.2026 12:00Z", days_problem, 0, false},
        {"2026-06-31T12:00Z", days_problem, 0, false},
        {"2026-11-31T12:00Z", days_problem, 0, false},
        {"2026-02-29T12:00Z", days_problem, 0, false},
        {"2100-02-29T12:00Z", days_problem, 0, false},
        {"1900-02-29T12:00Z", years_problem, 0, false},
        {"2026-01-32T12:00Z", days_problem, 0, false},
        {"2026-00-10T12:00Z", days_problem, 0, false},
        {"2026-13-10T12:00Z", days_problem, 0, false},
        {"2026-12-00T12:00Z", days_problem, 0, false},
        {"1969-12-31T23:59:59Z", years_problem, 0, false},
        {"0000-01-01T00:00Z", years_problem, 0, false},
        {"10000-01-01T00:00Z", years_problem, 0, false},
        {"1970-01-01T00:59:59+01:00", "sie liegt vor 1970-01-01 00:00:00 UTC",
         0, false},
        // The time of day and the offset.
        {"2026-12-20T24:00Z", time_problem, 0, false},
        {"2026-12-20T23:60Z", time_problem, 0, false},
        {"2026-12-20T23:59:60Z", time_problem, 0, false},
        {"2026-12-20T20:15+01:60", offset_problem, 0, false},
        {"2026-12-20T20:15+24:00", offset_problem, 0, false},
        {"2026-12-20T20:15-24:00", offset_problem, 0, false},
        {"2026-12-20T20:15+01:00:60", offset_problem, 0, false},
        // The forms.
        {"2026-12-20T20:15+0100", forms_problem, 0, false},
        {"2026-12-20T20:15+01", forms_problem, 0, false},
        {"2026-12-20T20:15+1:00", forms_problem, 0, false},
        {"2026-12-20T20:15+01:00:0", forms_problem, 0, false},
        {"2026-12-20T20:15z", forms_problem, 0, false},
        {"2026-12-20T20:15 Z", forms_problem, 0, false},
        {"2026-12-20T20:15ZZ", forms_problem, 0, false},
        {"2026-12-20T20:15Z ", forms_problem, 0, false},
        {"2026-12-20t20:15Z", forms_problem, 0, false},
        {"2026-12-20_20:15Z", forms_problem, 0, false},
        {"2026-12-2T20:15Z", forms_problem, 0, false},
        {"2026-12-20T2:15Z", forms_problem, 0, false},
        {"2026-12-20T20:15:5Z", forms_problem, 0, false},
        {"2026/12/20T20:15Z", forms_problem, 0, false},
        {"20.12.26T20:15Z", forms_problem, 0, false},
        {"20-12-2026T20:15Z", forms_problem, 0, false},
        {"2026.12.20T20:15Z", forms_problem, 0, false},
        {"20.12.2026T20:15Zx", forms_problem, 0, false},
        {"2026-12-20", forms_problem, 0, false},
        {"2026-12-20T", forms_problem, 0, false},
        {"-2026-12-20T20:15Z", forms_problem, 0, false},
        {"", forms_problem, 0, false},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        const date_time_argument argument = read_date_time_argument(row.text);
        // Where several things are wrong, the table fixes which one is reported: 1900-02-29 does
        // not exist, but its year is named, not its day. A year of five digits is likewise refused
        // for its range and not for its form.
        EXPECT_EQ(argument.problem, row.problem);
        EXPECT_EQ(argument.read, row.problem.empty());
        // A refused text has no number to compare; what the other members hold then is left open.
        if (!argument.read)
            continue;
        EXPECT_EQ(argument.seconds, row.seconds);
        // Accepted rows end in Z or an offset, so none of them may be marked as local time.
        EXPECT_FALSE(argument.local);
        EXPECT_EQ(argument.to_the_minute, row.to_the_minute);
    }
}

// What a shell split apart is put together again only where both halves
// have their forms, so that the advice given is read when followed.
TEST(readers, a_date_and_time_split_apart_are_advised_only_whole) {
    // Both halves are needed in the right order: a stray letter or space in either one, a short
    // field, an empty half or the two swapped must give no advice, since joining them would not
    // make a readable argument.
    const struct {
        const char *date;
        const char *time;
        bool split;
    } table[] = {
        {"20.12.2026", "20:15", true},
        {"2026-12-20", "20:15:00", true},
        {"2026-12-20", "20:15+01:00", true},
        {"20.12.2026", "19:15Z", true},
        {"20.12.2026x", "20:15", false},
        {"2026-12-20x", "20:15", false},
        {"20.12.2026 ", "20:15", false},
        {"20.12.2026", "20:15x", false},
        {"20.12.2026", "20:1", false},
        {"20.12.26", "20:15", false},
        {"2026-12-2", "20:15", false},
        {"20.12.2026", "20.12.2026", false},
        {"20:15", "20.12.2026", false},
        {"", "20:15", false},
        {"20.12.2026", "", false},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(std::string(row.date) + "|" + row.time);
        // The caller supplies the room for the message, of the size that date_time.hpp names.
        char problem[date_time_problem_capacity] = "";
        const char *advice = split_date_time(row.date, row.time, problem);
        EXPECT_EQ(advice != nullptr, row.split);
        if (advice == nullptr)
            continue;
        // The halves are joined by one space, as the shell would have passed them had they been
        // quoted.
        const std::string whole = std::string(row.date) + " " + row.time;
        EXPECT_EQ(std::string(advice),
                  "Datum und Uhrzeit kamen als zwei Argumente; in "
                  "Anfuehrungszeichen werden sie eines: '" +
                      whole + "'");
        // The advice, followed, is read as a date-time.
        const date_time_argument argument =
            read_date_time_argument(whole.c_str());
        // Two of the rows that are split have no offset and are read in the local zone, so this
        // also fails if TZ names an unreadable one.
        EXPECT_TRUE(argument.read) << argument.problem;
    }
    // This check is much looser than the reader: "1.5", "-1" and "a:b" pass although they are no
    // date-times. The texts that pass contain a colon, a hyphen or a full stop; those refused
    // below contain none of them, so a plain number of seconds is not taken for a date.
    for (const char *text : {"20:15", "2026-12-20", "1.5", "-1", "a:b"})
        EXPECT_TRUE(looks_like_date_time(text)) << text;
    for (const char *text : {"1797794100", "", "20 15", "T", "Z"})
        EXPECT_FALSE(looks_like_date_time(text)) << text;
}

// A time of day alone is refused with a date put before it, which is read
// when followed.
TEST(readers, a_time_alone_is_advised_with_a_date) {
    // The message must be this start, the advice and a closing "'?", and the advice is cut out
    // from between them.
    const std::string start = "es fehlt das Datum; meinten Sie '";
    for (const char *time : {"20:15", "20:15:30", "00:00Z", "23:59:59",
                             "20:15Z", "20:15+01:00", "20:15-13:45:30"}) {
        SCOPED_TRACE(time);
        const date_time_argument argument = read_date_time_argument(time);
        EXPECT_FALSE(argument.read);
        const std::string problem = argument.problem;
        // The size is tested first because the subtraction is unsigned and would wrap for a short
        // message. A message of another shape leaves the advice empty, and the comparisons below
        // then fail.
        const std::string advice =
            problem.compare(0, start.size(), start) == 0 &&
                    problem.size() > start.size() + 2
                ? problem.substr(start.size(),
                                 problem.size() - start.size() - 2)
                : "";
        EXPECT_EQ(problem, start + advice + "'?");
        // Ten characters of date and one space go before the time: "20:15" has 5 characters, so
        // its advice has 16.
        EXPECT_EQ(advice.size(), 11 + std::string(time).size()) << advice;
        // The time must come back unchanged, offset included. Which date is put before it is not
        // fixed here, only its length and that the whole can be read.
        EXPECT_EQ(advice.substr(10), std::string(" ") + time);
        const date_time_argument followed =
            read_date_time_argument(advice.c_str());
        EXPECT_TRUE(followed.read) << followed.problem;
    }
}

} // namespace
