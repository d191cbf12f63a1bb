#include "panorama_files.h"

#include <ImfHeader.h>
#include <ImfRgbaFile.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

void WriteExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels)
{
    std::vector<Imf::Rgba> pixels;
    for (const Rgb& t : texels)
        pixels.emplace_back(t.r, t.g, t.b, 1.0f);
    Imf::RgbaOutputFile file(path.c_str(), width, height, Imf::WRITE_RGB);
    file.setFrameBuffer(pixels.data(), 1, static_cast<size_t>(width));
    file.writePixels(height);
}

void WriteHdr(const std::string& path, int width, int height, const std::vector<Rgb>& texels)
{
    stbi_write_hdr(path.c_str(), width, height, 3, &texels[0].r);
}

void WriteExrHeaderOnly(const std::string& path, int width, int height)
{
    Imf::RgbaOutputFile file(path.c_str(), Imf::Header(width, height), Imf::WRITE_RGB);
}
