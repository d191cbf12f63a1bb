// Textures from the author's own folder: with --preset-file, the textures
// folder beside its presets folder (or --textures DIR) comes before the
// add-on's, so that a texture the preset names is used, and watched,
// without laying out the add-on again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_process.h"
#include "tests/hostile/generated_cube_maps.h"

namespace {

// A preset naming one texture of the author's and one the add-on ships.
std::string PresetNaming(const char* texture)
{
    return std::string("<screensaver><cubemap>") + texture +
           "</cubemap><diffusecubemap>cube.dds</diffusecubemap></screensaver>\n";
}

// The textures the run reported missing, by the name the module opened.
std::vector<std::string> MissingTextures(const HostResult& r)
{
    std::vector<std::string> missing;
    for (const std::string& line : LinesStartingWith(r.output, "glomera-host: watch: "))
        if (line.find(" is missing: the module draws that map white") != std::string::npos)
            missing.push_back(line);
    return missing;
}

}  // namespace

TEST(HostTextures, APresetFilesTexturesComeFromTheFolderBesideItsPresetsFirst)
{
    ScratchDir root;
    MakeDirs(root.Path() + "/presets");
    MakeDirs(root.Path() + "/textures");
    const std::string preset = root.Path() + "/presets/Darkroom.xml";
    ASSERT_TRUE(WriteWholeFile(preset, PresetNaming("mine.dds")));
    const std::vector<std::string> args = {"--preset-file", preset, "--size", "160x120", "--frames", "2"};

    // Not there yet: the author's folder is where the module is told it is
    // missing, and so where --watch waits for it.
    HostResult r = RunHost(args);
    ASSERT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "textures: ").size(), 1u) << r.output;
    std::vector<std::string> missing = MissingTextures(r);
    ASSERT_EQ(missing.size(), 1u) << r.output;
    EXPECT_NE(missing[0].find("\\textures/mine.dds is missing"), std::string::npos) << missing[0];

    // Added without a build: found there; the add-on's own cube.dds still loads.
    ASSERT_TRUE(WriteWholeFile(root.Path() + "/textures/mine.dds", CubeMapBytes({"argb", 0, 16, 1})));
    r = RunHost(args);
    ASSERT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_TRUE(MissingTextures(r).empty()) << r.output;
}

TEST(HostTextures, TheTexturesOptionNamesTheFolder)
{
    ScratchDir root;
    MakeDirs(root.Path() + "/mine");
    const std::string preset = root.Path() + "/Look.xml";
    ASSERT_TRUE(WriteWholeFile(root.Path() + "/mine/sky.dds", CubeMapBytes({"argb", 0, 16, 1})));

    ASSERT_TRUE(WriteWholeFile(preset, PresetNaming("sky.dds")));
    HostResult r =
        RunHost({"--preset-file", preset, "--textures", root.Path() + "/mine", "--size", "160x120", "--frames", "1"});
    ASSERT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_TRUE(MissingTextures(r).empty()) << r.output;

    r = RunHost({"--preset-file", preset, "--textures", root.Path() + "/none", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1u) << r.output;
    EXPECT_EQ(LinesStartingWith(r.output, "glomera-host: error: --textures ").size(), 1u) << r.output;
}
