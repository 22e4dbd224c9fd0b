#include "system_cases.hpp"

const char line_end[] = "\r\n";
const char argument_length_unit[] = "Zeichen";
// A command line holds at most 32767 UTF-16 characters.
const std::size_t longest_argument = 30001;

namespace {

// text count times over.
std::string repeated(const std::string &text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

} // namespace

// Arguments are UTF-16, each character shown as one: the ANSI code page
// would turn look-alikes into ASCII digits and options.
const std::vector<non_ascii_argument> non_ascii_arguments = {
    {"a circled digit", {"\xe2\x91\xa0"}, "\"\\u2460\""},
    {"a Latin-1 letter", {"\xc3\xa9"}, "\"\\u00e9\""},
    {"the first character past ASCII", {"\xc2\x80"}, "\"\\u0080\""},
    {"fullwidth digits", {"\xef\xbc\x91\xef\xbc\x92"}, "\"\\uff11\\uff12\""},
    {"a fullwidth option",
     {"\xef\xbc\x8d\xef\xbc\x8dversion"},
     "\"\\uff0d\\uff0dversion\""},
    {"a fullwidth option of the tally",
     {"\xef\xbc\x8d\xef\xbc\x8dtally", "0", "5"},
     "\"\\uff0d\\uff0dtally\""},
    {"a character outside the basic plane",
     {"4", "\xf0\x9f\x8e\xbe"
           "2"},
     "\"\\U0001f3be2\""},
    {"the last two-byte character", {"\xdf\xbf"}, "\"\\u07ff\""},
    {"the first three-byte character", {"\xe0\xa0\x80"}, "\"\\u0800\""},
    {"a lone high surrogate before U+E000",
     {"\xed\xa0\x80\xee\x80\x80"},
     "\"\\ud800\\ue000\""},
    {"a high surrogate before the last low one",
     {"\xed\xaf\xbf\xed\xbf\xbf"},
     "\"\\U0010ffff\""},
    {"a lone low surrogate", {"\xed\xb0\x80"}, "\"\\udc00\""},
    {"a lone high surrogate at the end", {"4\xed\xa0\x80"}, "\"4\\ud800\""},
    // Of 64 characters, six bytes each to show, the 322 bytes the message
    // leaves with its CR LFs hold 53.
    {"a long argument, cut",
     {repeated("\xef\xbc\x91", 70)},
     "\"" + repeated("\\uff11", 53) + "\"... (70 Zeichen)"},
};

// Windows has no date that counts seconds; PowerShell does.
const char help_seconds_lines[] =
    "\n"
    "Die Sekunden zu einer Uhrzeit nennt die PowerShell, in Ortszeit oder in\n"
    "UTC:\n"
    "  [DateTimeOffset]::new([DateTime]::new(2026,12,20,20,15,0))"
    ".ToUnixTimeSeconds()\n"
    "  [DateTimeOffset]::new(2026,12,20,10,0,0,[TimeSpan]::Zero)"
    ".ToUnixTimeSeconds()\n";

const std::vector<lost_output> lost_outputs = {
    {"pipe without reader", output_to::broken_pipe, "", false},
};

const char zone_folder[] = "Z:/usr/share/zoneinfo/";

const std::vector<std::string> zone_env = {};

const bool local_times_at_range_ends = true;

const bool zone_from_tz = false;
