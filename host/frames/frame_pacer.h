// The pacing of host/logic/pacing.h on the real clock: the present interval
// the device is created with, and the wait for each frame's slot.
#pragma once

#include "host/logic/host_options.h"
#include "host/logic/pacing.h"

// Plans the pacing and asks for the system timer's finest granularity,
// which Sleep's depends on, until EndPacing (which takes a pacer never
// started as well).
void StartPacing(FramePacer& pacer, const HostOptions& options, unsigned displayRate);
void EndPacing(FramePacer& pacer);

unsigned PresentInterval(const HostOptions& options);

// Before Present: waits until this frame's slot when the host paces.
void WaitForSlot(FramePacer& pacer);
