// Panorama files written with the formats' own libraries, for the tests.
#pragma once

#include <string>
#include <vector>

#include "tools/cubemaps/colour.h"

void WriteExr(const std::string& path, int width, int height, const std::vector<Rgb>& texels);
void WriteHdr(const std::string& path, int width, int height, const std::vector<Rgb>& texels);

// An OpenEXR header that claims width x height, without the pixels.
void WriteExrHeaderOnly(const std::string& path, int width, int height);
