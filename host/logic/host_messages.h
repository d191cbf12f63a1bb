// How the host reports trouble: one line on stderr and an exit status,
// 2 for a usage error, 1 for anything that went wrong at run time.
#pragma once

#include <windows.h>

#include <string>

constexpr int kExitOk = 0;
constexpr int kExitRuntimeError = 1;
constexpr int kExitUsageError = 2;

// Prints "glomera-host: error: <message>" and returns `status`.
int Fail(int status, const std::string& message);
void Note(const std::string& message);

// A Windows error code as the system's own text, e.g. "The specified module
// could not be found (error 126)".
std::string WindowsErrorText(DWORD code);

// A Direct3D 9 result as its name, e.g. "D3DERR_NOTAVAILABLE (0x8876086a)",
// or the system's text for the codes that are not Direct3D's own.
std::string DeviceErrorText(HRESULT result);
