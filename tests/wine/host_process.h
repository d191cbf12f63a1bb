// Helpers for the tests that run glomera-host.exe: start it with arguments,
// collect its exit status and everything it printed, and make scratch
// directories for the add-on and the special:// roots.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "test_paths.h"

struct HostResult {
    DWORD exitCode = 0;
    DWORD crashCode = 0;  // an exception that nothing in the host handled
    std::string output;   // stdout and stderr together
    bool finished = false;
};

inline std::string HostExe()
{
    return BinDir() + "/glomera-host.exe";
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

inline bool WriteWholeFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Creates `dir` and its missing parents.
inline void MakeDirs(const std::string& dir)
{
    const size_t cut = dir.find_last_of("/\\");
    if (cut != std::string::npos && cut > 2)
        MakeDirs(dir.substr(0, cut));
    CreateDirectoryA(dir.c_str(), nullptr);
}

inline void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "/*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = dir + "/" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(dir.c_str());
}

// A fresh directory under the temp folder, removed again with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static unsigned counter = 0;
        path_ = std::string(base) + "glomera-host-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        RemoveTree(path_);
        MakeDirs(path_);
    }
    ~ScratchDir() { RemoveTree(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string Quoted(const std::string& arg)
{
    return "\"" + arg + "\"";
}

// Waits for the host as its debugger: an exception that nothing in the host
// handles ends it at once with its code recorded, where Wine would otherwise
// start a debugger and wait. Past the guard time the host is ended and
// `finished` stays false.
inline void SuperviseHost(HANDLE process, DWORD guardMs, HostResult& result)
{
    const ULONGLONG deadline = GetTickCount64() + guardMs;
    bool terminated = false;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        DEBUG_EVENT event = {};
        if (!WaitForDebugEvent(&event, now < deadline ? static_cast<DWORD>(deadline - now) : 0)) {
            if (!terminated)
                TerminateProcess(process, 99);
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
                TerminateProcess(process, result.crashCode);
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

// How a test runs the host: supervised as its debugger (the default), or
// as a user would start it, so that the host's own crash handling is seen;
// and something to do while it runs, on a thread of its own, given the path
// of the file that collects the host's output so far and the host's
// process id.
struct HostLaunch {
    std::string exe;  // empty: glomera-host.exe
    DWORD guardMs = 180000;
    bool supervised = true;
    std::function<void(const std::string& outputPath, DWORD processId)> whileRunning;
};

// Waits for an unsupervised host; past the guard time it is ended and
// `finished` stays false.
inline void WaitForHost(HANDLE process, DWORD guardMs, HostResult& result)
{
    if (WaitForSingleObject(process, guardMs) != WAIT_OBJECT_0) {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, INFINITE);
        return;
    }
    GetExitCodeProcess(process, &result.exitCode);
    result.finished = true;
}

struct HostLaunchHelper {
    const HostLaunch* launch;
    std::string outputPath;
    DWORD processId;
};

inline DWORD WINAPI RunLaunchHelper(void* data)
{
    const HostLaunchHelper& helper = *static_cast<HostLaunchHelper*>(data);
    helper.launch->whileRunning(helper.outputPath, helper.processId);
    return 0;
}

// Runs the host with `args` (each quoted), its output going to a file so
// that a host that hangs cannot block the test.
inline HostResult RunHost(const std::vector<std::string>& args, const HostLaunch& launch)
{
    HostResult result;
    ScratchDir outputDir;
    const std::string outputPath = outputDir.Path() + "/output.txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return result;

    std::string commandLine = Quoted(launch.exe.empty() ? HostExe() : launch.exe);
    for (const std::string& arg : args)
        commandLine += " " + Quoted(arg);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE,
                        launch.supervised ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(output);
        result.output = "CreateProcess failed for " + commandLine;
        return result;
    }
    CloseHandle(output);

    HostLaunchHelper helper = {&launch, outputPath, process.dwProcessId};
    HANDLE thread = launch.whileRunning ? CreateThread(nullptr, 0, RunLaunchHelper, &helper, 0, nullptr) : nullptr;
    if (launch.supervised)
        SuperviseHost(process.hProcess, launch.guardMs, result);
    else
        WaitForHost(process.hProcess, launch.guardMs, result);
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.output = ReadWholeFile(outputPath);
    return result;
}

inline HostResult RunHost(const std::vector<std::string>& args, DWORD guardMs = 180000)
{
    HostLaunch launch;
    launch.guardMs = guardMs;
    return RunHost(args, launch);
}

// Waits until the host's output so far holds `text`, or `timeoutMs` passes.
inline bool WaitForOutput(const std::string& outputPath, const std::string& text, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (ReadWholeFile(outputPath).find(text) == std::string::npos) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
    return true;
}

// The lines of `text` that begin with `prefix`.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The names of the "entry: <index> <name>" lines of --list-presets.
inline std::vector<std::string> ListedPresets(const std::string& output)
{
    std::vector<std::string> names;
    for (const std::string& line : LinesStartingWith(output, "entry: ")) {
        const size_t space = line.find(' ', 7);
        names.push_back(space == std::string::npos ? std::string() : line.substr(space + 1));
    }
    return names;
}

// Waits until the host's output so far holds `count` lines that begin with
// `prefix`, or `timeoutMs` passes.
inline bool WaitForLines(const std::string& outputPath, const std::string& prefix, size_t count, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (LinesStartingWith(ReadWholeFile(outputPath), prefix).size() < count) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
    return true;
}

struct HostWindowSearch {
    DWORD processId;
    HWND window;
};

inline BOOL CALLBACK FindHostWindow(HWND window, LPARAM data)
{
    HostWindowSearch& search = *reinterpret_cast<HostWindowSearch*>(data);
    DWORD owner = 0;
    char name[32] = {};
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !GetClassNameA(window, name, sizeof name) || std::string(name) != "glomera-host")
        return TRUE;
    search.window = window;
    return FALSE;
}

// Presses a key in the host's window, as a user ends a run: the window of
// process `processId` (other hosts may run beside it), waited for up to
// `timeoutMs`.
inline bool PressKeyInHostWindow(DWORD processId, DWORD timeoutMs)
{
    HostWindowSearch search = {processId, nullptr};
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        EnumWindows(FindHostWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window)
            return PostMessageA(search.window, WM_KEYDOWN, VK_ESCAPE, 1) != FALSE;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
}
