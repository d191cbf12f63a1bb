// Counts the vertices the module draws, for the --fps overlay. The counter
// puts itself into the device's own method table, the way frame-rate
// overlays do, so that the module keeps the very device it would have been
// given and sees no difference at all; draws are counted only between
// StartCountingDraws and StopCountingDraws.
#pragma once

#include <d3d9.h>

#include <cstdint>

// Patches the draw methods of `device`'s class. Returns false when the
// method table cannot be written.
bool InstallDrawCounter(IDirect3DDevice9* device);

void StartCountingDraws();
// Stops counting and returns the vertices drawn since StartCountingDraws.
uint64_t StopCountingDraws();
