#include "seed_block.hpp"

// GCC 12 takes the placeholder results of its own intrinsics for values
// used uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

// Sixteen seeds side by side in 32-bit lanes. A draw jumps n + 3 steps
// from its state, n below 1000: with n = 32h + l, the jump is that of l + 3
// steps, then that of 32h, each map read from a 32-entry table with one
// two-register permute, which no gather matches.

namespace {

// The maps of l + 3 steps (near) and of 32h steps (far), h and l 0 to 31.
struct jump_tables {
    std::uint32_t near_times[32];
    std::uint32_t near_plus[32];
    std::uint32_t far_times[32];
    std::uint32_t far_plus[32];
};

constexpr jump_tables make_jump_tables() {
    jump_tables tables{};
    for (std::uint32_t i = 0; i < 32; ++i) {
        tables.near_times[i] = generator_step_table.times[i + 3];
        tables.near_plus[i] = generator_step_table.plus[i + 3];
        tables.far_times[i] = generator_step_table.times[32 * i];
        tables.far_plus[i] = generator_step_table.plus[32 * i];
    }
    return tables;
}

static_assert(32 * 31 <= most_steps && 31 + 3 <= most_steps,
              "the jump tables read the step table within its bounds");
static_assert(32 * 32 >= most_steps, "32h + l reaches every n below 1000");

alignas(64) constexpr jump_tables jumps = make_jump_tables();

// A 32-entry table in two registers.
struct table_registers {
    __m512i low, high;
};

[[gnu::target("avx512f,avx512bw")]] inline table_registers
load_table(const std::uint32_t (&table)[32]) {
    return {_mm512_loadu_si512(table), _mm512_loadu_si512(table + 16)};
}

[[gnu::target("avx512f,avx512bw")]] inline __m512i
look_up(const table_registers &table, __m512i index) {
    return _mm512_permutex2var_epi32(table.low, index, table.high);
}

// Hides a constant from the compiler, which would otherwise turn a multiply
// by it into shifts, and shifts are as dear as multiplies here.
[[gnu::target("avx512f,avx512bw")]] inline __m512i opaque(__m512i value) {
    __asm__("" : "+v"(value));
    return value;
}

// What a draw needs in registers.
struct draw_registers {
    table_registers near_times, near_plus, far_times, far_plus;
    __m512i high_output; // bits 16 to 30, an output in the high half
    __m512i fifty_nine;
    __m512 thousandth; // below 1 / 1000, so that estimates stay below
    __m512i thousand;  // in each half
    __m512i less_thousand;
    __m512i far_shift; // 2^11 in each half: a high product by it is >> 5
};

// Returns the state a draw leaves from state, given the states one and two
// steps on.
[[gnu::target("avx512f,avx512bw")]] inline __m512i
state_after_draw(const draw_registers &k, __m512i state, __m512i one,
                 __m512i two) {
    // a * a from a in the high half alone; a * a + b + 59 is below 2^31.
    const __m512i a = _mm512_and_si512(one, k.high_output);
    const __m512i b =
        _mm512_srli_epi32(_mm512_and_si512(two, k.high_output), 16);
    const __m512i sum = _mm512_add_epi32(
        _mm512_add_epi32(_mm512_madd_epi16(a, a), b), k.fifty_nine);
    // The quotient by 1000 from single floats rounded towards zero: three
    // roundings of a value below 2^31 take off less than 0.7, so it is the
    // quotient or one less, the rest below 2000; an unsigned minimum takes
    // it below 1000. The rest fits the low half, which is all that is
    // computed.
    constexpr int toward_zero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;
    const __m512i quotient = _mm512_cvttps_epi32(_mm512_mul_round_ps(
        _mm512_cvt_roundepi32_ps(sum, toward_zero), k.thousandth, toward_zero));
    const __m512i rest =
        _mm512_sub_epi16(sum, _mm512_mullo_epi16(quotient, k.thousand));
    const __m512i n =
        _mm512_min_epu16(rest, _mm512_add_epi16(rest, k.less_thousand));
    // n = 32 far + near; the permutes read the low five bits of their index.
    const __m512i far = _mm512_mulhi_epu16(n, k.far_shift);
    const __m512i near =
        _mm512_add_epi32(_mm512_mullo_epi32(look_up(k.near_times, n), state),
                         look_up(k.near_plus, n));
    return _mm512_add_epi32(_mm512_mullo_epi32(look_up(k.far_times, far), near),
                            look_up(k.far_plus, far));
}

constexpr std::uint32_t lanes = 16;

[[gnu::target("avx512f,avx512bw")]] inline __m512i
broadcast(std::uint32_t value) {
    return _mm512_set1_epi32(static_cast<int>(value));
}

} // namespace

