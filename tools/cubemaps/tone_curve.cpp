#include "tools/cubemaps/tone_curve.h"

#include <algorithm>
#include <cmath>

namespace {

float Filmic(float x)
{
    return x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f);
}

float SrgbEncoded(float linear)
{
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

uint32_t Channel(float radiance, float scale)
{
    const float shown = std::min(1.0f, std::max(0.0f, Filmic(radiance * scale)));
    return static_cast<uint32_t>(SrgbEncoded(shown) * 255.0f + 0.5f);
}

}  // namespace

uint32_t ToneMappedTexel(Rgb radiance, float exposure)
{
    const float scale = std::exp2(exposure);
    return 0xFF000000u | Channel(radiance.r, scale) << 16 | Channel(radiance.g, scale) << 8 |
           Channel(radiance.b, scale);
}
