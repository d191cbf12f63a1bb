#include "addon/entry_guard.h"
#include "addon/exports.h"
#include "addon/module_state.h"

bool HasSettings(void)
{
    return true;
}

uint32_t GetSettings(HostSetting*** out)
{
    return GuardedEntry(0u, [&] {
        *out = nullptr;
        return 0u;
    });
}

void FreeSettings(void)
{
}

int32_t SetSetting(const char*, const void*)
{
    return kStatusFailure;
}
