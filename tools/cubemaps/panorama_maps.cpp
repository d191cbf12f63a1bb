/*
 * Turns a panorama into tone-mapped cube levels: it is resampled or convolved into a linear image,
 * tinted, and encoded to 8 bits last. The finest image stays in floating point until the mip chain
 * has been taken from it, so coarser levels average light rather than encoded bytes.
 */
#include "tools/cubemaps/panorama_maps.h"

#include "tools/cubemaps/cube_image.h"
#include "tools/cubemaps/lobe_convolution.h"
#include "tools/cubemaps/parallel_rows.h"
#include "tools/cubemaps/tone_curve.h"

namespace {

std::vector<uint32_t> ToneMapped(const CubeImage& cube, const PanoramaMapSettings& settings, const std::string& label)
{
    std::vector<uint32_t> texels(cube.texels.size());
    const size_t edge = static_cast<size_t>(cube.edge);
    // Each call writes only its own run of edge texels, so the threads need no lock: at edge 128,
    // faceRow 130 covers texels 16640 to 16767.
    ForEachRow(
        6 * cube.edge,
        [&](int faceRow) {
            for (size_t i = faceRow * edge; i < (faceRow + 1) * edge; ++i)
                texels[i] = ToneMappedTexel(cube.texels[i], settings.exposure, settings.ceiling);
        },
        label);
    return texels;
}

}  // namespace

CubeLevels MakePanoramaMap(const Panorama& panorama, const PanoramaMapSettings& settings)
{
    const std::string label = std::string(MapKindName(settings.kind)) + " " + std::to_string(settings.edge);
    const PanoramaTurn turn = TurnFor(settings.yaw, settings.pitch);
    CubeImage finest;
    switch (settings.kind) {
    case MapKind::environment: finest = ResamplePanorama(panorama, turn, settings.edge, label); break;
    case MapKind::diffuse: finest = ConvolveLobe(panorama, turn, 1.0f, settings.edge, label); break;
    case MapKind::specular: finest = ConvolveLobe(panorama, turn, settings.shininess, settings.edge, label); break;
    }
    // Tinting before the mip chain lets the coarser levels inherit it.
    if (settings.kind != MapKind::environment)
        for (Rgb& texel : finest.texels)
            texel = {texel.r * settings.tint.r, texel.g * settings.tint.g, texel.b * settings.tint.b};

    CubeLevels map;
    map.edge = settings.edge;
    map.levels.push_back(ToneMapped(finest, settings, label + " to 8 bits"));
    // The count includes the finest level, already pushed above.
    const int levels = settings.mips ? FullMipCount(settings.edge) : 1;
    for (const CubeImage& coarser : ResampleMipChain(finest, levels, label + " mips"))
        map.levels.push_back(
            ToneMapped(coarser, settings, label + " mip " + std::to_string(coarser.edge) + " to 8 bits"));
    return map;
}
