// OpenEXR panoramas through the library's RGBA interface: any channel
// layout it can present as R, G, B (luminance-only files come out grey).
#include <ImfArray.h>
#include <ImfRgbaFile.h>

#include <exception>

#include "tools/cubemaps/panorama_readers.h"

namespace {

// The library's messages may span lines; the tool reports one.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

bool ReadOpenExrPanorama(const std::string& path, Panorama& panorama, std::string& error)
{
    try {
        Imf::RgbaInputFile file(path.c_str());
        const Imath::Box2i window = file.dataWindow();
        const long long width = static_cast<long long>(window.max.x) - window.min.x + 1;
        const long long height = static_cast<long long>(window.max.y) - window.min.y + 1;
        if (!AcceptablePanoramaSize(width, height, error))
            return false;

        Imf::Array2D<Imf::Rgba> pixels(height, width);
        // The frame buffer is addressed in data-window coordinates.
        Imf::Rgba* origin = &pixels[0][0] - window.min.x - static_cast<long long>(window.min.y) * width;
        file.setFrameBuffer(origin, 1, static_cast<size_t>(width));
        file.readPixels(window.min.y, window.max.y);

        panorama.width = static_cast<int>(width);
        panorama.height = static_cast<int>(height);
        panorama.texels.resize(static_cast<size_t>(width * height));
        for (long long row = 0; row < height; ++row)
            for (long long column = 0; column < width; ++column) {
                const Imf::Rgba& pixel = pixels[row][column];
                panorama.texels[static_cast<size_t>(row * width + column)] = {pixel.r, pixel.g, pixel.b};
            }
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        error = path + ": " + OneLine(failure.what());
        return false;
    }
}
