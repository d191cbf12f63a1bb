// Windows and Direct3D failures in words, for the host's error lines.
#pragma once

#include <windows.h>

#include <string>

// A Windows error code as the system's own text, e.g. "The specified module
// could not be found (error 126)".
std::string WindowsErrorText(DWORD code);

// A Direct3D 9 result as its name, e.g. "D3DERR_NOTAVAILABLE (0x8876086a)",
// or the system's text for the codes that are not Direct3D's own.
std::string DeviceErrorText(HRESULT result);
