#include "draw.hpp"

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

void advance(benchmark::State &state) {
    const auto steps = static_cast<std::uint64_t>(state.range(0));
    rng_seed(42);
    for (auto _ : state) {
        rng_advance(steps);
        benchmark::DoNotOptimize(rng_next());
    }
}
BENCHMARK(advance)->ArgName("steps")->Arg(999)->Arg(1 << 20)->Arg(INT32_MAX);

} // namespace
