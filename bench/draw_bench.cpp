#include "draw.hpp"
#include "seed_counts.hpp"
#include "seed_draw.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void draw(benchmark::State &state) {
    const auto limit = static_cast<std::int32_t>(state.range(0));
    std::uint32_t seed = 0;
    for (auto _ : state) {
        rng_seed(seed++);
        benchmark::DoNotOptimize(draw_index(limit));
    }
}
BENCHMARK(draw)->ArgName("limit")->Arg(3)->Arg(16);

// What a run and the tally spend on one seed: the court, then the player.
void court_and_player(benchmark::State &state) {
    std::uint32_t seed = 0;
    for (auto _ : state) {
        rng_seed(seed++);
        benchmark::DoNotOptimize(draw_index(3));
        benchmark::DoNotOptimize(draw_index(16));
    }
}
BENCHMARK(court_and_player);

// The pure draw the tally and the replay use, without the process's state.
void court_and_player_from_seed(benchmark::State &state) {
    std::uint32_t seed = 0;
    for (auto _ : state) {
        std::uint32_t generator = seed++;
        benchmark::DoNotOptimize(draw_index_from(&generator, 3));
        benchmark::DoNotOptimize(draw_index_from(&generator, 16));
    }
}
BENCHMARK(court_and_player_from_seed);

// The tally's draw of the seeds at a range's ends, per seed.
void count_seeds_at_ends(benchmark::State &state) {
    constexpr std::uint64_t seeds = 4096;
    std::uint64_t first = 0;
    for (auto _ : state) {
        pairing_counts drawn = {};
        count_seeds(first, first + seeds, drawn);
        benchmark::DoNotOptimize(drawn);
        first = (first + seeds) % (std::uint64_t{1} << 31);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(seeds));
}
BENCHMARK(count_seeds_at_ends);

} // namespace
