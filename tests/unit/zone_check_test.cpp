/*
 * Checks is_zone_rule and is_zone_file from both sides, with input they must accept and input they
 * must refuse. Rules are plain lists of texts. For files, a small valid one is built from
 * zone_fields, and damaged copies are made by changing the fields before they are written or the
 * bytes afterwards. Random bytes and the zone files installed on the system complete the picture.
 * The last test needs the system's zone data, including its right/ folder, and fails without it.
 */
#include "zone_check.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string zone_folder = "/usr/share/zoneinfo";

// The length is passed along, so a NUL inside the text counts as part of the rule and does not end
// it.
bool rule_accepted(const std::string &rule) {
    return is_zone_rule(rule.data(), rule.size());
}

bool file_accepted(const std::string &file) {
    return is_zone_file(reinterpret_cast<const unsigned char *>(file.data()),
                        file.size());
}

// The rules the programs' tests read, beside others with each field at its
// bounds.
TEST(zone_rules, accepts_every_form_with_its_fields_in_range) {
    // Several rows sit exactly on a bound that the next test steps over: an offset of 24:59:59
    // against 25, a change at hour 167 or -167 against 168, day J365 against J366, and day 365
    // counted from 0 against 366. Signs, names in angle brackets and a daylight name without
    // change dates are covered too.
    for (const char *rule : {
             "UTC0",
             "PST8PDT",
             "CET-1CEST",
             "<+01>-1",
             "CET-1CEST,M3.5.0,M10.5.0/3",
             "CET-1CEST,M3.5.0/2:00:30,M10.5.0/3",
             "AAA-0:30:30BBB-1:30:30,M3.5.0,M10.5.0/3",
             "AAA0BBB-0:00:30,M3.5.0/2:00:10,M10.5.0/3",
             "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
             "EST5EDT,M3.2.0/26,M11.1.0/-1",
             "<+0545>-5:45",
             "<-00>0",
             "ABC+24",
             "ABC-24:59:59",
             "ABC+0DEF-0",
             "ABCDEFGH5IJKLMNO4,J1/0,J365/167",
             "EST5EDT,0/-167,365/+167:59:59",
             "EST5EDT,M1.1.0,M12.5.6",
             "<A1->5<B2+>,M3.5.0/02:00:00,M10.5.0",
         }) {
        EXPECT_TRUE(rule_accepted(rule)) << rule;
    }
}

// Each field out of range or malformed in turn, and text after a rule.
TEST(zone_rules, refuses_any_field_out_of_range_and_trailing_text) {
    // The length of 6 keeps the NUL after the five characters of "CET-1"; without it the
    // constructor would stop there and yield a valid rule.
    const std::string nul_after("CET-1\0", 6);
    // The elements are std::string and not char pointers so that nul_after can stand among them
    // with its NUL intact. Many rows differ in one place from an accepted rule, so that a refusal
    // points to that place.
    for (const std::string &rule : {
             std::string(""),
             std::string("CET"),
             std::string("AB5"),
             std::string("A5"),
             std::string("C3T-1"),
             std::string("<AB>5"),
             std::string("<A>1"),
             std::string("<A B>5"),
             std::string("<ABC5"),
             std::string("<AB_C>5"),
             std::string("ABC>5"),
             std::string("ABC25"),
             std::string("ABC-25"),
             std::string("ABC99"),
             std::string("ABC005"),
             std::string("ABC+"),
             std::string("ABC5:"),
             std::string("ABC5:60"),
             std::string("ABC5:0"),
             std::string("ABC5:00:60"),
             std::string("ABC5:00:00:00"),
             std::string("ABC5DE"),
             std::string("ABC5DEF25"),
             std::string("ABC5DEF4:60"),
             std::string("CET-1,"),
             std::string("CET-1,M3.5.0,M10.5.0/3"),
             std::string("CET-1CEST,"),
             std::string("CET-1CEST,M3.5.0"),
             std::string("CET-1CEST,M3.5.0,"),
             std::string("CET-1CEST,M0.5.0,M10.5.0/3"),
             std::string("CET-1CEST,M13.5.0,M10.5.0/3"),
             std::string("CET-1CEST,M3.0.0,M10.5.0/3"),
             std::string("CET-1CEST,M3.6.0,M10.5.0/3"),
             std::string("CET-1CEST,M3.5.7,M10.5.0/3"),
             std::string("CET-1CEST,M3.5,M10.5.0/3"),
             std::string("CET-1CEST,M3..0,M10.5.0/3"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/168"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/-168"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3:60"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3:00:60"),
             std::string("EST5EDT,J0,J300"),
             std::string("EST5EDT,J1,J366"),
             std::string("EST5EDT,366,300"),
             std::string("EST5EDT,0,1000"),
             std::string("EST5EDT,X1,J300"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3x"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3,"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3,M11.1.0"),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3 "),
             std::string("CET-1CEST,M3.5.0,M10.5.0/3\n"),
             std::string("CET-1 "),
             nul_after,
             std::string("iso3166.tab"),
             std::string("Europe/Berlin"),
         }) {
        EXPECT_FALSE(rule_accepted(rule)) << rule;
    }
}

