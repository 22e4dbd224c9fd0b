#include "seed_block.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct named_path {
    seed_block_path path;
    const char *name;
    const char *test_name;
};

const named_path paths[] = {
    {seed_block_path::avx512, "AVX-512", "avx512"},
    {seed_block_path::avx2, "AVX2", "avx2"},
    {seed_block_path::portable, "portable", "portable"}};

// The first seeds of the blocks compared: both ends of 2^32, a block across
// its wrap, and blocks spread over all seeds, not on a lane's boundary.
std::vector<std::uint32_t> sampled_blocks() {
    std::vector<std::uint32_t> firsts = {0u,
                                         block_seeds,
                                         0x7fffffffu - block_seeds + 1,
                                         0x80000000u - block_seeds / 2,
                                         0x80000000u,
                                         0xffffffffu - block_seeds + 1,
                                         0xffffffffu - block_seeds / 2};
    for (std::uint64_t first = 77; first < (std::uint64_t{1} << 32);
         first += 2147483u)
        firsts.push_back(static_cast<std::uint32_t>(first));
    return firsts;
}

// Names the path in the tests' names and messages.
void PrintTo(const named_path &path, std::ostream *out) {
    *out << path.name;
}

class seed_block : public testing::TestWithParam<named_path> {};

// Each path must give every seed of a block the pairing the scalar draw
// gives it, wherever the block lies.
TEST_P(seed_block, draws_each_seed_as_the_scalar_draw_does) {
    const named_path &tested = GetParam();
    if (!seed_block_path_runs(tested.path))
        GTEST_SKIP() << "this build or processor has no " << tested.name
                     << " path: not compared";
    for (const std::uint32_t first : sampled_blocks()) {
        std::uint8_t codes[block_seeds];
        draw_seed_block_by(tested.path, first, codes);
        for (std::uint32_t i = 0; i < block_seeds; ++i) {
            std::uint32_t state = first + i;
            const std::uint32_t court = draw_index_from(
                &state, static_cast<std::uint32_t>(court_count));
            const std::uint32_t player = draw_index_from(
                &state, static_cast<std::uint32_t>(player_count));
            ASSERT_EQ(codes[i], court * player_count + player)
                << tested.name << ", seed " << first + i;
        }
    }
}

// Calls path with the stack where its caller's frame leaves it and returns
// that frame's address. Neither helper is instrumented by AddressSanitizer,
// whose padding would align the frames to 32 bytes.
[[gnu::noinline, gnu::no_sanitize_address]] std::uintptr_t
draw_from_here(seed_block_path path, std::uint32_t first, std::uint8_t *codes) {
    draw_seed_block_by(path, first, codes);
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// The same, depth bytes further down the stack.
[[gnu::noinline, gnu::no_sanitize_address]] std::uintptr_t
draw_deeper(std::size_t depth, seed_block_path path, std::uint32_t first,
            std::uint8_t *codes) {
    auto *room = static_cast<volatile char *>(__builtin_alloca(depth));
    room[0] = 0;
    return draw_from_here(path, first, codes);
}

// Windows aligns the stack to 16 bytes only, where the wide paths keep
// 32- and 64-byte registers: each must run with the stack at every 16-byte
// offset from a 64-byte line.
TEST_P(seed_block, draws_alike_at_every_stack_alignment) {
    const named_path &tested = GetParam();
    if (!seed_block_path_runs(tested.path))
        GTEST_SKIP() << "this build or processor has no " << tested.name
                     << " path: not run";
    std::uint8_t expected[block_seeds];
    draw_seed_block_by(seed_block_path::portable, 123456789u, expected);
    std::set<std::uintptr_t> offsets;
    for (std::size_t depth = 16; depth <= 256; depth += 16) {
        std::uint8_t codes[block_seeds];
        offsets.insert(draw_deeper(depth, tested.path, 123456789u, codes) % 64);
        for (std::uint32_t i = 0; i < block_seeds; ++i)
            ASSERT_EQ(codes[i], expected[i])
                << tested.name << ", " << depth << " bytes down, seed "
                << 123456789u + i;
    }
    EXPECT_EQ(offsets.size(), 4u) << "the calls met fewer than the four "
                                     "16-byte offsets from a 64-byte line";
}

INSTANTIATE_TEST_SUITE_P(paths, seed_block, testing::ValuesIn(paths),
                         [](const testing::TestParamInfo<named_path> &info) {
                             return std::string(info.param.test_name);
                         });

// The tally takes the fastest path there is, which must draw as the others.
TEST(seed_block_choice, draws_as_the_paths_do) {
    std::uint8_t chosen[block_seeds];
    std::uint8_t plain[block_seeds];
    draw_seed_block(0xfffffff0u, chosen);
    draw_seed_block_by(seed_block_path::portable, 0xfffffff0u, plain);
    for (std::uint32_t i = 0; i < block_seeds; ++i)
        ASSERT_EQ(chosen[i], plain[i]) << "seed " << 0xfffffff0u + i;
}

} // namespace
