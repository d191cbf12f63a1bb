// The two file formats behind LoadPanorama, each with the library made for
// it, decoding a file already read whole. Both check the size against
// AcceptablePanoramaSize before decoding.
#pragma once

#include <string>

#include "tools/cubemaps/panorama.h"

bool AcceptablePanoramaSize(long long width, long long height, std::string& error);

// Fill width, height and texels (unvalidated values) from bytes, the whole
// of the file path, or fail with error.
bool ReadOpenExrPanorama(const std::string& path, const std::string& bytes, Panorama& panorama, std::string& error);
bool ReadRadiancePanorama(const std::string& path, const std::string& bytes, Panorama& panorama, std::string& error);