// A small zone file as zic writes one, built field by field, so that a
// damaged copy differs from it in one field only.
struct zone_type {
    std::int32_t offset;
    unsigned char dst;
    // Index into the letters where this type's abbreviation starts; it runs up to the next NUL.
    // With "CET\0CEST\0", 0 gives CET and 4 gives CEST.
    unsigned char letter;
};
// The moment of a leap second and the total correction from then on, which is why the second
// default record holds 2 and not 1.
struct leap_record {
    std::int64_t at;
    std::int32_t correction;
};
// The defaults fit together and must stay so: one time type for each time, indices below the
// number of types, one standard and one UT indicator for each type, and times that ascend. A
// default that broke one of these would make the whole file invalid and the damaged copies
// meaningless.
struct zone_fields {
    // The character '2' stands for a file with both blocks and a footer; a NUL byte makes a
    // version 1 file.
    char version = '2';
    std::vector<std::int64_t> times = {-1000000, 0, 1000000};
    std::vector<unsigned char> time_types = {1, 0, 1};
    std::vector<zone_type> types = {{3600, 0, 0}, {7200, 1, 4}};
    // The length is given because the text holds NULs: 3 letters, a NUL, 4 letters and a NUL make
    // 9 bytes.
    std::string letters = std::string("CET\0CEST\0", 9);
    std::vector<leap_record> leaps = {{78796800, 1}, {94694401, 2}};
    std::string standard = std::string("\0\0", 2);
    std::string ut = std::string("\0\0", 2);
    std::string footer = "\nCET-1CEST,M3.5.0,M10.5.0/3\n";
    // Counts as written, where they differ from the fields' own.
    long type_count = -1;
};

