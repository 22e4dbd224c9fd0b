#include "seed_block.hpp"

#include <atomic>
#include <cpuid.h>
#include <immintrin.h>

namespace {

[[gnu::target("avx2")]] void draw_wide(std::uint32_t first,
                                       std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}

void draw_plain(std::uint32_t first, std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}

// What the processor and the system offer, as bits; 0 until first asked.
constexpr unsigned asked = 1, has_avx2 = 2, has_avx512 = 4;
std::atomic<unsigned> wide_paths{0};

// The register state the system saves on a switch (XCR0): SSE and AVX,
// then AVX-512's mask and upper registers.
constexpr unsigned long long avx_state = 0x6, avx512_state = 0xe0;

[[gnu::target("xsave")]] unsigned find_wide_paths() {
    unsigned found = asked;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0)
        return found;
    const unsigned long long state = _xgetbv(0);
    if ((state & avx_state) != avx_state ||
        __get_cpuid_count(7, 0, &a, &b, &c, &d) == 0)
        return found;
    if ((b & bit_AVX2) != 0)
        found |= has_avx2;
    if ((b & bit_AVX512F) != 0 && (b & bit_AVX512BW) != 0 &&
        (state & avx512_state) == avx512_state)
        found |= has_avx512;
    return found;
}

// Asks the processor once, when a block is first drawn: a cpuid costs
// microseconds in a virtual machine, too dear for every start of the
// program, which libgcc's __builtin_cpu_supports asks at.
unsigned paths_here() {
    unsigned paths = wide_paths.load(std::memory_order_relaxed);
    if (paths == 0) {
        paths = find_wide_paths();
        wide_paths.store(paths, std::memory_order_relaxed);
    }
    return paths;
}

} // namespace

bool seed_block_path_runs(seed_block_path path) {
    switch (path) {
    case seed_block_path::avx512:
        return (paths_here() & has_avx512) != 0;
    case seed_block_path::avx2:
        return (paths_here() & has_avx2) != 0;
    case seed_block_path::portable:
        return true;
    }
    return false;
}

void draw_seed_block_by(seed_block_path path, std::uint32_t first,
                        std::uint8_t *codes) {
    switch (path) {
    case seed_block_path::avx512:
        draw_seed_block_avx512(first, codes);
        return;
    case seed_block_path::avx2:
        draw_wide(first, codes);
        return;
    case seed_block_path::portable:
        draw_plain(first, codes);
        return;
    }
}

// AVX-512 looks the jumps up in registers, about twice as fast as AVX2,
// which reads its table lane by lane; processors with neither take the
// plain loop.
void draw_seed_block(std::uint32_t first, std::uint8_t *codes) {
    const unsigned paths = paths_here();
    if ((paths & has_avx512) != 0)
        draw_seed_block_avx512(first, codes);
    else if ((paths & has_avx2) != 0)
        draw_wide(first, codes);
    else
        draw_plain(first, codes);
}
