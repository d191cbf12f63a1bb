// ModuleFpEnvironment: the floating-point environment the module computes
// in, for the lifetime of one call from the host.
//
// The engine relies on IEEE defaults: division by zero gives infinities and
// invalid operations give NaN, without a trap. A host may have unmasked
// exceptions, and a Direct3D 9 device created without FPU_PRESERVE leaves
// the x87 unit at 24-bit precision, which would degrade the double-precision
// sine of the animation. So every entry point saves the host's x87 and SSE
// environments, computes with all exceptions masked, round-to-nearest and
// 53-bit x87 precision, and restores the host's environment, flags included,
// on return.
#pragma once

#include <cstdint>

class ModuleFpEnvironment {
public:
    ModuleFpEnvironment();
    ~ModuleFpEnvironment();
    ModuleFpEnvironment(const ModuleFpEnvironment&) = delete;
    ModuleFpEnvironment& operator=(const ModuleFpEnvironment&) = delete;

private:
    uint8_t x87Environment_[28];  // FNSTENV image, 32-bit protected-mode format
    uint32_t mxcsr_;
};
