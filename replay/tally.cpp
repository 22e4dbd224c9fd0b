#include "tally.hpp"

#include "announcement.hpp"
#include "console.hpp"
#include "parallel.hpp"

#include <atomic>
#include <cstdio>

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

// Seeds first to first + size - 1, each counted weight times.
struct seed_run {
    std::uint64_t first;
    std::uint64_t size;
    std::uint64_t weight;
    std::uint64_t first_chunk;
};

// A 64-bit sum added to from many threads with 32-bit atomics alone, which
// every ARM has: each add carries into the high word what overflows the low
// one, so the words hold the exact sum once all adds are done.
struct shared_sum {
    std::atomic<std::uint32_t> low;
    std::atomic<std::uint32_t> high;
};

void add_to(shared_sum &sum, std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    const std::uint32_t before = sum.low.fetch_add(low);
    const std::uint32_t carry = before + low < low ? 1 : 0;
    sum.high.fetch_add(static_cast<std::uint32_t>(value >> 32) + carry);
}

std::uint64_t total_of(const shared_sum &sum) {
    return std::uint64_t{sum.high.load()} << 32 | sum.low.load();
}

struct tally_work {
    seed_run runs[3];
    int run_count;
    std::uint64_t chunk_count;
    // A tally has at most 2^15 + 3 chunks: 32 bits suffice.
    std::atomic<std::uint32_t> next_chunk;
    std::atomic<std::uint32_t> chunks_done;
    shared_sum counts[court_count][player_count];
    bool show_progress;
    std::uint64_t started_ms;
    std::uint64_t shown_ms;
    bool shown;
};

const char progress_blank[] = "\r                                        \r";

void add_run(tally_work &work, std::uint64_t first, std::uint64_t end,
             std::uint64_t weight) {
    if (end <= first || weight == 0)
        return;
    seed_run &run = work.runs[work.run_count++];
    run = {first, end - first, weight, work.chunk_count};
    work.chunk_count += (run.size + chunk_seeds - 1) / chunk_seeds;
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

void show_progress(tally_work &work) {
    const std::uint64_t now = clock_ms();
    if (now - work.started_ms < progress_after_ms ||
        (work.shown && now - work.shown_ms < progress_every_ms))
        return;
    const std::uint64_t percent =
        work.chunks_done.load() * 100 / work.chunk_count;
    char line[sizeof progress_blank];
    const int length =
        std::snprintf(line, sizeof line, "\rquimo-cup-replay: %u %% gezaehlt",
                      static_cast<unsigned>(percent));
    if (length > 0)
        write_error(line, static_cast<std::size_t>(length));
    work.shown = true;
    work.shown_ms = now;
}

void count_chunks(unsigned index, void *context) {
    auto &work = *static_cast<tally_work *>(context);
    std::uint64_t counts[court_count][player_count] = {};
    for (;;) {
        const std::uint64_t chunk = work.next_chunk.fetch_add(1);
        if (chunk >= work.chunk_count)
            break;
        int which = 0;
        while (which + 1 < work.run_count &&
               work.runs[which + 1].first_chunk <= chunk)
            ++which;
        const seed_run &run = work.runs[which];
        const std::uint64_t from =
            run.first + (chunk - run.first_chunk) * chunk_seeds;
        const std::uint64_t to = from + chunk_seeds < run.first + run.size
                                     ? from + chunk_seeds
                                     : run.first + run.size;

        std::uint32_t drawn[court_count][player_count] = {};
        for (std::uint64_t seed = from; seed < to; ++seed) {
            std::int32_t court = 0;
            std::int32_t player = 0;
            draw_pairing(static_cast<std::uint32_t>(seed), &court, &player);
            ++drawn[court][player];
        }
        for (std::size_t court = 0; court < court_count; ++court) {
            for (std::size_t player = 0; player < player_count; ++player)
                counts[court][player] += run.weight * drawn[court][player];
        }
        work.chunks_done.fetch_add(1);
        if (index == 0 && work.show_progress)
            show_progress(work);
    }
    for (std::size_t court = 0; court < court_count; ++court) {
        for (std::size_t player = 0; player < player_count; ++player)
            add_to(work.counts[court][player], counts[court][player]);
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
    const unsigned threads = work.chunk_count < processors
                                 ? static_cast<unsigned>(work.chunk_count)
                                 : processors;
    run_in_parallel(threads, count_chunks, &work);

    if (work.shown)
        write_error(progress_blank, sizeof progress_blank - 1);
    for (std::size_t court = 0; court < court_count; ++court) {
        for (std::size_t player = 0; player < player_count; ++player)
            counts[court][player] = total_of(work.counts[court][player]);
    }
}
