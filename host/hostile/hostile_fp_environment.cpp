/*
 * Saves the x87 and MXCSR control words, unmasks three exceptions for the lifetime of the object,
 * then puts the saved words back. The constructor keeps both what it found and what it set, so
 * that Restore can compare before it undoes. The destructor calls Restore as well, and active_
 * turns a second call into a no-op.
 */
#include "host/hostile/hostile_fp_environment.h"

namespace {
// Exception mask bits: invalid, divide-by-zero, overflow.
constexpr uint16_t kX87Traps = 0x0001 | 0x0004 | 0x0008;
constexpr uint32_t kSseTraps = 0x0080 | 0x0200 | 0x0400;
constexpr uint32_t kSseFlags = 0x003F;
constexpr uint32_t kSseControlBits = ~kSseFlags;

uint16_t ReadX87Control()
{
    uint16_t control;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    return control;
}

uint32_t ReadMxcsr()
{
    uint32_t mxcsr;
    __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
}

void WriteX87Control(uint16_t control)
{
    // Pending flags would trap at the next FP instruction once unmasked.
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(control));
}

void WriteMxcsr(uint32_t mxcsr)
{
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
}
}  // namespace

HostileFpEnvironment::HostileFpEnvironment(bool active) : active_(active)
{
    if (!active_)
        return;
    x87Control_ = ReadX87Control();
    mxcsr_ = ReadMxcsr();
    hostileX87_ = static_cast<uint16_t>(x87Control_ & ~kX87Traps);
    hostileMxcsr_ = (mxcsr_ & ~kSseTraps) & ~kSseFlags;
    WriteX87Control(hostileX87_);
    WriteMxcsr(hostileMxcsr_);
}

bool HostileFpEnvironment::Restore()
{
    if (!active_)
        return true;
    active_ = false;
    // The SSE status flags are left out, since ordinary arithmetic sets them. The comparison has
    // to come before the writes below, which replace the words being compared.
    const bool unchanged =
        ReadX87Control() == hostileX87_ && (ReadMxcsr() & kSseControlBits) == (hostileMxcsr_ & kSseControlBits);
    WriteX87Control(x87Control_);
    WriteMxcsr(mxcsr_);
    return unchanged;
}

HostileFpEnvironment::~HostileFpEnvironment()
{
    Restore();
}
