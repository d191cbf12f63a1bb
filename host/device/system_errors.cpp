/*
 * Turns error codes into text that fits inside a sentence, words first and the code in
 * parentheses. Both public functions rely on SystemText and fall back to the bare number when the
 * system has no words; Direct3D results are first looked up in a table of names.
 */
#include "host/device/system_errors.h"

#include <d3d9.h>

#include <cstdio>

namespace {

// The system's text for `code`, without its closing full stop; empty when
// the system has none.
std::string SystemText(DWORD code)
{
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
    // argument, hence the cast of a pointer to a pointer and the LocalFree below. IGNORE_INSERTS
    // leaves placeholders such as %1 alone, since no arguments are passed for them.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer ? std::string(buffer, length) : std::string();
    if (buffer)
        LocalFree(buffer);
    // The system's texts end in a full stop and a line end; this one goes
    // inside a sentence.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

}  // namespace

std::string WindowsErrorText(DWORD code)
{
    const std::string text = SystemText(code);
    // A code without a text comes out as, for example, "error 50000".
    const std::string number = "error " + std::to_string(code);
    return text.empty() ? number : text + " (" + number + ")";
}

std::string DeviceErrorText(HRESULT result)
{
    struct Name {
        HRESULT code;
        const char* name;
    };
    // These names win over the system's text, so E_OUTOFMEMORY is shown by name although Windows
    // also has a message for it.
    static const Name kNames[] = {
        {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
        {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
        {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
        {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
        {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
        {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
        {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
        {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    };
    // Eight hex digits, the prefix and the terminator take 11 characters, so 16 are enough.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
    for (const Name& n : kNames)
        if (n.code == result)
            return std::string(n.name) + " (" + code + ")";
    const std::string text = SystemText(static_cast<DWORD>(result));
    return text.empty() ? std::string(code) : text + " (" + code + ")";
}
