// A watchdog over the frame loop. When the display goes away in the middle
// of a run, Wine's X11 driver ends the process from inside Xlib, and that
// exit can deadlock, leaving a host that never ends. A frame that has not
// finished after kFrameStallMs means the host is stuck: the watchdog prints
// one line and ends the process with status 1.
#pragma once

void StartFrameWatchdog();

// Between FrameStarted and FrameEnded the watchdog is armed; outside the
// frame loop (Activate, Stop, loading) it waits.
void FrameStarted();
void FrameEnded();
