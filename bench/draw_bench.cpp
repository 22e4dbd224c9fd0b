#include "draw.hpp"
#include "seed_block.hpp"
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

// A block of the tally's draw by each path, per seed; a path the processor
// lacks is skipped, saying so.
void seed_block_by(benchmark::State &state) {
    const auto path = static_cast<seed_block_path>(state.range(0));
    if (!seed_block_path_runs(path)) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    std::uint8_t codes[block_seeds];
    std::uint32_t first = 0;
    for (auto _ : state) {
        draw_seed_block_by(path, first, codes);
        benchmark::DoNotOptimize(codes);
        first += block_seeds;
    }
    state.SetItemsProcessed(state.iterations() * block_seeds);
}
BENCHMARK(seed_block_by)
    ->ArgName("path")
    ->Arg(static_cast<int>(seed_block_path::avx512))
    ->Arg(static_cast<int>(seed_block_path::avx2))
    ->Arg(static_cast<int>(seed_block_path::portable));

} // namespace
