#include "child_process.hpp"
#include "run_output.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A refusal is one write of at most 512 bytes, so that a pipe never splits
// it. However long the arguments and however many bytes each character
// takes to show, it holds what was wrong and the whole usage line; the
// arguments are what is cut, at whole characters, each to at most 64.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version";
constexpr std::size_t message_bytes = 512;
constexpr std::size_t shown_characters = 64;

std::string repeated(const std::string &text, std::size_t count) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i)
        all += text;
    return all;
}

// How a refusal on this system shows the character between the quotes,
// asked once for each.
std::string shown_alone(const std::string &character) {
    static std::map<std::string, std::string> known;
    const auto found = known.find(character);
    if (found != known.end())
        return found->second;
    const child_result result = run_with_args(replay, {"x" + character});
    const std::string::size_type open = result.err.find("\"x");
    const std::string::size_type close = result.err.find("\": ", open + 1);
    if (open == std::string::npos || close == std::string::npos)
        return "(not shown: " + result.err + ")";
    return known[character] = result.err.substr(open + 2, close - open - 2);
}

// The characters of text as this system counts them: bytes, or where the
// arguments are UTF-16 whole UTF-8 sequences.
std::vector<std::string> characters_of(const std::string &text) {
    const bool bytes = std::string(argument_length_unit) == "Bytes";
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t size = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (!bytes && lead >= 0xc0)
            size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        characters.push_back(text.substr(at, size));
        at += size;
    }
    return characters;
}

TEST(long_arguments, a_refusal_holds_its_complaint_and_the_usage_line) {
    const std::string digits_only = "erlaubt sind nur die Ziffern 0 bis 9";
    const std::string form =
        "erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit "
        "als JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt "
        "des Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder "
        "-HH:MM";
    const std::string seconds = "ungueltige Sekundenzahl ";
    const struct {
        const char *what;
        std::string argument;
        std::string refusal;
        std::string complaint;
    } table[] = {
        {"ASCII", repeated("7", 200) + "x", seconds, digits_only},
        {"tabs", repeated("\t", 70), seconds, digits_only},
        {"a Latin-1 letter", repeated("\xc3\xa4", 70), seconds, digits_only},
        {"many Latin-1 letters", repeated("\xc3\xa4", 300), seconds,
         digits_only},
        {"emoji", repeated("\xf0\x9f\x8e\xbe", 100), seconds, digits_only},
        {"a date-time with letters after it",
         "2026-" + repeated("\xc3\xa9", 100), "ungueltige Zeitangabe ", form},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        const child_result result = run_with_args(replay, {row.argument});
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        const std::string &message = result.err;
        EXPECT_LE(message.size(), message_bytes);
        const std::string end = with_line_ends("\n" + usage_line + "\n");
        ASSERT_GE(message.size(), end.size());
        EXPECT_EQ(message.substr(message.size() - end.size()), end) << message;

        // The part shown is the start of the argument, as many whole
        // characters as the room and the limit allow.
        const std::vector<std::string> characters = characters_of(row.argument);
        const std::string lead = "quimo-cup-replay: " + row.refusal + "\"";
        ASSERT_EQ(message.compare(0, lead.size(), lead), 0) << message;
        const std::string tail = "\"... (" + std::to_string(characters.size()) +
                                 " " + argument_length_unit +
                                 "): " + row.complaint + end;
        ASSERT_GT(message.size(), lead.size() + tail.size()) << message;
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail)
            << message;
        const std::string shown = message.substr(
            lead.size(), message.size() - lead.size() - tail.size());
        std::string expected;
        std::size_t count = 0;
        for (; count < shown_characters; ++count) {
            const std::string next = shown_alone(characters[count]);
            if (message.size() - shown.size() + expected.size() + next.size() >
                message_bytes)
                break;
            expected += next;
        }
        EXPECT_EQ(shown, expected)
            << "showing " << count << " characters in " << message;
    }
}

// The two arguments of a range share the room.
TEST(long_arguments, a_range_shows_both_arguments_cut) {
    const std::string from = std::string(1000, '0') + "5";
    const std::string to = std::string(1000, '0') + "4";
    const std::string cut =
        "\"... (1001 " + std::string(argument_length_unit) + ")";
    const child_result result = run_with_args(replay, {"--list", from, to});
    EXPECT_EQ(exit_code(result), 2);
    EXPECT_EQ(result.err,
              with_line_ends("quimo-cup-replay: ungueltiger Bereich \"" +
                             std::string(shown_characters, '0') + cut +
                             " bis \"" + std::string(shown_characters, '0') +
                             cut + ": VON ist groesser als BIS\n" + usage_line +
                             "\n"));
}

} // namespace
