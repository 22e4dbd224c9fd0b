/*
 * Spreads indexed work over system threads and falls back to the calling thread where a thread or
 * the memory for the parts is lacking, so that each index still runs once.
 */
#include "parallel.hpp"

#include "system.hpp"

#include <cstdlib>

namespace {

struct parallel_part {
    void (*work)(unsigned, void *);
    void *context;
    unsigned index;
    system_thread *thread;
};

void run_part(void *part) {
    const auto *started = static_cast<const parallel_part *>(part);
    started->work(started->index, started->context);
}

} // namespace

void run_in_parallel(unsigned count, void (*work)(unsigned, void *),
                     void *context) {
    auto *parts = count > 1 ? static_cast<parallel_part *>(
                                  std::calloc(count, sizeof(parallel_part)))
                            : nullptr;
    if (parts != nullptr) {
        for (unsigned index = 1; index < count; ++index) {
            // Complete before the thread starts, since run_part may read it at once; it never
            // reads thread, which is set only afterwards.
            parts[index] = {work, context, index, nullptr};
            parts[index].thread = start_thread(run_part, &parts[index]);
        }
    }
    work(0, context);
    for (unsigned index = 1; index < count; ++index) {
        if (parts != nullptr && parts[index].thread != nullptr)
            join_thread(parts[index].thread);
        else
            work(index, context);
    }
    // Only after the joins, as the threads read their parts from this block.
    std::free(parts);
}
