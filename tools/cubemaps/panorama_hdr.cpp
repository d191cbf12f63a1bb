// Radiance RGBE panoramas through stb_image, built here with only its HDR
// decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <memory>

#include "tools/cubemaps/panorama_readers.h"

bool ReadRadiancePanorama(const std::string& path, Panorama& panorama, std::string& error)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        error = path + ": not a readable Radiance HDR image (" + stbi_failure_reason() + ")";
        return false;
    }
    if (!AcceptablePanoramaSize(width, height, error))
        return false;
    const std::unique_ptr<float, void (*)(void*)> pixels(stbi_loadf(path.c_str(), &width, &height, &channels, 3),
                                                         stbi_image_free);
    if (!pixels) {
        error = path + ": " + stbi_failure_reason();
        return false;
    }
    panorama.width = width;
    panorama.height = height;
    panorama.texels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < panorama.texels.size(); ++i)
        panorama.texels[i] = {pixels.get()[3 * i], pixels.get()[3 * i + 1], pixels.get()[3 * i + 2]};
    return true;
}
