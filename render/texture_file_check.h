// What is wrong with a texture file, for the tools and the host that tell an
// author why a map stays white: the file itself (missing, a folder, not a
// regular file, unreadable), then the module's own cube-map check on its
// bytes. The file is read with a bound, so a giant, a FIFO or a device
// costs nothing.
#pragma once

#include <string>

#include "base/whole_file.h"
#include "render/dds_cube_check.h"

struct TextureFileCheck {
    WholeFileStatus file = WholeFileStatus::Ok;  // never TooLarge: that is the verdict FileOverBound
    DdsCubeVerdict verdict = DdsCubeVerdict::Loads;

    bool Loads() const { return file == WholeFileStatus::Ok && verdict == DdsCubeVerdict::Loads; }
    bool operator==(const TextureFileCheck& other) const { return file == other.file && verdict == other.verdict; }
};

TextureFileCheck CheckTextureFile(const std::string& path);

// The words that follow the file's name in a message ("is missing", "is not
// a DDS file", ...); empty when the file loads.
std::string TextureFileProblem(const TextureFileCheck& check);
