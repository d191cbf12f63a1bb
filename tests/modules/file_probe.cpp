// A module that, in Create, opens and searches a fixed set of names through
// the C runtime and prints what it saw, so that the host's tests see its
// file layer at work on a real DLL's imports.
#include <io.h>

#include <cstdio>
#include <string>

#include "addon/host_abi.h"

namespace {

void ProbeOpen(const char* name)
{
    FILE* file = std::fopen(name, "rb");
    std::printf("probe: open %s %s\n", name, file ? "found" : "missing");
    if (file)
        std::fclose(file);
}

void ProbeSearch(const char* pattern)
{
    _finddata64i32_t match;
    const intptr_t handle = _findfirst64i32(pattern, &match);
    std::string names;
    if (handle != -1) {
        do
            names += std::string(" ") + match.name;
        while (_findnext64i32(handle, &match) == 0);
        _findclose(handle);
    }
    std::printf("probe: search %s%s\n", pattern, handle == -1 ? " none" : names.c_str());
}

void Nothing(void) {}

}  // namespace

extern "C" {
void get_addon(SaverCallbacks* callbacks)
{
    callbacks->Activate = Nothing;
    callbacks->RenderFrame = Nothing;
    callbacks->QueryInfo = Nothing;
}

int32_t Create(void*, SaverProps*)
{
    ProbeOpen("special://home/inside.txt");
    ProbeOpen("special://vumo/inside.txt");
    ProbeOpen("special://home/../outside.txt");
    ProbeOpen("special://home/sub/../../outside.txt");
    ProbeSearch("special://home/list/*.txt");
    ProbeSearch("special://vumo/../*.txt");
    std::fflush(stdout);
    return kStatusOk;
}
}
