// A module that exports only three of the nine entry points, for the
// host's test of a DLL that lacks exports.
#include "addon/host_abi.h"

extern "C" {
void get_addon(SaverCallbacks*) {}
int32_t Create(void*, SaverProps*)
{
    return kStatusOk;
}
}
