// The Wine prefix the tests run in has the Direct3D settings that
// scripts/setup writes (scripts/wine-direct3d.conf), and Wine's device
// honours the chief of them: with csmt off it draws without a command-stream
// thread.
#include <windows.h>

#include <tlhelp32.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_fixture.h"
#include "test_paths.h"

namespace {

constexpr const char* kDirect3DKey = "Software\\Wine\\Direct3D";
constexpr const char* kFixHint = " (scripts/setup writes the settings of scripts/wine-direct3d.conf)";

struct Setting {
    std::string name;
    std::string value;
};

// Splits each line at its first '=', so csmt=0 gives the name csmt and the value 0, and a value
// may itself hold '='. Blanks are not trimmed and count as part of the name or value. A file that
// cannot be opened gives an empty list, which the test rejects.
std::vector<Setting> ConfiguredSettings()
{
    std::vector<Setting> settings;
    std::ifstream file(SourceDir() + "/scripts/wine-direct3d.conf");
    std::string line;
    while (std::getline(file, line)) {
        // A carriage return left at the end would become part of the value, which would then never
        // equal the registry's.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        settings.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return settings;
}

// Chooses the registry type to look for: digits alone mean a DWORD, while an empty text, -1 or
// 0x10 is looked up as a string.
bool IsWholeNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The value as the registry holds it, in the conf's spelling; empty when
// it is missing.
std::string RegistryValue(const std::string& name, bool dword)
{
    if (dword) {
        DWORD value = 0;
        DWORD size = sizeof value;
        // The type flag makes the call fail on a value stored as another type, so a number written
        // as a string counts as missing.
        if (RegGetValueA(HKEY_CURRENT_USER, kDirect3DKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return "";
        // Plain decimal without leading zeros, so the conf must spell its numbers that way too: 00
        // would not match 0.
        return std::to_string(value);
    }
    // Room for 255 characters and the terminator; a longer string makes the call fail and reads as
    // missing.
    char value[256] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kDirect3DKey, name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return "";
    return value;
}

using GetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PWSTR*);

// The descriptions of this process's threads that have one.
std::vector<std::wstring> ThreadDescriptions()
{
    // Looked up at run time, so the test program still loads where the function is not exported;
    // the list is then empty.
    const auto describe = reinterpret_cast<GetThreadDescriptionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernelbase.dll"), "GetThreadDescription")));
    std::vector<std::wstring> names;
    if (!describe)
        return names;
    // A thread snapshot covers the whole system whatever process id is passed, hence the owner
    // check in the loop.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId())
            continue;
        const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        // A thread may have ended since the snapshot was taken.
        if (!thread)
            continue;
        PWSTR name = nullptr;
        if (SUCCEEDED(describe(thread, &name)) && name) {
            if (*name)
                names.emplace_back(name);
            // The description is allocated for the caller, so it is freed even when it is empty.
            LocalFree(name);
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return names;
}

}  // namespace

TEST(PrefixSettings, TheDirect3DSettingsAreInThePrefix)
{
    const std::vector<Setting> settings = ConfiguredSettings();
    ASSERT_FALSE(settings.empty()) << "no settings read from " << SourceDir() << "/scripts/wine-direct3d.conf";
    // EXPECT rather than ASSERT, so one run reports every setting that differs.
    for (const Setting& s : settings)
        EXPECT_EQ(RegistryValue(s.name, IsWholeNumber(s.value)), s.value)
            << "HKCU\\" << kDirect3DKey << "\\" << s.name << kFixHint;
}

using PrefixSettingsOnADevice = RenderTest;

TEST_F(PrefixSettingsOnADevice, TheDeviceDrawsWithoutACommandStreamThread)
{
    StartRun();
    Frame();
    device_->Present(nullptr, nullptr, nullptr, nullptr);
    // Taken after a presented frame and before Stop, while the device is in use.
    const std::vector<std::wstring> names = ThreadDescriptions();
    Stop();
    for (const std::wstring& name : names)
        EXPECT_NE(name, L"wined3d_cs") << "Wine's command-stream thread runs: csmt is not 0" << kFixHint;
}
