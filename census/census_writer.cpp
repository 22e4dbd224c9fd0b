// Writes the census tables: how often each pairing comes up among the seeds
// of each block below 2^31, every seed drawn one by one.
//
//   census_writer BITS FILE [BITS FILE]...
//     counts every seed and writes the table of blocks of 2^BITS seeds to
//     each FILE, as census_BITS.inc holds it;
//   census_writer --blocks BITS FIRST COUNT
//     counts the seeds of the blocks FIRST to FIRST + COUNT - 1 alone and
//     writes their rows to stdout, as the table's lines show them.

#include "seed_counts.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned seed_bits = 31;

const char usage[] = "usage: census_writer BITS FILE [BITS FILE]...\n"
                     "       census_writer --blocks BITS FIRST COUNT\n";

// Reads text as a whole number no greater than most into *value.
bool read_number(const char *text, unsigned long most, unsigned long *value) {
    if (*text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    *value = std::strtoul(text, &end, 10);
    return *end == '\0' && *value <= most;
}

struct block_counts {
    pairing_counts counts;
};

// A block's counts as the table's line shows them, with its line end.
std::string row_of(const pairing_counts &counts) {
    std::string row = "{";
    for (std::size_t code = 0; code < pairing_codes; ++code) {
        row += std::to_string(counts[code]);
        row += code + 1 < pairing_codes ? ", " : "},\n";
    }
    return row;
}

std::string table_of(unsigned bits, const std::vector<std::string> &rows) {
    const std::string size = std::to_string(bits);
    std::string table =
        "// How often each pairing (court * " + std::to_string(player_count) +
        " + player) comes up among the\n// seeds of each block of 2^" + size +
        " seeds below 2^31, block 0 first: written by\n// census_writer "
        "(census/CMakeLists.txt, target census_files), never by hand.\n" +
        size + ",\n{\n";
    for (const std::string &row : rows)
        table += row;
    return table + "}\n";
}

// The counts of the blocks of 2^bits seeds from first to end - 1, each
// seed drawn.
std::vector<block_counts> count_blocks(unsigned bits, unsigned long first,
                                       unsigned long end) {
    std::vector<block_counts> blocks(end - first, block_counts{});
    for (unsigned long block = first; block < end; ++block)
        count_seeds(std::uint64_t{block} << bits,
                    std::uint64_t{block + 1} << bits,
                    blocks[block - first].counts);
    return blocks;
}

bool write_file(const char *name, const std::string &text) {
    std::FILE *file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::perror(name);
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(name);
        return false;
    }
    return true;
}

int write_blocks(char **arguments) {
    unsigned long bits = 0, first = 0, count = 0;
    if (!read_number(arguments[0], seed_bits, &bits) ||
        !read_number(arguments[1], (1ul << (seed_bits - bits)) - 1, &first) ||
        !read_number(arguments[2], (1ul << (seed_bits - bits)) - first,
                     &count)) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::string rows;
    for (const block_counts &block :
         count_blocks(static_cast<unsigned>(bits), first, first + count))
        rows += row_of(block.counts);
    return std::fwrite(rows.data(), 1, rows.size(), stdout) == rows.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}

int write_tables(int count, char **arguments) {
    unsigned finest = seed_bits;
    for (int i = 0; i < count; i += 2) {
        unsigned long bits = 0;
        if (!read_number(arguments[i], seed_bits, &bits)) {
            std::fputs(usage, stderr);
            return 2;
        }
        if (bits < finest)
            finest = static_cast<unsigned>(bits);
    }
    const std::vector<block_counts> fine =
        count_blocks(finest, 0, 1ul << (seed_bits - finest));
    for (int i = 0; i < count; i += 2) {
        const auto bits =
            static_cast<unsigned>(std::strtoul(arguments[i], nullptr, 10));
        // A coarser block sums the finer ones it holds.
        const std::size_t per_block = std::size_t{1} << (bits - finest);
        std::vector<std::string> rows;
        for (std::size_t block = 0; block < fine.size(); block += per_block) {
            pairing_counts sum = {};
            for (std::size_t part = block; part < block + per_block; ++part) {
                for (std::size_t code = 0; code < pairing_codes; ++code)
                    sum[code] += fine[part].counts[code];
            }
            rows.push_back(row_of(sum));
        }
        if (!write_file(arguments[i + 1], table_of(bits, rows)))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[1], "--blocks") == 0)
        return write_blocks(argv + 2);
    if (argc < 3 || argc % 2 == 0 || std::strcmp(argv[1], "--blocks") == 0) {
        std::fputs(usage, stderr);
        return 2;
    }
    return write_tables(argc - 1, argv + 1);
}
