// The gradient background: a screen-space quad over the drawing area, top
// colour along the top edge, bottom colour along the bottom edge.
#pragma once

#include <cstdint>

struct ModuleState;

// Fills backgroundVertices from the drawing area's size given to Create,
// shifted by -0.5 pixel so that texel centres fall on pixel centres.
void BuildBackground(ModuleState& module, uint32_t topColour, uint32_t bottomColour);

// Draws the quad untextured, with depth buffering off for its draw only.
void DrawBackground(ModuleState& module);
