#include "tools/cubemaps/tone_curve.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullWhite = 16.0f;  // the brightest channel at which a texel is white

// Rises towards 2.51 / 2.43, above white. Beyond about 1e19 both products
// overflow and the quotient is inf / inf; there the curve is at its limit.
float Filmic(float x)
{
    const float shown = x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f);
    return std::isfinite(shown) ? shown : 2.51f / 2.43f;
}

uint32_t Encoded(float shown, float ceiling)
{
    const float linear = std::min(1.0f, std::max(0.0f, shown)) * ceiling;
    const float encoded = linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<uint32_t>(encoded * 255.0f + 0.5f);
}

}  // namespace

uint32_t ToneMappedTexel(Rgb radiance, float exposure, float ceiling)
{
    const Rgb scaled = radiance * std::exp2(exposure);
    const float brightest = std::max({scaled.r, scaled.g, scaled.b});
    const float towardsWhite = std::min(1.0f, std::max(0.0f, (brightest - 1.0f) / (kFullWhite - 1.0f)));
    const Rgb shown = Mix({Filmic(scaled.r), Filmic(scaled.g), Filmic(scaled.b)}, {1.0f, 1.0f, 1.0f}, towardsWhite);
    return 0xFF000000u | Encoded(shown.r, ceiling) << 16 | Encoded(shown.g, ceiling) << 8 | Encoded(shown.b, ceiling);
}
