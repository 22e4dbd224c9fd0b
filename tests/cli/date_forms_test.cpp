#include "child_process.hpp"
#include "run_output.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// On Windows the local time zone is the system's, whatever TZ the test
// gives: there the local date-times are left out and the listed local times
// not compared.
const std::string replay = QUIMO_CUP_REPLAY_PATH;
// Ends in a plain newline, as is_refusal puts the whole message together first and then runs
// with_line_ends over it once.
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";
// Ends in the opening quote; what is put after it starts with the refused input and its closing
// quote, so bad + "1.5" + forms reads: ungueltige Zeitangabe "1.5": erwartet ist, and so on.
const std::string bad = "quimo-cup-replay: ungueltige Zeitangabe \"";
const std::string forms =
    "\": erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit "
    "als JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt des "
    "Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder -HH:MM";

// The --list lines of the seconds from first on, each with its time.
std::string listed(std::uint64_t first, const std::vector<std::string> &times) {
    // first goes up by one for each time, so times must name consecutive seconds: from 1797794100
    // the third entry is written as 1797794102.
    std::string lines;
    for (const std::string &time : times) {
        lines += std::to_string(first) + "\t" + time + "\t" +
                 announcement_of(first) + "\n";
        ++first;
    }
    return with_line_ends(lines);
}

// The --list lines of text without their local time where that is the
// system's.
std::string comparable(const std::string &text) {
    if (zone_from_tz)
        return text;
    std::string lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end + 1 - start);
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        // Cuts from the first tab up to the second, which stays:
        // "1797794100\t2026-12-20T20:15:00+01:00\tSpieler" becomes "1797794100\tSpieler". A line
        // with fewer than two tabs is kept whole, so that unexpected output still shows in the
        // comparison.
        lines += first == std::string::npos || second == std::string::npos
                     ? line
                     : line.substr(0, first) + line.substr(second);
    }
    return lines + text.substr(start);
}

// Whether given names its offset, so that no zone is needed.
bool at_offset(const std::string &given) {
    // An offset is six characters, the sign and HH:MM, so the last sign must stand six from the
    // end. In "2026-12-20T20:15" the last dash is at index 7 of 16 characters, and 7 + 6 is 13, so
    // it belongs to the date. given must not be empty, since back() needs a character.
    const auto sign = given.find_last_of("+-");
    return given.back() == 'Z' ||
           (sign != std::string::npos && sign + 6 == given.size());
}

// The dates the hint may show for today: the clock's in UTC, the zone the
// tests give (or on Windows the system's local one).
std::vector<std::string> dates_now() {
    const std::time_t now = clock_now();
    // Both calls return the C library's one buffer: each is copied at once.
    const std::tm utc = *std::gmtime(&now);
    const std::tm local = *std::localtime(&now);
    std::vector<std::string> dates;
    for (const std::tm &fields : {utc, local}) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d",
                      fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
        dates.push_back(date);
    }
    return dates;
}

// Whether message is line, with "TODAY" in it one of dates, then the usage
// line.
bool is_refusal(const std::string &message, const std::string &line,
                const std::vector<std::string> &dates) {
    for (const std::string &date : dates) {
        // Without TODAY in line the text is the same for every date, but dates must still have an
        // entry, or nothing is compared and the answer is false.
        std::string expected = line + "\n" + usage_line;
        const auto today = expected.find("TODAY");
        if (today != std::string::npos)
            expected.replace(today, 5, date);
        if (message == with_line_ends(expected))
            return true;
    }
    return false;
}

