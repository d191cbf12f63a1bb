// A module whose RenderFrame writes to an address in the never-mapped
// first page, for the host's test of a crash inside the module.
#include <cstdint>

#include "addon/host_abi.h"

namespace {

// Read at run time, so that the compiler sees neither a null pointer, which
// it may assume is never written, nor a constant address.
volatile uintptr_t gUnmappedAddress = 16;

void Nothing(void) {}

void Crash(void)
{
    *reinterpret_cast<volatile int*>(gUnmappedAddress) = 1;
}

}  // namespace

extern "C" {
void get_addon(SaverCallbacks* callbacks)
{
    callbacks->Activate = Nothing;
    callbacks->RenderFrame = Crash;
    callbacks->QueryInfo = Nothing;
}

int32_t Create(void*, SaverProps*)
{
    return kStatusOk;
}
}
