/*
 * Runs the replay program as a child process and compares its stdout, stderr and exit code with
 * the exact texts expected. Good seconds must give their announcements in order with status 0, bad
 * arguments one message plus the usage line with status 2 and an empty stdout. One test takes its
 * expectation from a live run of the other program instead of a table. What differs between
 * systems, such as line ends, the unit of an argument's length and part of the help, comes from
 * the included headers, so the expected texts are put together here from fixed and system parts.
 */
#include "child_process.hpp"
#include "run_output.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";
// Closes the parenthesis that a row opens for a shortened argument: "\"... (65" followed by this
// gives the length, a blank, the unit and ")".
const std::string bytes = std::string(" ") + argument_length_unit + ")";

// The help as written out for the manual, around the lines of this
// system's way to the seconds.
const std::string help_before_the_seconds =
    "Aufruf: quimo-cup-replay ZEIT...\n"
    "       quimo-cup-replay --list MINUTE\n"
    "       quimo-cup-replay --list VON BIS\n"
    "       quimo-cup-replay --tally VON BIS\n"
    "       quimo-cup-replay --version\n"
    "\n"
    "Zeigt fuer jede ZEIT die Ansage eines Laufs von quimo-cup, der in dieser\n"
    "Sekunde seine Titelzeile ausgab: meist die Sekunde, in der er begann,\n"
    "spaeter nur, wenn seine Ausgabe aufgehalten wurde (Strg-S am Terminal,\n"
    "ein langsamer Leser einer Pipe). Die Ansage haengt von dieser Sekunde\n"
    "ab: eine Uhrzeit auf die Minute genau passt zu 60 Sekunden und damit\n"
    "zu 60 moeglichen Ansagen, die --list alle zeigt.\n"
    "\n"
    "ZEIT ist ein Datum mit Uhrzeit in der Ortszeit dieses Rechners:\n"
    "  quimo-cup-replay '2026-12-20 20:15:00'\n"
    "  quimo-cup-replay '20.12.2026 20:15'\n"
    "  quimo-cup-replay --list 2026-12-20T20:15\n"
    "Statt des Leerzeichens darf ein T stehen, die Sekunden (:SS) duerfen\n"
    "fehlen. Mit Z (UTC) oder +HH:MM oder -HH:MM am Ende gilt dieser Abstand\n"
    "zu UTC, etwa fuer eine Uhrzeit, die es beim Zurueckstellen der Uhr\n"
    "zweimal gibt: 2026-10-25T02:30:00+02:00. Am Terminal nennt eine Zeile\n"
    "auf der Fehlerausgabe, welcher Augenblick aus einer Ortszeit wurde.\n"
    "\n"
    "ZEIT kann auch die Zahl der ganzen Sekunden seit 1970-01-01 00:00:00\n"
    "UTC sein, nur mit Ziffern geschrieben, von 0 bis 9223372036854775807.\n";
// The range named in this text counts both bounds: 0 to 2147483647 is 2147483647 - 0 + 1 =
// 2147483648 seconds, the number of start values it speaks of. The leading empty line sets this
// part off from the system's own lines before it.
const std::string help_after_the_seconds =
    "\n"
    "--list zeigt fuer jede Sekunde der MINUTE, einer ZEIT ohne :SS, oder von\n"
    "VON bis BIS (beide eingeschlossen) eine Zeile: die Sekundenzahl, die\n"
    "Ortszeit mit ihrem Abstand zu UTC und die Ansage, durch Tabulatoren\n"
    "getrennt.\n"
    "\n"
    "--tally zaehlt fuer jede Sekunde von VON bis BIS (beide eingeschlossen),\n"
    "welche Ansage sie ergibt, und zeigt Anzahl und Anteil in Prozent jeder\n"
    "Paarung, jedes Namens und jedes Platzes, dann die Zahl der Sekunden.\n"
    "Alle 2147483648 verschiedenen Startwerte zaehlt:\n"
    "  quimo-cup-replay --tally 0 2147483647\n"
    "\n"
    "--version zeigt die Version des Programms.\n";