// Expects the replay with args, in UTC, to refuse them with line, "TODAY"
// in it the date of a day the run may have seen, then the usage line.
void expect_refused(const std::vector<std::string> &args,
                    const std::string &line) {
    // Dates are taken before and after the run, so that a midnight in between does not turn a
    // right hint into a failure.
    std::vector<std::string> dates = dates_now();
    const child_result result = run_in_zone(replay, "UTC", args);
    for (const std::string &date : dates_now())
        dates.push_back(date);
    EXPECT_EQ(exit_code(result), 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(is_refusal(result.err, line, dates))
        << result.err << "expected:\n"
        << line;
}

// Each input is given as both bounds of a range that includes its ends, so exactly one line is
// due. Four rows name second 1797794100, as 20:15 in Berlin, 19:15Z and 14:15-05:00 are one
// moment. The last row stops at 22:59:59Z because Berlin then shows 23:59:59, the last second of
// the year 9999.
TEST(date_forms, reads_day_month_year_as_year_month_day) {
    const struct {
        const char *given;
        std::uint64_t second;
        const char *time;
    } table[] = {
        {"20.12.2026 20:15", 1797794100, "2026-12-20T20:15:00+01:00"},
        {"20.12.2026T20:15:00", 1797794100, "2026-12-20T20:15:00+01:00"},
        {"20.12.2026 20:15:59", 1797794159, "2026-12-20T20:15:59+01:00"},
        {"20.12.2026 19:15Z", 1797794100, "2026-12-20T20:15:00+01:00"},
        {"20.12.2026 14:15-05:00", 1797794100, "2026-12-20T20:15:00+01:00"},
        {"29.02.2024 12:00", 1709204400, "2024-02-29T12:00:00+01:00"},
        {"01.01.1970 00:00Z", 0, "1970-01-01T01:00:00+01:00"},
        {"31.12.9999 22:59:59Z", 253402297199, "9999-12-31T23:59:59+01:00"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.given);
        if (!zone_from_tz && !at_offset(row.given))
            continue;
        const child_result result = run_in_zone(
            replay, "Europe/Berlin", {"--list", row.given, row.given});
        EXPECT_EQ(comparable(result.out),
                  comparable(listed(row.second, {row.time})));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
    // The plain replay prints the announcement alone, without second or time, so comparable is not
    // needed, and the offset lets this run in whatever zone.
    const child_result club =
        run_in_zone(replay, "Europe/Berlin", {"20.12.2026 20:15+01:00"});
    EXPECT_EQ(club.out, with_line_ends("Spieler Brisvak spielt auf Rasen\n"));
    EXPECT_EQ(exit_code(club), 0);
}

// A time alone is never given today's date unasked, and a date and time
// that the shell split are not read as two times.
TEST(date_forms, refuses_with_the_form_meant_or_the_forms_there_are) {
    // A date with its time as the next argument gets the hint to quote the two, and the message
    // names the date; 20:15 after 42 only lacks a date. A two-digit year, a one-digit day or two
    // spaces get the list of forms, while a well-formed time that is out of range gets the reason.
    const struct {
        std::vector<std::string> args;
        std::string line; // after "quimo-cup-replay: ungueltige Zeitangabe \""
    } table[] = {
        {{"20:15"}, "20:15\": es fehlt das Datum; meinten Sie 'TODAY 20:15'?"},
        {{"20:15:30"},
         "20:15:30\": es fehlt das Datum; meinten Sie 'TODAY 20:15:30'?"},
        {{"42", "20:15"},
         "20:15\": es fehlt das Datum; meinten Sie 'TODAY 20:15'?"},
        {{"20.12.2026", "20:15"},
         "20.12.2026\": Datum und Uhrzeit kamen als zwei Argumente; in "
         "Anfuehrungszeichen werden sie eines: '20.12.2026 20:15'"},
        {{"2026-12-20", "20:15:00"},
         "2026-12-20\": Datum und Uhrzeit kamen als zwei Argumente; in "
         "Anfuehrungszeichen werden sie eines: '2026-12-20 20:15:00'"},
        {{"--list", "20.12.2026", "20:15"},
         "20.12.2026\": Datum und Uhrzeit kamen als zwei Argumente; in "
         "Anfuehrungszeichen werden sie eines: '20.12.2026 20:15'"},
        {{"20.12.2026"}, "20.12.2026" + forms},
        {{"2026-12-20"}, "2026-12-20" + forms},
        {{"20.12.26 20:15"}, "20.12.26 20:15" + forms},
        {{"20.12.2026 20.15"}, "20.12.2026 20.15" + forms},
        {{"20.12.2026  20:15"}, "20.12.2026  20:15" + forms},
        {{"2.12.2026 20:15"}, "2.12.2026 20:15" + forms},
        {{"20:15 20.12.2026"}, "20:15 20.12.2026" + forms},
        {{"20:1"}, "20:1" + forms},
        {{"-1"}, "-1" + forms},
        {{"1.5"}, "1.5" + forms},
        {{"--tally", "0", "-1"}, "-1" + forms},
        {{"31.02.2026 20:15"}, "31.02.2026 20:15\": diesen Tag gibt es nicht"},
        {{"20.12.2026 24:00"},
         "20.12.2026 24:00\": diese Uhrzeit gibt es nicht, erlaubt sind "
         "00:00:00 bis 23:59:59"},
        {{"31.12.1969 23:59Z"},
         "31.12.1969 23:59Z\": erlaubt sind die Jahre 1970 bis 9999"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.line);
        expect_refused(row.args, bad + row.line);
    }
}

// One minute to the minute lists its 60 seconds: 20:15:00 to 20:15:59.
TEST(date_forms, lists_one_minute_as_its_sixty_seconds) {
    std::vector<std::string> times;
    for (int second = 0; second < 60; ++second)
        times.push_back(
            "2026-12-20T20:15:" + std::string(second < 10 ? "0" : "") +
            std::to_string(second) + "+01:00");
    const std::string minute = listed(1797794100, times);
    const child_result bounds = run_in_zone(
        replay, "Europe/Berlin",
        {"--list", "2026-12-20T20:15+01:00", "2026-12-20T20:15:59+01:00"});
    EXPECT_EQ(comparable(bounds.out), comparable(minute));
    // Five spellings of one minute, as 20:15 in Berlin is 19:15Z. Given alone to --list, a time
    // without seconds stands for :00 to :59, so each must give the same 60 lines as the two bounds
    // above.
    for (const char *given :
         {"2026-12-20T20:15", "2026-12-20 20:15", "20.12.2026 20:15",
          "2026-12-20T19:15Z", "20.12.2026T20:15+01:00"}) {
        SCOPED_TRACE(given);
        if (!zone_from_tz && !at_offset(given))
            continue;
        const child_result result =
            run_in_zone(replay, "Europe/Berlin", {"--list", given});
        EXPECT_EQ(comparable(result.out), comparable(minute));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }

    const std::string both_forms =
        "\": erwartet ist eine Minute wie 2026-12-20T20:15 oder zwei Zeiten, "
        "VON und BIS";
    const std::string count =
        "quimo-cup-replay: --list braucht eine Minute wie 2026-12-20T20:15 "
        "oder zwei Zeiten, VON und BIS";
    // Here line is the whole message, since --list has wordings of its own. 2026-12-20T20:15:00
    // and 1797794100 are valid times but name no minute; 20:15 and 30 February already fail as
    // times and keep the usual message. With no argument or three there is no single input to
    // blame, so none is quoted.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } refusals[] = {
        {{"--list", "2026-12-20T20:15:00"},
         "quimo-cup-replay: --list mit \"2026-12-20T20:15:00" + both_forms},
        {{"--list", "1797794100"},
         "quimo-cup-replay: --list mit \"1797794100" + both_forms},
        {{"--list", "20:15"},
         bad + "20:15\": es fehlt das Datum; meinten Sie 'TODAY 20:15'?"},
        {{"--list", "2026-02-30T20:15"},
         bad + "2026-02-30T20:15\": diesen Tag gibt es nicht"},
        {{"--list"}, count},
        {{"--list", "1", "2", "3"}, count},
    };
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.line);
        expect_refused(row.args, row.line);
    }
}

} // namespace
