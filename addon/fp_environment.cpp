#include "addon/fp_environment.h"

#if !defined(__i386__) && !defined(__x86_64__)
#error "ModuleFpEnvironment is written for x86 targets"
#endif

namespace {
constexpr uint16_t kX87Masked53Bit = 0x027F;    // all masked, double precision, nearest
constexpr uint32_t kSseMaskedNearest = 0x1F80;  // all masked, nearest, no FTZ/DAZ
}  // namespace

ModuleFpEnvironment::ModuleFpEnvironment()
{
    // FNSTENV also masks every x87 exception, so nothing can fire in between.
    __asm__ __volatile__("fnstenv %0" : "=m"(x87Environment_));
    __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr_));
    const uint16_t control = kX87Masked53Bit;
    const uint32_t sse = kSseMaskedNearest;
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(control));
    __asm__ __volatile__("ldmxcsr %0" : : "m"(sse));
}

ModuleFpEnvironment::~ModuleFpEnvironment()
{
    // Drop the flags our own arithmetic raised, then give back the host's
    // control words and flags exactly as they were.
    __asm__ __volatile__("fnclex\n\tfldenv %0" : : "m"(x87Environment_));
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr_));
}