// Writes the lowest bytes of value, highest byte first: 3600 in 4 bytes becomes 00 00 0e 10.
// Negative numbers arrive converted to unsigned, so cutting them to 4 bytes keeps their two's
// complement form: -1000000 becomes ff f0 bd c0.
void put(std::string &out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The header and data block, of 4- or 8-byte times.
std::string block(const zone_fields &fields, int time_size) {
    std::string out = "TZif";
    out += fields.version;
    out += std::string(15, '\0');
    // The six counts follow the 20 bytes of magic, version and padding, so they start at bytes 20,
    // 24, 28, 32, 36 and 40. The tests below patch them by position: byte 28 begins the leap
    // second count and byte 35 is the last of the transition count.
    put(out, fields.ut.size(), 4);
    put(out, fields.standard.size(), 4);
    put(out, fields.leaps.size(), 4);
    put(out, fields.times.size(), 4);
    // A type_count of 0 or more replaces the true number, so that a header can promise types that
    // the data does not hold.
    put(out,
        fields.type_count >= 0 ? static_cast<std::uint64_t>(fields.type_count)
                               : fields.types.size(),
        4);
    put(out, fields.letters.size(), 4);
    for (const std::int64_t time : fields.times)
        put(out, static_cast<std::uint64_t>(time), time_size);
    for (const unsigned char type : fields.time_types)
        out += static_cast<char>(type);
    for (const zone_type &type : fields.types) {
        put(out, static_cast<std::uint32_t>(type.offset), 4);
        out += static_cast<char>(type.dst);
        out += static_cast<char>(type.letter);
    }
    out += fields.letters;
    for (const leap_record &leap : fields.leaps) {
        put(out, static_cast<std::uint64_t>(leap.at), time_size);
        put(out, static_cast<std::uint32_t>(leap.correction), 4);
    }
    // The indicators are stored with standard before UT, the reverse of the order of their counts
    // in the header.
    return out + fields.standard + fields.ut;
}

std::string zone_file(const zone_fields &fields) {
    // A version 1 file is the 32-bit block alone, with neither a second block nor a footer.
    if (fields.version == '\0')
        return block(fields, 4);
    return block(fields, 4) + block(fields, 8) + fields.footer;
}

// Where the 64-bit block starts, and its data after the header.
std::size_t second_block(const zone_fields &fields) {
    // The second block begins where the first ends. For the default fields that is byte 100: 44 of
    // header, 12 of times, 3 of type indices, 12 of types, 9 of letters, 16 of leap seconds and 4
    // of indicators.
    return block(fields, 4).size();
}
// 4 bytes of magic, 1 of version, 15 of padding and six counts of 4 bytes.
const std::size_t header_size = 44;

// Each field broken in turn, in the fields or in the bytes of one block;
// every damaged file is refused, the whole one accepted.
TEST(zone_files, refuses_each_field_broken_in_turn) {
    const zone_fields whole;
    const std::string good = zone_file(whole);
    // The refusals below prove something only if the undamaged file passes, so the test stops here
    // if it does not.
    ASSERT_TRUE(file_accepted(good));
    zone_fields version_1 = whole;
    version_1.version = '\0';
    ASSERT_TRUE(file_accepted(zone_file(version_1)));
    // Two newlines with nothing between them are a footer without a rule, which is allowed; one
    // newline alone is refused in the table.
    zone_fields empty_footer = whole;
    empty_footer.footer = "\n\n";
    ASSERT_TRUE(file_accepted(zone_file(empty_footer)));

    // Positions in the undamaged file, for patching the 64-bit block alone. The data starts at
    // byte 144, its type indices at 168 after three 8-byte times, and its types at 171. A type
    // takes 6 bytes, with the daylight flag at 4 and the letter index at 5, so second_types + 6 +
    // 5 is the second type's letter index.
    const std::size_t second = second_block(whole);
    const std::size_t second_data = second + header_size;
    // The 64-bit block's first transition's type, and its first type.
    const std::size_t second_type_index = second_data + 3 * 8;
    const std::size_t second_types = second_type_index + 3;
    const struct {
        const char *what;
        // Runs before the file is written, so the counts follow the change and both blocks carry
        // it.
        std::function<void(zone_fields &)> change_fields;
        // Runs on the finished bytes, so the counts stay as they were and a single block can be
        // damaged. Setting second_data + 8 to 1, for instance, raises the second time from 0 to
        // 2^56, above the third, while its low 32 bits still look in order.
        std::function<void(std::string &)> change_bytes;
    } table[] = {
        {"no types",
         [](zone_fields &f) {
             // Everything that refers to a type goes too, so that the missing types are the only
             // fault and not an index left pointing at nothing.
             f.times.clear();
             f.time_types.clear();
             f.types.clear();
             f.standard.clear();
             f.ut.clear();
         },
         nullptr},
        {"no letters",
         [](zone_fields &f) {
             // The types, indices and indicators shrink to one type, so that the counts still
             // agree and only the missing letters are wrong.
             f.letters.clear();
             f.types = {{3600, 0, 0}};
             f.time_types = {0, 0, 0};
             f.standard.resize(1);
             f.ut.resize(1);
         },
         nullptr},
        {"a type index at typecnt", [](zone_fields &f) { f.time_types[1] = 2; },
         nullptr},
        {"a type index far past typecnt",
         [](zone_fields &f) { f.time_types[2] = 200; }, nullptr},
        {"a type index past typecnt in the 64-bit data only", nullptr,
         [=](std::string &b) { b[second_type_index] = 2; }},
        {"a type index past typecnt in the 32-bit data only", nullptr,
         [](std::string &b) { b[header_size + 3 * 4] = 2; }},
        {"an abbreviation index at charcnt",
         [](zone_fields &f) { f.types[1].letter = 9; }, nullptr},
        {"an abbreviation index far past the letters", nullptr,
         [=](std::string &b) { b[second_types + 6 + 5] = 100; }},
        {"an abbreviation that ends past the letters",
         [](zone_fields &f) { f.letters = std::string("CET\0CEST", 8); },
         nullptr},
        {"isdst 2", [](zone_fields &f) { f.types[0].dst = 2; }, nullptr},
        {"isdst 2 in the 64-bit data only", nullptr,
         [=](std::string &b) { b[second_types + 4] = 2; }},
        {"an offset of -2^31",
         [](zone_fields &f) { f.types[0].offset = INT32_MIN; }, nullptr},
        {"two transitions at one time",
         [](zone_fields &f) { f.times[1] = f.times[0]; }, nullptr},
        {"transitions descending",
         [](zone_fields &f) {
             // Only the first pair is out of order; the last time is still the largest, so
             // comparing the ends would not notice.
             f.times = {0, -1000000, 1000000};
         },
         nullptr},
        {"transitions descending past 32 bits", nullptr,
         [=](std::string &b) { b[second_data + 8] = '\x01'; }},
        {"leap seconds at one time",
         [](zone_fields &f) { f.leaps[1].at = f.leaps[0].at; }, nullptr},
        {"leap seconds descending",
         [](zone_fields &f) { f.leaps[0].at = f.leaps[1].at + 1; }, nullptr},
        {"a standard indicator of 2", [](zone_fields &f) { f.standard[1] = 2; },
         nullptr},
        {"a UT indicator of 2", [](zone_fields &f) { f.ut[0] = 2; }, nullptr},
        {"fewer UT indicators than types",
         [](zone_fields &f) { f.ut.resize(1); }, nullptr},
        {"more standard indicators than types",
         [](zone_fields &f) { f.standard.resize(3); }, nullptr},
        {"a type count past the types",
         [](zone_fields &f) { f.type_count = 3; }, nullptr},
        {"no magic", nullptr, [](std::string &b) { b[3] = 'F'; }},
        {"no magic in the 64-bit header", nullptr,
         [=](std::string &b) { b[second] = 't'; }},
        {"version 1", nullptr, [](std::string &b) { b[4] = '1'; }},
        {"version 5", [](zone_fields &f) { f.version = '5'; }, nullptr},
        {"the headers' versions differ", nullptr,
         [=](std::string &b) { b[second + 4] = '3'; }},
        {"a count past the end", nullptr,
         [=](std::string &b) { b[second + 35] = 4; }},
        {"a count of 2^32-1", nullptr,
         [](std::string &b) { b.replace(28, 4, "\xff\xff\xff\xff"); }},
        {"cut inside the first header", nullptr,
         [](std::string &b) { b.resize(30); }},
        {"cut after the first header", nullptr,
         [](std::string &b) { b.resize(header_size); }},
        {"cut inside the 32-bit data", nullptr,
         [=](std::string &b) { b.resize(second - 3); }},
        {"cut after the 32-bit data", nullptr,
         [=](std::string &b) { b.resize(second); }},
        {"cut inside the 64-bit header", nullptr,
         [=](std::string &b) { b.resize(second + 20); }},
        {"cut inside the 64-bit data", nullptr,
         [=](std::string &b) { b.resize(second_data + 30); }},
        {"cut before the footer", nullptr,
         [&](std::string &b) { b.resize(good.size() - whole.footer.size()); }},
        {"cut after the footer's first newline", nullptr,
         [&](std::string &b) {
             // Keeps one byte of the footer, its first newline, so the file ends where a rule or a
             // second newline should come.
             b.resize(good.size() - whole.footer.size() + 1);
         }},
        {"cut inside the footer's rule", nullptr,
         [](std::string &b) { b.resize(b.size() - 8); }},
        {"cut before the footer's last newline", nullptr,
         [](std::string &b) { b.pop_back(); }},
        {"a footer without its first newline",
         [](zone_fields &f) { f.footer = "CET-1CEST,M3.5.0,M10.5.0/3\n"; },
         nullptr},
        {"a footer that ends in another byte than a newline",
         [](zone_fields &f) { f.footer = "\nCET-1CEST,M3.5.0,M10.5.0/3 "; },
         nullptr},
        {"a footer of one newline", [](zone_fields &f) { f.footer = "\n"; },
         nullptr},
        {"a footer whose rule is malformed",
         [](zone_fields &f) { f.footer = "\nCET-1CEST,M13.5.0,M10.5.0/3\n"; },
         nullptr},
        {"a footer of two lines",
         [](zone_fields &f) { f.footer = "\nCET-1\nCET-1\n"; }, nullptr},
        {"a byte after the footer", nullptr, [](std::string &b) { b += '\n'; }},
        {"a byte after a version 1 file",
         [](zone_fields &f) { f.version = '\0'; },
         [](std::string &b) { b += '\0'; }},
    };
    for (const auto &row : table) {
        // A fresh copy for each row keeps one damage from carrying over into the next.
        zone_fields fields = whole;
        if (row.change_fields)
            row.change_fields(fields);
        // The order matters for rows with both changes: the version 1 row first drops the second
        // block and footer through its fields, and then gets its extra byte at the true end.
        std::string bytes = zone_file(fields);
        if (row.change_bytes)
            row.change_bytes(bytes);
        EXPECT_FALSE(file_accepted(bytes)) << row.what;
    }
}

// Random bytes, alone and after a zone file's magic and version.
TEST(zone_files, refuses_random_bytes) {
    // The fixed seed repeats the same trials on each run with the same library, so a trial number
    // in a failure can be found again.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 4000);
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char &b : bytes)
            b = static_cast<char>(byte(random));
        // Odd trials get past the check of the magic, so that the counts and data behind it are
        // tested with random values. Fewer than five bytes are replaced as a whole, and such a
        // file grows to five.
        if (trial % 2 == 1)
            bytes.replace(0, std::min<std::size_t>(bytes.size(), 5), "TZif2");
        EXPECT_FALSE(file_accepted(bytes)) << "trial " << trial;
    }
}

