// A generous watchdog for code that must finish: if the guarded scope is
// still running when the time is up, the process ends with a message that
// names it, instead of wedging the whole test run. Never a speed check.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangGuard {
public:
    HangGuard(std::string what, std::chrono::seconds limit)
        : what_(std::move(what)), watchdog_([this, limit] { Watch(limit); })
    {
    }

    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        watchdog_.join();
    }

    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "hang guard: %s still running after %lld s\n", what_.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watchdog_;  // last: starts once the rest is built
};
