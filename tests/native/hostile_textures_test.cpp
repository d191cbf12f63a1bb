// The hostile cube-map corpus (tests/hostile) against the check that guards
// the texture loader, in the native build that scripts/test also runs under
// ASan and UBSan: exactly the rows that load on the device pass it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "render/dds_cube_check.h"
#include "tests/hostile/texture_cases.h"

namespace {

const std::filesystem::path kCorpusDir = std::filesystem::path(GLOMERA_SOURCE_DIR) / "tests/hostile/textures";

std::string BytesOf(const TextureCase& c)
{
    return c.source == TextureSource::Generated ? CubeMapBytes(c.generated) : ReadWholeFile(kCorpusDir / c.file);
}

}  // namespace

TEST(HostileTextures, TheCheckPassesExactlyTheFilesThatLoad)
{
    for (const TextureCase& c : TextureCases()) {
        if (c.source != TextureSource::Corpus && c.source != TextureSource::Generated)
            continue;  // nothing to read
        SCOPED_TRACE(c.file);
        const std::string bytes = BytesOf(c);
        EXPECT_EQ(IsCompleteDdsCubeMap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), c.loads);
    }
}
