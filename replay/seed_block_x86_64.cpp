#include "seed_block.hpp"

namespace {

[[gnu::target("avx2")]] void draw_wide(std::uint32_t first,
                                       std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}

void draw_plain(std::uint32_t first, std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}

} // namespace

bool seed_block_path_runs(seed_block_path path) {
    switch (path) {
    case seed_block_path::avx512:
        return __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512bw");
    case seed_block_path::avx2:
        return __builtin_cpu_supports("avx2");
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

// AVX-512 looks the jumps up in registers, about three times as fast as
// AVX2, which reads its table lane by lane; processors with neither take
// the plain loop.
void draw_seed_block(std::uint32_t first, std::uint8_t *codes) {
    if (seed_block_path_runs(seed_block_path::avx512))
        draw_seed_block_avx512(first, codes);
    else if (__builtin_cpu_supports("avx2"))
        draw_wide(first, codes);
    else
        draw_plain(first, codes);
}