TEST(replay, prints_the_announcement_of_each_second_in_order) {
    const struct {
        const char *seconds;
        const char *line;
    } table[] = {
#include "replay_seconds.inc"
    };
    // All rows go into a single call, so the comparison covers the order of the lines as well as
    // their content, and a missing or additional line shows up too.
    std::vector<std::string> args;
    std::string expected;
    for (const auto &row : table) {
        args.emplace_back(row.seconds);
        expected += row.line + std::string(line_end);
    }
    const child_result result = run_with_args(replay, args);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

TEST(replay, agrees_with_a_run_of_quimo_cup) {
    child_result run;
    // The replay can only be compared if it is known which second the run belongs to; the call
    // returns that second and fills run with the output.
    const std::time_t second =
        run_within_one_second(QUIMO_CUP_PATH, child_setup{}, run);
    // Takes the last "Spieler " so that whatever the run printed earlier is left out; the rest,
    // with its line end, must equal the replay's whole output. The assertion has to stop the test
    // here, because substr would throw if given npos as its start.
    const std::string::size_type last = run.out.rfind("Spieler ");
    ASSERT_NE(last, std::string::npos) << run.out;

    const child_result replayed =
        run_with_args(replay, {std::to_string(second)});
    EXPECT_EQ(replayed.out, run.out.substr(last));
    EXPECT_EQ(exit_code(replayed), 0);
}

TEST(replay, refuses_bad_arguments_before_printing_anything) {
    const std::string bad = "quimo-cup-replay: ungueltige Sekundenzahl ";
    const std::string digits_only = ": erlaubt sind nur die Ziffern 0 bis 9";
    // The limit is 2^63 - 1. The rows below try 2^63, one too many, and 2^64, which would wrap
    // round to 0 in an unsigned 64-bit number and pass as valid if the overflow went unnoticed.
    const std::string too_large = ": sie ist groesser als 9223372036854775807";
    // With a ".", "-" or ":" an argument is a date-time in the making.
    const std::string bad_time = "quimo-cup-replay: ungueltige Zeitangabe ";
    const std::string forms =
        ": erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit "
        "als JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt "
        "des Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder "
        "-HH:MM";
    const std::string two_bounds =
        "quimo-cup-replay: --tally braucht zwei Zeiten, VON und BIS";
    // No seconds or date-time starts with "-": such an argument is an
    // option, unless a negative number, which is refused as a time.
    const std::string unknown = "quimo-cup-replay: unbekannte Option ";
    // The type has a name, unlike those of the other tables, because the vector below needs it to
    // take further rows. A line holds the message alone; the loop adds the newline and the usage
    // line.
    struct refusal {
        std::vector<std::string> args;
        std::string line;
    };
    // Some rows pin which complaint wins. In {"5", "42", "x"} two good seconds come before the bad
    // one, yet stdout must stay empty, so every argument is checked before the first is answered.
    // In {"5", "x", "--list", "--foo", "-y"} the first unknown option is named although "x" stands
    // before it. A "--tally" that is not the first argument counts as a time and is refused as
    // one.
    const refusal table[] = {
        {{}, "quimo-cup-replay: keine Sekundenzahl angegeben"},
        {{""}, bad + "\"\": sie ist leer"},
        {{"-1"}, bad_time + "\"-1\"" + forms},
        {{"+1"}, bad + "\"+1\"" + digits_only},
        {{" 1"}, bad + "\" 1\"" + digits_only},
        {{"1 "}, bad + "\"1 \"" + digits_only},
        {{"abc"}, bad + "\"abc\"" + digits_only},
        {{"0x10"}, bad + "\"0x10\"" + digits_only},
        {{"1e3"}, bad + "\"1e3\"" + digits_only},
        {{"12a"}, bad + "\"12a\"" + digits_only},
        {{"1.5"}, bad_time + "\"1.5\"" + forms},
        {{"12:3"}, bad_time + "\"12:3\"" + forms},
        {{"1/2"}, bad + "\"1/2\"" + digits_only},
        // Bytes that would be ambiguous or invisible between the quotes are
        // spelled out.
        {{"\""}, bad + "\"\\x22\"" + digits_only},
        {{"\\"}, bad + "\"\\x5c\"" + digits_only},
        {{"\x7f"}, bad + "\"\\x7f\"" + digits_only},
        {{"9223372036854775808"}, bad + "\"9223372036854775808\"" + too_large},
        {{"18446744073709551616"},
         bad + "\"18446744073709551616\"" + too_large},
        {{"5", "42", "x"}, bad + "\"x\"" + digits_only},
        // Up to 64 bytes an argument is shown whole; a longer one is shown
        // cut to 64, with its length.
        {{std::string(62, '7') + "x"},
         bad + "\"" + std::string(62, '7') + "x\"" + digits_only},
        {{std::string(63, '7') + "x"},
         bad + "\"" + std::string(63, '7') + "x\"" + digits_only},
        {{std::string(64, '7') + "x"},
         bad + "\"" + std::string(64, '7') + "\"... (65" + bytes + digits_only},
        {{std::string(longest_argument - 1, '7') + "x"},
         bad + "\"" + std::string(64, '7') + "\"... (" +
             std::to_string(longest_argument) + bytes + digits_only},
        {{std::string(70, '\t')},
         bad + "\"" +
             [] {
                 std::string tabs;
                 // The cut counts bytes of the argument, not characters shown: of 70 tabs 64
                 // remain, each spelled with four characters, which makes 256 between the quotes,
                 // while the length given is still 70.
                 for (int i = 0; i < 64; ++i)
                     tabs += "\\x09";
                 return tabs;
             }() +
             "\"... (70" + bytes + digits_only},
        {{"--tally"}, two_bounds},
        {{"--tally", "5"}, two_bounds},
        {{"--tally", "1", "2", "3"}, two_bounds},
        {{"--tally", "5", "4"},
         "quimo-cup-replay: ungueltiger Bereich \"5\" bis \"4\": VON ist "
         "groesser als BIS"},
        {{"--tally", "9223372036854775807", "0"},
         "quimo-cup-replay: ungueltiger Bereich \"9223372036854775807\" bis "
         "\"0\": VON ist groesser als BIS"},
        {{"--tally", "x", "5"}, bad + "\"x\"" + digits_only},
        {{"--tally", "0", "-1"}, bad_time + "\"-1\"" + forms},
        {{"--tally", "0", "9223372036854775808"},
         bad + "\"9223372036854775808\"" + too_large},
        {{"--tally", "", "5"}, bad + "\"\": sie ist leer"},
        {{"0", "--tally", "0", "5"}, bad_time + "\"--tally\"" + forms},
        {{"--foo"}, unknown + "\"--foo\""},
        {{"-x", "5"}, unknown + "\"-x\""},
        {{"-"}, unknown + "\"-\""},
        {{"--"}, unknown + "\"--\""},
        {{"--tally", "0", "--to", "5"}, unknown + "\"--to\""},
        {{"5", "x", "--list", "--foo", "-y"}, unknown + "\"--foo\""},
        {{"--\x7f"}, unknown + "\"--\\x7f\""},
        {{"--" + std::string(70, 'x')},
         unknown + "\"--" + std::string(62, 'x') + "\"... (72" + bytes},
    };
    // The array's size is fixed by its rows, so they are copied into a vector that can grow by
    // this system's arguments beyond ASCII.
    std::vector<refusal> rows(std::begin(table), std::end(table));
    // Arguments beyond ASCII are shown as this system passes them.
    for (const non_ascii_argument &argument : non_ascii_arguments)
        rows.push_back({argument.args, bad + argument.shown + digits_only});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line);
        const child_result result = run_with_args(replay, row.args);
        // Status 2 marks a refused call, in contrast to the 0 of help, version and answered
        // seconds.
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        // A message is at most 512 bytes, so that one write of it to a pipe
        // is never split, and always ends with the whole usage line.
        EXPECT_EQ(result.err, with_line_ends(row.line + "\n" + usage_line));
        EXPECT_LE(result.err.size(), 512u);
    }
}

