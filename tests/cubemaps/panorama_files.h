// Panorama files written with the formats' own libraries, for the tests.
#pragma once

#include <string>
#include <vector>

#include "tools/cubemaps/colour.h"

void WriteExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels);
void WriteHdr(const std::string& path, int width, int height, const std::vector<Rgb>& texels);

// An OpenEXR header that claims width x height, without the pixels.
void WriteExrHeaderOnly(const std::string& path, int width, int height);

// An OpenEXR file of 32-bit float channels with these names, every texel of
// a channel holding its value; or a file of two named parts of 4 x 2 texels.
struct ExrChannel {
    std::string name;
    float value;
};
void WriteExrChannels(const std::string& path, int width, int height, const std::vector<ExrChannel>& channels);
void WriteTwoPartExr(const std::string& path, const std::string& firstPart, const std::vector<ExrChannel>& first,
                     const std::string& secondPart, const std::vector<ExrChannel>& second);

// A luminance-chroma OpenEXR file (Y, RY, BY), as the library's RGBA
// interface writes one.
void WriteLumaChromaExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels);
