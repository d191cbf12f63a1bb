// Paces the frames of a run the way a screensaver should run: at the
// display's refresh, presented with D3DPRESENT_INTERVAL_ONE. A display that
// does not throttle presents (Xvfb has no refresh) is noticed in the first
// frames, and from then on the host paces frames itself at the display's
// rate. --fps-limit N paces at N frames per second, --uncapped not at all.
// The decisions only: every time is passed in, so that they can be tried on
// any sequence of presents; host/frames/frame_pacer.h waits on the clock.
#pragma once

#include <cstdint>
#include <string>

#include "host/logic/host_options.h"

struct FramePacer {
    Pacing mode = Pacing::Display;
    double rate = 60.0;      // frames per second the pacing aims at
    bool hostPaces = false;  // the host waits for each frame's slot
    bool settled = false;    // how frames are paced is decided for good
    int64_t period = 0;      // clock ticks per frame (host/logic/clock.h)
    int64_t nextSlot = 0;    // when the next present is due; 0: not yet known
    int64_t lastPresent = 0;
    int presents = 0;
    int windowPresents = 0;  // the spacing of the last few presents, summed
    int64_t windowTicks = 0;
};

// `displayRate` is the adapter's refresh rate (0 when it does not say).
void PlanPacing(FramePacer& pacer, const HostOptions& options, unsigned displayRate);

// Before Present, when the host paces: the first frame, or one that fell a
// whole period behind, starts the schedule again at `now` rather than
// rushing to catch up; returns true then, and the frame goes at once.
bool RestartSchedule(FramePacer& pacer, int64_t now);

// How long, from `now`, until this frame's slot; 0 or less: it is due.
double MsUntilSlot(const FramePacer& pacer, int64_t now);

// After Present, at `now`: learns whether the display throttles.
void NotePresent(FramePacer& pacer, int64_t now);

// Moves the schedule on by `ticks` spent outside the frame (captures), so
// that the frames around them keep their spacing.
void DelaySchedule(FramePacer& pacer, int64_t ticks);

// Whether the frames from the next one on are paced as the label says: at
// once with a limit or uncapped; with the display's pacing, once the first
// window of presents has shown whether the display throttles (and, if it
// does not, the host has taken over).
bool PacingSettled(const FramePacer& pacer);

// "display", "limit:30", "host:60" (the display did not throttle), "uncapped".
std::string PacingLabel(const FramePacer& pacer);
