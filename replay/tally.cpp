#include "tally.hpp"

#include "parallel.hpp"
#include "progress.hpp"
#include "seed_block.hpp"
#include "system.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// A state bit of the generator depends only on the state bits below it, as
// multiplying and adding carry upwards only, and a draw sees only bits 16
// to 30 of its outputs. Bit 31 of the seed thus never changes a pairing, and
// seconds 2^31 apart draw the same: a range counts every seed below 2^31 a
// number of whole laps, and those of its remainder once more.
constexpr std::uint64_t lap = std::uint64_t{1} << 31;

// Seeds per piece of work: small enough to share out evenly and to show
// progress often, large enough that handing one out costs nothing.
constexpr std::uint64_t chunk_seeds = std::uint64_t{1} << 16;

// Progress shows once a tally has run this long, then this often.
constexpr std::uint64_t progress_after_ms = 500;
constexpr std::uint64_t progress_every_ms = 100;

// The seeds first to first + size - 1, each counted weight times; its
// chunks are numbered from first_chunk on.
struct weighted_seeds {
    std::uint64_t first;
    std::uint64_t size;
    std::uint64_t weight;
    unsigned first_chunk;
};

// Only the chunk numbers are shared, 32 bits wide, as some 32-bit processors
// have no 64-bit atomic operations; every thread counts in a 64-bit table of
// its own, added up at the end.
struct tally_work {
    weighted_seeds runs[3];
    int run_count;
    unsigned chunk_count;
    std::atomic<unsigned> next_chunk;
    std::atomic<unsigned> chunks_done;
    tally_counts *thread_counts;
    bool show_progress;
    std::uint64_t started_ms;
    std::uint64_t shown_ms;
    bool shown;
};

void add_run(tally_work &work, std::uint64_t first, std::uint64_t end,
             std::uint64_t weight) {
    if (end <= first || weight == 0)
        return;
    weighted_seeds &run = work.runs[work.run_count++];
    run = {first, end - first, weight, work.chunk_count};
    work.chunk_count +=
        static_cast<unsigned>((run.size + chunk_seeds - 1) / chunk_seeds);
}

// Splits the seeds below 2^31 into runs of the same weight for the range.
void plan_runs(std::uint64_t first, std::uint64_t last, tally_work &work) {
    const std::uint64_t seconds = last - first + 1;
    const std::uint64_t laps = seconds / lap;
    const std::uint64_t start = first % lap;
    const std::uint64_t end = start + seconds % lap;
    if (end <= lap) {
        add_run(work, 0, start, laps);
        add_run(work, start, end, laps + 1);
        add_run(work, end, lap, laps);
    } else {
        add_run(work, 0, end - lap, laps + 1);
        add_run(work, end - lap, start, laps);
        add_run(work, start, lap, laps + 1);
    }
}

void report_progress(tally_work &work) {
    const std::uint64_t now = clock_ms();
    if (now - work.started_ms < progress_after_ms ||
        (work.shown && now - work.shown_ms < progress_every_ms))
        return;
    const std::uint64_t done = work.chunks_done.load();
    show_progress(static_cast<unsigned>(done * 100 / work.chunk_count));
    work.shown = true;
    work.shown_ms = now;
}

// Two pairing codes side by side, as the bytes of a 16-bit word: one plus
// 256 times the other.
constexpr std::size_t code_pairs = (pairing_codes - 1) * 257 + 1;

// Seeds counted into one table of pairs at most: its counters are 16 bits
// wide.
constexpr std::uint64_t most_paired_seeds = std::uint64_t{1} << 16;

// Adds to drawn how often each pairing comes up among the seeds from to
// end - 1, at most most_paired_seeds of them. Two seeds' codes make one
// count of a pair, which halves the counting, and runs of one pairing wait
// on their own count less.
void count_seeds(std::uint64_t from, std::uint64_t end,
                 std::uint32_t (&drawn)[pairing_codes]) {
    std::uint16_t pairs[code_pairs] = {};
    std::uint8_t codes[block_seeds];
    for (std::uint64_t block = from; block < end; block += block_seeds) {
        draw_seed_block(static_cast<std::uint32_t>(block), codes);
        const std::uint64_t size =
            end - block < block_seeds ? end - block : block_seeds;
        std::size_t i = 0;
        for (; i + 2 <= size; i += 2) {
            // Either byte order counts each of the two once.
            std::uint16_t pair = 0;
            std::memcpy(&pair, codes + i, sizeof pair);
            ++pairs[pair];
        }
        if (i < size)
            ++drawn[codes[i]];
    }
    for (std::size_t high = 0; high < pairing_codes; ++high) {
        std::uint32_t row = 0;
        for (std::size_t low = 0; low < pairing_codes; ++low) {
            row += pairs[low + 256 * high];
            drawn[low] += pairs[low + 256 * high];
        }
        drawn[high] += row;
    }
}

void count_chunks(unsigned index, void *context) {
    auto &work = *static_cast<tally_work *>(context);
    tally_counts &counts = work.thread_counts[index];
    for (;;) {
        const unsigned chunk = work.next_chunk.fetch_add(1);
        if (chunk >= work.chunk_count)
            break;
        int which = 0;
        while (which + 1 < work.run_count &&
               work.runs[which + 1].first_chunk <= chunk)
            ++which;
        const weighted_seeds &run = work.runs[which];
        const std::uint64_t from =
            run.first + (chunk - run.first_chunk) * chunk_seeds;
        const std::uint64_t end = from + chunk_seeds < run.first + run.size
                                      ? from + chunk_seeds
                                      : run.first + run.size;

        static_assert(chunk_seeds <= most_paired_seeds,
                      "a chunk fits one table of pairs");
        std::uint32_t drawn[pairing_codes] = {};
        count_seeds(from, end, drawn);
        for (std::size_t court = 0; court < court_count; ++court) {
            for (std::size_t player = 0; player < player_count; ++player)
                counts[court][player] +=
                    run.weight * drawn[court * player_count + player];
        }
        work.chunks_done.fetch_add(1);
        if (index == 0 && work.show_progress)
            report_progress(work);
    }
}

} // namespace

void tally_seconds(std::uint64_t first, std::uint64_t last,
                   tally_counts &counts) {
    tally_work work{};
    plan_runs(first, last, work);
    work.show_progress = error_is_terminal();
    work.started_ms = clock_ms();

    const unsigned processors = processor_count();
    unsigned threads =
        work.chunk_count < processors ? work.chunk_count : processors;
    work.thread_counts =
        static_cast<tally_counts *>(std::calloc(threads, sizeof(tally_counts)));
    if (work.thread_counts == nullptr) {
        // Without memory for one table per thread, one thread counts all.
        threads = 1;
        work.thread_counts = &counts;
    }
    for (std::size_t court = 0; court < court_count; ++court) {
        for (std::size_t player = 0; player < player_count; ++player)
            counts[court][player] = 0;
    }
    run_in_parallel(threads, count_chunks, &work);

    wipe_progress();
    if (work.thread_counts == &counts)
        return;
    for (unsigned thread = 0; thread < threads; ++thread) {
        for (std::size_t court = 0; court < court_count; ++court) {
            for (std::size_t player = 0; player < player_count; ++player)
                counts[court][player] +=
                    work.thread_counts[thread][court][player];
        }
    }
    std::free(work.thread_counts);
}
