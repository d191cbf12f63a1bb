/*
 * Renders the procedural cube maps texel by texel from a SkyScene and converts between map kinds
 * and their names. RenderMap turns each texel of the six faces into a direction, asks Texel for
 * the colour seen there and packs it into 32 bits. A diffuse map first needs SampleBackdrop, whose
 * weighted samples are then read, unchanged, by Irradiance for each texel.
 */
#include "tools/cubemaps/map_kinds.h"

#include <algorithm>
#include <cmath>

#include "tools/cubemaps/cube_faces.h"
#include "tools/cubemaps/parallel_rows.h"

namespace {

// The resolution at which the backdrop is sampled for the diffuse blur: the
// lobe is wide, so a coarse sphere is enough.
constexpr int kBlurSampleEdge = 24;

struct DirectionalSample {
    Vec3 direction;
    Rgb radiance;  // already weighted by the sample's solid angle
};

// Clamps to 0-1 and rounds to the nearest byte, with alpha full: 0.5 becomes 127.5 + 0.5 = 128.
// Values are stored as they are, with no tone curve or sRGB encoding.
uint32_t PackTexel(Rgb colour)
{
    const auto channel = [](float value) {
        const float clamped = std::min(1.0f, std::max(0.0f, value));
        return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
    };
    return 0xFF000000u | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

std::vector<DirectionalSample> SampleBackdrop(const SkyScene& scene)
{
    std::vector<DirectionalSample> samples;
    for (int face = 0; face < kCubeFaceCount; ++face)
        for (int row = 0; row < kBlurSampleEdge; ++row)
            for (int column = 0; column < kBlurSampleEdge; ++column) {
                const Vec3 direction = TexelDirection(face, column, row, kBlurSampleEdge);
                // Texels near a face's corners cover less of the sphere than those at its centre;
                // without this weight the corners would count too much.
                const float weight = TexelSolidAngle(column, row, kBlurSampleEdge);
                samples.push_back({direction, Backdrop(scene, direction) * weight});
            }
    return samples;
}

// Cosine-weighted average of the surroundings about normal; the lights,
// too small to be sampled, come in as a wide soft lobe of their own.
Rgb Irradiance(const SkyScene& scene, const std::vector<DirectionalSample>& samples, const Vec3& normal)
{
    Rgb sum{0.0f, 0.0f, 0.0f};
    for (const DirectionalSample& sample : samples) {
        const Vec3& d = sample.direction;
        const float facing = normal.x * d.x + normal.y * d.y + normal.z * d.z;
        // Samples behind the surface have a negative cosine and would subtract light.
        if (facing > 0.0f)
            sum = sum + sample.radiance * facing;
    }
    // The cosine integrates to pi over a hemisphere, so this factor brings a uniform backdrop back
    // to about its own colour.
    const float kInversePi = 0.31830988f;
    return sum * kInversePi + LightGlow(scene, normal, 2.0f, 0.0f) * 0.25f;
}

// samples is read for the diffuse kind alone and may be empty for the others.
Rgb Texel(MapKind kind, const SkyScene& scene, const std::vector<DirectionalSample>& samples, const Vec3& direction)
{
    switch (kind) {
    case MapKind::environment: return Backdrop(scene, direction) + LightGlow(scene, direction, 400.0f, 6.0f);
    case MapKind::diffuse: return Irradiance(scene, samples, direction);
    case MapKind::specular:
    default: return Backdrop(scene, direction) * 0.06f + LightGlow(scene, direction, 160.0f, 6.0f);
    }
}

}  // namespace

// An unknown name leaves kind untouched.
bool FindMapKind(const std::string& name, MapKind& kind)
{
    if (name == "environment")
        kind = MapKind::environment;
    else if (name == "diffuse")
        kind = MapKind::diffuse;
    else if (name == "specular")
        kind = MapKind::specular;
    else
        return false;
    return true;
}

const char* MapKindName(MapKind kind)
{
    switch (kind) {
    case MapKind::environment: return "environment";
    case MapKind::diffuse: return "diffuse";
    case MapKind::specular:
    default: return "specular";
    }
}

std::vector<uint32_t> RenderMap(MapKind kind, const SkyScene& scene, int edge)
{
    // Sampled once for the whole map, 6 x 24 x 24 = 3456 samples, and skipped for kinds that do
    // not blur.
    const std::vector<DirectionalSample> samples =
        kind == MapKind::diffuse ? SampleBackdrop(scene) : std::vector<DirectionalSample>();
    std::vector<uint32_t> texels(static_cast<size_t>(kCubeFaceCount) * edge * edge);
    ForEachRow(
        kCubeFaceCount * edge,
        [&](int faceRow) {
            // Rows are numbered through all six faces: with an edge of 128, row 130 is row 2 of
            // face 1. Each call writes only its own stretch of texels, so rows do not depend on
            // one another.
            const int face = faceRow / edge;
            const int row = faceRow % edge;
            uint32_t* out = &texels[static_cast<size_t>(faceRow) * edge];
            for (int column = 0; column < edge; ++column)
                out[column] = PackTexel(Texel(kind, scene, samples, TexelDirection(face, column, row, edge)));
        },
        std::string(MapKindName(kind)) + " " + std::to_string(edge));
    return texels;
}
