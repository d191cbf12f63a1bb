/*
 * Works out the host's default directories from the running executable's path and the APPDATA
 * variable. The add-on default is made absolute, while the home default is handed on as the
 * environment gives it.
 */
#include "host/files/host_paths.h"

#include <windows.h>

#include <cstdlib>

std::string HostExeDir()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A return of MAX_PATH means the path was cut short; the string then stays empty and the
    // folder becomes ".".
    std::string exe(path, length < MAX_PATH ? length : 0);
    const size_t cut = exe.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : exe.substr(0, cut);
}

std::string AbsoluteDir(const std::string& dir)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(dir.c_str(), MAX_PATH, full, nullptr);
    // A length of MAX_PATH or more is the size needed, not a result, so `dir` is kept as given.
    std::string result = length > 0 && length < MAX_PATH ? std::string(full, length) : dir;
    // A drive root keeps its separator: "C:\" is a directory, "C:" is not.
    while (result.size() > 3 && (result.back() == '/' || result.back() == '\\'))
        result.pop_back();
    return result;
}

std::string DefaultAddonDir()
{
    return AbsoluteDir(HostExeDir() + "/../addon/screensaver.glomera");
}

std::string DefaultHomeDir()
{
    const char* appData = std::getenv("APPDATA");
    return appData && *appData ? std::string(appData) + "/vumo" : std::string();
}
