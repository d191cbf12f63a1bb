/*
 * Worker threads draw row numbers from a shared counter while the calling thread waits, prints
 * progress and finally joins them. Rows run concurrently and in no fixed order of completion, so
 * work must guard what it shares and catch its own exceptions: one that leaves a thread ends the
 * program.
 */
#include "tools/cubemaps/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kMaxThreads = 8;
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kReportInterval = std::chrono::milliseconds(500);

}  // namespace

void ForEachRow(int rows, const std::function<void(int)>& work, const std::string& label)
{
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable allDone;

    const auto worker = [&] {
        for (int row = next++; row < rows; row = next++) {
            work(row);
            if (++finished == rows) {
                // Taking the mutex keeps this notification from falling between the waiter's test
                // and its sleep, where it would be missed until the timeout.
                const std::lock_guard<std::mutex> lock(mutex);
                allDone.notify_all();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; one worker still runs then.
    const unsigned threads = std::max(1u, std::min(kMaxThreads, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(worker);

    const auto start = std::chrono::steady_clock::now();
    bool reported = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        allDone.wait_until(lock, start + kQuietTime, [&] { return finished == rows; });
        while (finished < rows) {
            std::fprintf(stderr, "glomera-cubemaps: %s %d%%\n", label.c_str(), 100 * finished / rows);
            reported = true;
            allDone.wait_for(lock, kReportInterval, [&] { return finished == rows; });
        }
    }
    // The workers hold references to this function's locals, so they must end before it returns.
    for (std::thread& thread : pool)
        thread.join();
    if (reported)
        std::fprintf(stderr, "glomera-cubemaps: %s 100%%\n", label.c_str());
}
