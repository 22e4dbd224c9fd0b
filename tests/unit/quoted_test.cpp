/*
 * Checks how a value is quoted for a message: which characters are spelled as escapes, where a
 * long value is cut, and what happens when the message is full. Each table row is quoted into a
 * message_text over a local buffer, and the text is compared with the returned size and the
 * message's length. The functions that only measure and those that take a size instead of a
 * NUL-terminated string have to agree with append_quoted.
 */
#include "quoted.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string &text, std::size_t count) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i)
        all += text;
    return all;
}

// Both ways a value can come, bytes and UTF-8, on any system: the programs'
// tests see only the one their system passes.
TEST(quoted, spells_and_cuts_bytes_and_utf8_alike) {
    // room bounds the whole quoted piece, with its quotes and the note on the cut. For 26 letters
    // in 20, the quotes take 2 and "... (26 Bytes)" takes 14, which leaves 4 letters. Eight tabs
    // in 21 leave 6, enough for one "\x09" but not for a second. Apart from room, at most 64
    // characters are shown.
    const struct {
        const char *what;
        std::string value;
        bool utf8;
        std::size_t room;
        std::string shown;
    } table[] = {
        {"ASCII", "2026-12-20 20:15", false, 512, "\"2026-12-20 20:15\""},
        {"empty", "", true, 512, "\"\""},
        {"quote, backslash, DEL, control", "\"\\\x7f\x1f~ ", false, 512,
         "\"\\x22\\x5c\\x7f\\x1f~ \""},
        {"UTF-8 as bytes", "\xc3\xa9", false, 512, "\"\\xc3\\xa9\""},
        {"UTF-8 as characters", "\xc3\xa9\xe2\x91\xa0", true, 512,
         "\"\\u00e9\\u2460\""},
        {"beyond the basic plane",
         "\xf0\x9f\x8e\xbe"
         "1",
         true, 512, "\"\\U0001f3be1\""},
        {"DEL in UTF-8", "\x7f", true, 512, "\"\\x7f\""},
        {"64 characters", repeated("7", 64), false, 512,
         "\"" + repeated("7", 64) + "\""},
        {"65 bytes", repeated("7", 65), false, 512,
         "\"" + repeated("7", 64) + "\"... (65 Bytes)"},
        {"65 characters", repeated("\xc3\xa4", 65), true, 512,
         "\"" + repeated("\\u00e4", 64) + "\"... (65 Zeichen)"},
        {"cut to the room", "abcdefghijklmnopqrstuvwxyz", false, 20,
         "\"abcd\"... (26 Bytes)"},
        {"fits the room exactly", "abcdef", false, 8, "\"abcdef\""},
        {"no character split", repeated("\t", 8), false, 21,
         "\"\\x09\"... (8 Bytes)"},
        {"no sequence split", repeated("\xf0\x9f\x8e\xbe", 5), true, 40,
         "\"\\U0001f3be\\U0001f3be\"... (5 Zeichen)"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        char text[600];
        message_text message{text, sizeof text, 0};
        // Text already in the message must stay, and must not count against room.
        append_text(message, "x: ");
        const std::size_t took =
            append_quoted(message, row.value.c_str(), row.utf8, row.room);
        EXPECT_EQ(std::string(text), "x: " + row.shown);
        // The 3 is the length of "x: "; the NUL is not counted.
        EXPECT_EQ(message.length, 3 + row.shown.size());
        EXPECT_EQ(took, row.shown.size());
        EXPECT_LE(took, row.room);
        // Measures without a message to write to, so a caller can know the size beforehand.
        EXPECT_EQ(quoted_size(row.value.c_str(), row.utf8, row.room), took);
        // Given by its size, the same value is quoted alike.
        char by_size[600];
        message_text sized{by_size, sizeof by_size, 0};
        EXPECT_EQ(append_quoted_bytes(sized, row.value.data(), row.value.size(),
                                      row.utf8, row.room),
                  took);
        EXPECT_EQ(std::string(by_size), row.shown);
    }
}

// Given by its size, a value may hold NULs, spelled as any control
// character, and may end inside a UTF-8 sequence, whose bytes are then
// spelled one by one, as a broken sequence's are.
TEST(quoted, a_value_by_its_size_holds_nuls_and_cut_sequences) {
    // The strings with NULs are built with an explicit length, as a constructor from a plain
    // literal would stop at the first NUL. 65 NULs take 274 characters when cut, well within 600,
    // so here the limit of 64 characters cuts and not the room.
    const struct {
        const char *what;
        std::string value;
        std::string shown;
    } table[] = {
        {"a NUL inside", std::string("20\0:15", 6), "\"20\\x00:15\""},
        {"NULs only", std::string(3, '\0'), "\"\\x00\\x00\\x00\""},
        {"a sequence cut by the size", "a\xe2\x91", "\"a\\u00e2\\u0091\""},
        {"65 NULs", std::string(65, '\0'),
         "\"" + repeated("\\x00", 64) + "\"... (65 Zeichen)"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        char text[600];
        message_text message{text, sizeof text, 0};
        const std::size_t took = append_quoted_bytes(
            message, row.value.data(), row.value.size(), true, 600);
        EXPECT_EQ(std::string(text), row.shown);
        EXPECT_EQ(took, row.shown.size());
        EXPECT_EQ(
            quoted_bytes_size(row.value.data(), row.value.size(), true, 600),
            took);
    }
}

TEST(quoted, a_full_message_leaves_off_what_does_not_fit) {
    // Seven characters and the NUL fit: "abc", the opening quote and "def". The closing quote is
    // lost too, and the length stays at what was written instead of counting what was left off.
    char text[8];
    message_text message{text, sizeof text, 0};
    append_text(message, "abc");
    append_quoted(message, "defgh", false, 512);
    EXPECT_EQ(std::string(text), "abc\"def");
    EXPECT_EQ(message.length, 7u);
}

} // namespace