// Opened as binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error.
std::string read_whole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every regular file under folder, found through its subfolders.
void find_files(const std::string &folder, std::vector<std::string> *files) {
    // The ASSERT below returns from this function, which therefore must return void and hands its
    // results over through files. A folder that cannot be opened ends only this call, while the
    // calls above it go on.
    DIR *listing = opendir(folder.c_str());
    ASSERT_NE(listing, nullptr) << folder;
    while (const dirent *entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // Following these two entries would lead back into the same folders without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat data {};
        // stat follows links, so a link to a zone file is listed like the file itself, and a link
        // that leads nowhere is skipped.
        if (stat(path.c_str(), &data) != 0)
            continue;
        if (S_ISDIR(data.st_mode))
            find_files(path, files);
        else if (S_ISREG(data.st_mode))
            files->push_back(path);
    }
    closedir(listing);
}

// Every zone file of the system is accepted, the right/ ones with their
// leap seconds too, and each of its files that is no zone file refused.
TEST(zone_files, accepts_every_zone_file_of_the_system) {
    // One known file is looked for first, so that a system without the data, or without its right/
    // folder, fails with the advice to install it.
    struct stat data {};
    ASSERT_EQ(stat((zone_folder + "/right/Europe/Berlin").c_str(), &data), 0)
        << "no time zone data: install the Debian package tzdata";
    std::vector<std::string> files;
    find_files(zone_folder, &files);
    bool right_berlin = false;
    for (const std::string &path : files) {
        const std::string bytes = read_whole(path);
        // The magic alone decides what is expected, so the tables and lists that lie in the same
        // folder serve as files to refuse.
        if (bytes.compare(0, 4, "TZif") == 0)
            EXPECT_TRUE(file_accepted(bytes)) << path;
        else
            EXPECT_FALSE(file_accepted(bytes)) << path;
        // Without this, a search that found nothing or stayed in the top folder would pass; this
        // file lies two folders down.
        right_berlin |= path == zone_folder + "/right/Europe/Berlin";
    }
    EXPECT_TRUE(right_berlin) << "the search missed right/Europe/Berlin";
    // Its leap seconds are there to check.
    const std::string right = read_whole(zone_folder + "/right/Europe/Berlin");
    // Comparing from byte 28 throws if the text is shorter than that, so the size is checked
    // first.
    ASSERT_GE(right.size(), header_size);
    // Bytes 28 to 31 are the leap second count of the first header. If it were zero, accepting
    // this file would say nothing about leap seconds.
    EXPECT_NE(right.compare(28, 4, std::string(4, '\0')), 0);
}

} // namespace