[[gnu::target("avx512f,avx512bw")]] void
draw_seed_block_avx512(std::uint32_t first, std::uint8_t *codes) {
    const draw_registers k = {
        load_table(jumps.near_times),
        load_table(jumps.near_plus),
        load_table(jumps.far_times),
        load_table(jumps.far_plus),
        broadcast(0x7fff0000),
        broadcast(59),
        _mm512_set1_ps(0.001f * (1.0f - 1.0f / (1 << 22))),
        opaque(_mm512_set1_epi16(1000)),
        _mm512_set1_epi16(-1000),
        opaque(_mm512_set1_epi16(1 << 11))};
    const __m512i times_one = broadcast(generator_step_table.times[1]);
    const __m512i plus_one = broadcast(generator_step_table.plus[1]);
    const __m512i times_two = broadcast(generator_step_table.times[2]);
    const __m512i plus_two = broadcast(generator_step_table.plus[2]);
    // floor(x / 3) is the high half of x * 0x5556 for every x below 2^15.
    const __m512i third = opaque(broadcast(0x55560000));
    const __m512i less_forty_eight = opaque(broadcast(0xffd00000));
    const __m512i player_bits = broadcast(0x000f0000);

    // The seeds step by 16, their states one and two steps on by 16 times
    // those maps' factors.
    __m512i seeds = _mm512_add_epi32(
        broadcast(first), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                            11, 12, 13, 14, 15));
    __m512i ones =
        _mm512_add_epi32(_mm512_mullo_epi32(seeds, times_one), plus_one);
    __m512i twos =
        _mm512_add_epi32(_mm512_mullo_epi32(seeds, times_two), plus_two);
    const __m512i seed_step = broadcast(lanes);
    const __m512i one_step = broadcast(lanes * generator_step_table.times[1]);
    const __m512i two_step = broadcast(lanes * generator_step_table.times[2]);

    for (std::uint32_t i = 0; i < block_seeds; i += lanes) {
        const __m512i court_state = state_after_draw(k, seeds, ones, twos);
        const __m512i player_state = state_after_draw(
            k, court_state,
            _mm512_add_epi32(_mm512_mullo_epi32(court_state, times_one),
                             plus_one),
            _mm512_add_epi32(_mm512_mullo_epi32(court_state, times_two),
                             plus_two));
        // In the high half of each lane: 16 court + player, as 16 output -
        // 48 (output / 3) + player, mod 2^16.
        const __m512i court_output =
            _mm512_and_si512(court_state, k.high_output);
        const __m512i court_sixteens = _mm512_add_epi16(
            _mm512_slli_epi16(court_output, 4),
            _mm512_mullo_epi16(_mm512_mulhi_epu16(court_output, third),
                               less_forty_eight));
        static_assert(player_count == 16, "the player is the low four bits");
        const __m512i code = _mm512_srli_epi32(
            _mm512_ternarylogic_epi32(court_sixteens, player_state, player_bits,
                                      0xf8),
            16);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(codes + i),
                         _mm512_cvtepi32_epi8(code));
        seeds = _mm512_add_epi32(seeds, seed_step);
        ones = _mm512_add_epi32(ones, one_step);
        twos = _mm512_add_epi32(twos, two_step);
    }
}
