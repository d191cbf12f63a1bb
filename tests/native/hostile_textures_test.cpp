// The hostile cube-map corpus (tests/hostile) against the check that guards
// the texture loader, in the native build that scripts/test also runs under
// ASan and UBSan: every row's bytes get the row's reason, the file check
// the tools print agrees on every row, and so does preset-lint.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "render/dds_cube_check.h"
#include "render/texture_file_check.h"
#include "tests/hostile/texture_cases.h"
#include "tools/preset_lint/lint_file.h"

namespace {

const std::filesystem::path kCorpusDir = std::filesystem::path(GLOMERA_SOURCE_DIR) / "tests/hostile/textures";

std::string BytesOf(const TextureCase& c)
{
    return c.source == TextureSource::Generated ? CubeMapBytes(c.generated) : ReadWholeFile(kCorpusDir / c.file);
}

}  // namespace

TEST(HostileTextures, TheCheckGivesEachFileItsReason)
{
    for (const TextureCase& c : TextureCases()) {
        if (c.source != TextureSource::Corpus && c.source != TextureSource::Generated)
            continue;  // nothing to read
        SCOPED_TRACE(c.file);
        const std::string bytes = BytesOf(c);
        EXPECT_EQ(CheckDdsCubeMap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), c.expected.verdict);
    }
}

// The file check and the lint read each row from an add-on's textures
// folder, as the module does, and name the row's reason.
TEST(HostileTextures, TheFileCheckAndTheLintNameTheSameReason)
{
    ScratchAddon addon(ProcessUniqueName("hostile-texture-reasons"));
    LintOptions options;
    options.frames = 0;
    for (const TextureCase& c : TextureCases()) {
        SCOPED_TRACE(c.file);
        InstallTexture(addon, c, kCorpusDir.string());
        const TextureFileCheck check = CheckTextureFile((addon.Textures() / c.file).string());
        EXPECT_TRUE(check == c.expected) << TextureFileProblem(check);

        addon.SetOnlyPreset("named.xml", PresetNamingTexture(c.file));
        const FileLint lint = LintPresetFile((addon.Presets() / "named.xml").string(), options);
        int textureWarnings = 0;
        for (const LintMessage& m : lint.report.messages)
            if (m.kind == LintMessage::Warning && m.text.find(c.file) != std::string::npos) {
                ++textureWarnings;
                EXPECT_NE(m.text.find(TextureFileProblem(c.expected)), std::string::npos) << m.text;
            }
        EXPECT_EQ(textureWarnings, c.expected.Loads() ? 0 : 3);  // one for each of the three keys
        addon.RemoveTexture(c.file);
    }
}

TEST(HostileTextures, EveryReasonHasItsOwnWords)
{
    std::set<std::string> texts;
    for (int v = static_cast<int>(DdsCubeVerdict::Loads); v <= static_cast<int>(DdsCubeVerdict::Truncated); ++v)
        texts.insert(DdsCubeVerdictText(static_cast<DdsCubeVerdict>(v)));
    EXPECT_EQ(texts.size(), static_cast<size_t>(DdsCubeVerdict::Truncated) + 1);
    EXPECT_EQ(texts.count(""), 1u);  // Loads alone
}
