// The stand-in host over the whole hostile corpus: one host process per
// class of files, cycling through all of them (--runs) with FP exceptions
// unmasked and the device references reported after every run. Each
// process must exit with 0 having run every preset and drawn every frame,
// and no run may keep a device reference.
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "test_paths.h"
#include "tests/hostile/preset_cases.h"
#include "tests/hostile/scratch_addon.h"
#include "tests/hostile/texture_cases.h"

namespace {

constexpr int kFramesPerRun = 2;
constexpr DWORD kHostLimitMs = 300000;  // a hang guard, far beyond a normal run

struct HostRun {
    bool finished = false;
    DWORD exitCode = 0;
    DWORD crashCode = 0;  // the exception that no handler in the host took
    std::string output;   // stdout and stderr
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Waits for the host as its debugger: an exception that nothing in the
// host handles ends it at once with its code recorded, where Wine would
// otherwise start winedbg and wait. Past the limit the host is ended.
void SuperviseHost(const PROCESS_INFORMATION& process, HostRun& result)
{
    const ULONGLONG deadline = GetTickCount64() + kHostLimitMs;
    bool terminated = false;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        DEBUG_EVENT event = {};
        if (!WaitForDebugEvent(&event, now < deadline ? static_cast<DWORD>(deadline - now) : 0)) {
            if (!terminated)
                TerminateProcess(process.hProcess, 1);
            terminated = true;
            if (!WaitForDebugEvent(&event, INFINITE))
                return;
        }
        DWORD continuation = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT: CloseHandle(event.u.CreateProcessInfo.hFile); break;
        case LOAD_DLL_DEBUG_EVENT: CloseHandle(event.u.LoadDll.hFile); break;
        case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.dwFirstChance) {
                // The host's and the module's own handlers go first.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                    continuation = DBG_EXCEPTION_NOT_HANDLED;
            } else {
                result.crashCode = event.u.Exception.ExceptionRecord.ExceptionCode;
                TerminateProcess(process.hProcess, result.crashCode);
            }
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            result.finished = !terminated;
            result.exitCode = event.u.ExitProcess.dwExitCode;
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return;
        default: break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continuation);
    }
}

// Runs the host on the add-on, its output into a file beside it.
HostRun RunHost(const ScratchAddon& addon, int runs)
{
    HostRun result;
    const std::string outputPath = (std::filesystem::path(addon.Path()) / "host-output.txt").string();
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return result;

    std::string command = Quoted(BinDir() + "/glomera-host.exe") + " --addon " + Quoted(addon.Path()) +
                          " --size 160x120 --frames " + std::to_string(kFramesPerRun) + " --runs " +
                          std::to_string(runs) + " --unmask-fp --report-resources";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, DEBUG_ONLY_THIS_PROCESS,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (!started)
        return result;
    SuperviseHost(process, result);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.output = ReadWholeFile(outputPath);
    return result;
}

std::string Stem(const std::string& file) { return file.substr(0, file.size() - 4); }

// No crash, exit 0, every preset run once, every frame drawn, nothing kept.
void ExpectCompleteRuns(const HostRun& run, const std::set<std::string>& presets)
{
    ASSERT_TRUE(run.crashCode == 0) << "the host crashed with exception 0x" << std::hex << run.crashCode << "\n"
                                    << run.output;
    ASSERT_TRUE(run.finished) << "the host still ran after " << kHostLimitMs / 1000 << " s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;

    std::set<std::string> ran;
    const std::regex runLine(R"(run: index=\d+ preset=(\S*))");
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), runLine), end; it != end; ++it)
        ran.insert((*it)[1]);
    EXPECT_EQ(ran, presets) << run.output;

    const std::string frames = "frames: count=" + std::to_string(kFramesPerRun * presets.size()) + " ";
    EXPECT_NE(run.output.find(frames), std::string::npos) << "expected " << frames << "\n" << run.output;

    const std::regex runReport(R"(resources: phase=run-\d+ .* module_refs=(-?\d+))");
    int reports = 0;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), runReport), end; it != end; ++it) {
        ++reports;
        EXPECT_EQ((*it)[1], "0") << it->str();
    }
    EXPECT_EQ(reports, static_cast<int>(presets.size())) << run.output;
}

std::vector<PresetClass> AllPresetClasses()
{
    std::vector<PresetClass> classes;
    for (const PresetCase& c : PresetCases())
        if (classes.empty() || classes.back() != c.kind)
            classes.push_back(c.kind);
    return classes;
}

class HostileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        addon_.PutFile("glomera.dll", ReadWholeFile(AddonDir() + "/glomera.dll"));
        CopyDefaultTextures(addon_, SourceDir());
    }

    ScratchAddon addon_{ProcessUniqueName("hostile-host")};
};

}  // namespace

TEST_F(HostileHost, RunsEveryPresetOfEachClassToTheEnd)
{
    for (const PresetClass kind : AllPresetClasses()) {
        addon_.ClearPresets();
        std::set<std::string> presets;
        for (const PresetCase& c : PresetCasesOf(kind)) {
            AddPreset(addon_, c, SourceDir() + "/tests/hostile/presets");
            presets.insert(Stem(c.file));
        }
        SCOPED_TRACE("presets from " + *presets.begin() + " on");
        ExpectCompleteRuns(RunHost(addon_, static_cast<int>(presets.size())), presets);
    }
}

TEST_F(HostileHost, RunsOnEveryBrokenCubeMap)
{
    addon_.ClearPresets();
    std::set<std::string> presets;
    for (const TextureCase& c : TextureCases()) {
        InstallTexture(addon_, c, SourceDir() + "/tests/hostile/textures");
        const std::string preset = "texture_" + Stem(c.file);
        addon_.AddPreset(preset + ".xml", PresetNamingTexture(c.file));
        presets.insert(preset);
    }
    ExpectCompleteRuns(RunHost(addon_, static_cast<int>(presets.size())), presets);
}
