#include "render/pack_colour.h"

namespace {

uint32_t PackChannel(float channel)
{
    if (channel >= 1.0f)
        return 255;
    // Also catches NaN, whose conversion to an integer would be undefined.
    if (!(channel > 0.0f))
        return 0;
    return static_cast<uint32_t>(channel * 255.0f + 0.5f);
}

}  // namespace

uint32_t PackColour(const ColourF& colour)
{
    return PackChannel(colour.a) << 24 | PackChannel(colour.r) << 16 | PackChannel(colour.g) << 8 |
           PackChannel(colour.b);
}
