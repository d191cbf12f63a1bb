// The gradient background: a screen-space quad over the drawing area, top
// colour along the top edge, bottom colour along the bottom edge.
#pragma once

#include <cstdint>

#include "render/d3d9_forward.h"
#include "render/vertex_formats.h"

// Fills the quad's four strip vertices for a drawing area of width by
// height pixels, shifted by -0.5 pixel so that texel centres fall on pixel
// centres.
void BuildBackground(BackgroundVertex (&vertices)[4], int32_t width, int32_t height, uint32_t topColour,
                     uint32_t bottomColour);

// Draws the quad untextured, with depth buffering off for its draw only.
void DrawBackground(IDirect3DDevice9* device, const BackgroundVertex (&vertices)[4]);
