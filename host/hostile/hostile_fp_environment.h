// HostileFpEnvironment: what a careless host leaves behind for one call into
// the module: x87 and SSE traps enabled for invalid operations, division by
// zero and overflow. A module that does not guard its arithmetic crashes
// under it; one that does must restore exactly this on return.
#pragma once

#include <cstdint>

class HostileFpEnvironment {
public:
    explicit HostileFpEnvironment(bool active);
    ~HostileFpEnvironment();
    HostileFpEnvironment(const HostileFpEnvironment&) = delete;
    HostileFpEnvironment& operator=(const HostileFpEnvironment&) = delete;

    // Gives the host's own control words back. Returns false when the
    // module did not hand back the ones it was called with.
    bool Restore();

private:
    bool active_;
    uint16_t x87Control_ = 0;
    uint32_t mxcsr_ = 0;
    uint16_t hostileX87_ = 0;
    uint32_t hostileMxcsr_ = 0;
};
