// What a Wine death-test child needs so that its parent learns why it
// failed. GoogleTest prints nothing in such a child and the parent shows
// only the child's stderr, so the child writes its own failures there; a
// crash is reported and ends the child at once instead of waiting on
// winedbg; the exit status is 0 only when every check passed.
#pragma once

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/hostile/scratch_addon.h"

inline LONG WINAPI ReportCrashAndExit(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "crash: exception 0x%08lX at %p\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 2);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Writes each failure to stderr as it happens, so that the checks before a
// crash are seen too, and keeps it for the verdict.
class EchoingReporter : public ::testing::ScopedFakeTestPartResultReporter {
public:
    explicit EchoingReporter(::testing::TestPartResultArray* results)
        : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, results)
    {
    }

    void ReportTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
            std::fflush(stderr);
        }
        ScopedFakeTestPartResultReporter::ReportTestPartResult(result);
    }
};

class IsolatedChild {
public:
    IsolatedChild() { SetUnhandledExceptionFilter(ReportCrashAndExit); }

    IsolatedChild(const IsolatedChild&) = delete;
    IsolatedChild& operator=(const IsolatedChild&) = delete;

    [[noreturn]] void Exit()
    {
        bool failed = false;
        for (int i = 0; i < results_.size(); ++i)
            failed = failed || results_.GetTestPartResult(i).failed();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(failed ? 1 : 0);
    }

private:
    ::testing::TestPartResultArray results_;
    EchoingReporter reporter_{&results_};
};

// The scratch directory name of a child, chosen by the parent and handed
// down through the environment (the child runs the test body again from
// the start), so that the parent can remove what a crashed child left.
class ChildScratchName {
public:
    explicit ChildScratchName(const std::string& tag)
    {
        char inherited[256] = {};
        const DWORD length = GetEnvironmentVariableA(kVariable, inherited, sizeof inherited);
        if (length > 0 && length < sizeof inherited) {
            name_ = inherited;
            return;
        }
        name_ = ProcessUniqueName(tag);
        parent_ = true;
        SetEnvironmentVariableA(kVariable, name_.c_str());
    }

    ~ChildScratchName()
    {
        if (!parent_)
            return;
        SetEnvironmentVariableA(kVariable, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(ScratchRoot(name_), ignored);
    }

    ChildScratchName(const ChildScratchName&) = delete;
    ChildScratchName& operator=(const ChildScratchName&) = delete;

    const std::string& Get() const { return name_; }

private:
    static constexpr const char* kVariable = "GLOMERA_HOSTILE_SCRATCH";
    std::string name_;
    bool parent_ = false;
};