TEST(replay, help_shows_the_whole_text_with_this_systems_seconds) {
    // The parts are joined first and their line ends converted afterwards, in one step for the
    // whole text. Any change to the wording of the help has to be made here as well.
    const std::string help = with_line_ends(
        help_before_the_seconds + help_seconds_lines + help_after_the_seconds);
    // A request for help wins wherever it stands: after a good second, after the bad bound "x" and
    // even after the unknown option "--foo", each of which would otherwise lead to an answer or a
    // refusal. The short "-h" counts the same.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"},
          std::vector<std::string>{"42", "--help"},
          std::vector<std::string>{"--tally", "x", "--help"},
          std::vector<std::string>{"-h"}, std::vector<std::string>{"5", "-h"},
          std::vector<std::string>{"--foo", "--help"}}) {
        SCOPED_TRACE(args.size());
        const child_result result = run_with_args(replay, args);
        EXPECT_EQ(result.out, help);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

TEST(replay, version_names_the_program_and_the_project_version) {
    // Like help, the version is shown even if a bad argument such as "x" comes before the option,
    // and the good second "42" gets no answer.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--version"},
          std::vector<std::string>{"42", "x", "--version"}}) {
        const child_result result = run_with_args(replay, args);
        // The macro has to be a string literal: the compiler joins it to the text before it, and
        // only then does + append the line end.
        EXPECT_EQ(result.out, "quimo-cup-replay " QUIMO_CUP_VERSION +
                                  std::string(line_end));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

} // namespace
