/*
 * Reads a file under the cube map's byte bound, judges its bytes and turns the result into words,
 * a problem with the file itself taking precedence over the verdict.
 */
#include "render/texture_file_check.h"

#include <cstdint>

TextureFileCheck CheckTextureFile(const std::string& path)
{
    const WholeFile file = ReadWholeFile(path, kMaxDdsCubeFileBytes);
    // Size is one of the cube-map rules, so its wording comes from DdsCubeVerdictText.
    if (file.status == WholeFileStatus::TooLarge)
        return {WholeFileStatus::Ok, DdsCubeVerdict::FileOverBound};
    if (file.status != WholeFileStatus::Ok)
        return {file.status, DdsCubeVerdict::Loads};
    return {WholeFileStatus::Ok,
            CheckDdsCubeMap(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size())};
}

std::string TextureFileProblem(const TextureFileCheck& check)
{
    if (check.file != WholeFileStatus::Ok) {
        WholeFile file;
        file.status = check.file;
        return WholeFileProblem(file, kMaxDdsCubeFileBytes);
    }
    return DdsCubeVerdictText(check.verdict);
}
