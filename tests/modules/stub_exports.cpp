// The entry points a test module has no use for, doing nothing: no
// settings, every call a success but SetSetting, which no setting accepts.
// Each test module defines get_addon and Create itself; its .def file,
// made from the host's list of exports, decides which of these it exports.
#include "addon/host_abi.h"

extern "C" {
void Stop(void) {}
void Destroy(void) {}
int32_t GetStatus(void)
{
    return kStatusOk;
}
bool HasSettings(void)
{
    return false;
}
uint32_t GetSettings(HostSetting*** out)
{
    *out = nullptr;
    return 0;
}
void FreeSettings(void) {}
int32_t SetSetting(const char*, const void*)
{
    return kStatusFailure;
}
}
