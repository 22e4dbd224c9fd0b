#include "draw.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t seed_count = 4096;

// A draw steps the generator n + 3 times, n taken from its first two outputs.
std::vector<std::int64_t> steps_per_seed() {
    std::vector<std::int64_t> steps;
    for (std::uint32_t seed = 0; seed < seed_count; ++seed) {
        rng_seed(seed);
        const std::int32_t a = rng_next();
        const std::int32_t b = rng_next();
        steps.push_back((a * a + b + 59) % 1000 + 3);
    }
    return steps;
}

void draw(benchmark::State &state) {
    const auto limit = static_cast<std::int32_t>(state.range(0));
    static const std::vector<std::int64_t> steps = steps_per_seed();
    std::int64_t stepped = 0;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        rng_seed(seed);
        benchmark::DoNotOptimize(draw_index(limit));
        stepped += steps[seed];
        seed = (seed + 1) % seed_count;
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(stepped),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(draw)->ArgName("limit")->Arg(3)->Arg(16);

} // namespace
