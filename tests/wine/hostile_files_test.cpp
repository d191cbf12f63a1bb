// The hostile corpus (tests/hostile) through the exports on a real device:
// for every broken preset and every broken cube map, Create, Activate, a
// few frames and Stop in a throw-away add-on directory. Each run must end
// normally with the documented outcome, keep every texture path inside the
// add-on's textures directory, hand the device only defined stage
// operations, and give back every device reference.
//
// Each class of files runs in a child process of its own (a death test
// that must exit with 0): a crash or a hang fails that class's test, names
// the file on the child's stderr, and leaves the other classes' runs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "addon/exports.h"
#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "catalogue_files.h"
#include "device_fixture.h"
#include "test_paths.h"
#include "tests/hostile/hang_guard.h"
#include "tests/hostile/isolated_child.h"
#include "tests/hostile/preset_cases.h"
#include "tests/hostile/scratch_addon.h"
#include "tests/hostile/texture_cases.h"

namespace {

constexpr int kFramesPerRun = 3;
constexpr std::chrono::seconds kRunLimit{300};

std::string HostileDir()
{
    return SourceDir() + "/tests/hostile";
}

class HostileFiles : public DeviceTest {
protected:
    void TearDown() override
    {
        Stop();
        DeviceTest::TearDown();
    }

    // The values a preset leaves for the rest of the module's life, and the
    // time, back to how the module is loaded, so that runs do not bleed
    // into each other.
    void ForgetEarlierRuns()
    {
        gModule.scene.globalSpeed = 0.01f;
        gModule.scene.bgTopColour = 0;
        gModule.scene.bgBottomColour = 0;
        gModule.time = 0.0f;
    }

    static void Announce(const char* file)
    {
        std::fprintf(stderr, "hostile file: %s\n", file);
        std::fflush(stderr);
    }

    // Create on the add-on with its one preset; false when that preset did
    // not become the selected one.
    bool CreateOnOnlyPreset(const ScratchAddon& addon)
    {
        addonPath_ = addon.Path();
        props_.addonPath = addonPath_.c_str();
        EXPECT_EQ(Create(nullptr, &props_), kStatusOk);
        EXPECT_EQ(gModule.basePath, addonPath_);
        EXPECT_EQ(gModule.presetSetting.entries.size(), 1u);
        return gModule.blobby && gModule.basePath == addonPath_ && gModule.presetSetting.entries.size() == 1;
    }

    // D3DTOP_DISABLE (1) to D3DTOP_LERP (26) are the operations Direct3D 9
    // defines; Wine indexes tables with the value.
    void ExpectDefinedStageOperation()
    {
        DWORD operation = 0;
        device_->GetTextureStageState(1, D3DTSS_COLOROP, &operation);
        EXPECT_GE(operation, static_cast<DWORD>(D3DTOP_DISABLE)) << "stage 1 colour operation";
        EXPECT_LE(operation, static_cast<DWORD>(D3DTOP_LERP)) << "stage 1 colour operation";
    }

    void ExpectDocumentedRun(ScratchAddon& addon, const PresetCase& c)
    {
        SCOPED_TRACE(c.file);
        Announce(c.file);
        InstallPreset(addon, c, HostileDir() + "/presets");
        ForgetEarlierRuns();
        const ULONG refsBefore = DeviceRefs();
        {
            HangGuard guard(std::string("run of ") + c.file, kRunLimit);
            ASSERT_TRUE(CreateOnOnlyPreset(addon));
            ApplyDefaults(PresetTargetOf(gModule));
            PresetOutcome expected = ReadOutcome(gModule);
            c.expect(expected);
            callbacks_.Activate();
            ExpectSameOutcome(expected, ReadOutcome(gModule));
            for (const std::string* path :
                 {&gModule.scene.cubeMapPath, &gModule.scene.diffuseMapPath, &gModule.scene.specularMapPath})
                EXPECT_TRUE(StaysInsideTextures(gModule, *path)) << *path;
            for (int i = 0; i < kFramesPerRun; ++i)
                Frame();
            ExpectDefinedStageOperation();
            Stop();
        }
        EXPECT_EQ(DeviceRefs(), refsBefore);
    }

    void ExpectDocumentedRuns(PresetClass kind)
    {
        const std::vector<PresetCase> cases = PresetCasesOf(kind);
        ASSERT_FALSE(cases.empty());
        const ChildScratchName scratch("hostile-wine");
        EXPECT_EXIT(
            {
                IsolatedChild child;
                {
                    ScratchAddon addon(scratch.Get());
                    CopyDefaultTextures(addon, SourceDir());
                    for (const PresetCase& c : cases)
                        ExpectDocumentedRun(addon, c);
                }
                child.Exit();
            },
            ::testing::ExitedWithCode(0), "");
    }

    // Every slot names the file; only the sound cube map may fill a handle.
    void ExpectTextureRun(ScratchAddon& addon, const TextureCase& c)
    {
        SCOPED_TRACE(c.file);
        Announce(c.file);
        InstallTexture(addon, c, HostileDir() + "/textures");
        addon.SetOnlyPreset("named_texture.xml", PresetNamingTexture(c.file));
        ForgetEarlierRuns();
        const ULONG refsBefore = DeviceRefs();
        {
            HangGuard guard(std::string("run with ") + c.file, kRunLimit);
            ASSERT_TRUE(CreateOnOnlyPreset(addon));
            callbacks_.Activate();
            EXPECT_EQ(gModule.resources.environmentTexture != nullptr, c.expected.Loads());
            EXPECT_EQ(gModule.resources.diffuseTexture != nullptr, c.expected.Loads());
            EXPECT_EQ(gModule.resources.specularTexture != nullptr, c.expected.Loads());
            for (int i = 0; i < kFramesPerRun; ++i)
                Frame();
            EXPECT_GT(gModule.time, 0.0f);
            EXPECT_GT(gModule.blobby->vertexCount, 0);
            Stop();
        }
        EXPECT_EQ(DeviceRefs(), refsBefore);
    }

    std::string addonPath_;
};

}  // namespace

TEST_F(HostileFiles, FilesWithNothingUsableRunOnTheDefaults)
{
    ExpectDocumentedRuns(PresetClass::NothingUsable);
}

TEST_F(HostileFiles, BrokenStructureRunsOnTheKeysThatCanBeFound)
{
    ExpectDocumentedRuns(PresetClass::BrokenStructure);
}

TEST_F(HostileFiles, NamesBeyond31BytesMatchNothing)
{
    ExpectDocumentedRuns(PresetClass::NameLimits);
}

TEST_F(HostileFiles, TextsBeyond1023BytesCountAsMissing)
{
    ExpectDocumentedRuns(PresetClass::TextLimits);
}

TEST_F(HostileFiles, NonFiniteAndOutOfRangeNumbersDrawWithoutTrapping)
{
    ExpectDocumentedRuns(PresetClass::Numbers);
}

TEST_F(HostileFiles, CountsAreHeldAtTheFieldsLimits)
{
    ExpectDocumentedRuns(PresetClass::Counts);
}

TEST_F(HostileFiles, UndefinedBlendStylesNeverReachTheDevice)
{
    ExpectDocumentedRuns(PresetClass::BlendStyles);
}

TEST_F(HostileFiles, TextureNamesNeverLeaveTheTexturesDirectory)
{
    ExpectDocumentedRuns(PresetClass::TextureNames);
}

TEST_F(HostileFiles, LargeAndDeeplyNestedFilesRun)
{
    ExpectDocumentedRuns(PresetClass::Large);
}

// Through Wine's own directory search, whose "*.xml" also matches the short
// names of Ember.xml~ and the like. Every entry must open the file it names;
// the names with '\\' or '?' cannot be made from Windows and are covered by
// the native run.
TEST_F(HostileFiles, TheCatalogueListsOnlyNamesThatOpenTheirOwnFile)
{
    const ChildScratchName scratch("hostile-wine-catalogue");
    EXPECT_EXIT(
        {
            IsolatedChild child;
            {
                ScratchAddon addon(scratch.Get());
                CopyDefaultTextures(addon, SourceDir());
                addon.ClearPresets();
                bool made = false;
                const std::set<std::string> expected = MakeCatalogueFiles(addon.Presets(), made);
                EXPECT_TRUE(made);
                const std::vector<CatalogueCase>& cases = CatalogueCases();
                addonPath_ = addon.Path();
                props_.addonPath = addonPath_.c_str();
                ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
                const std::vector<std::string> entries = gModule.presetSetting.entries;
                EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected);
                EXPECT_EQ(entries.size(), expected.size());
                for (size_t i = 0; i < cases.size(); ++i) {
                    const auto at =
                        cases[i].entry ? std::find(entries.begin(), entries.end(), cases[i].entry) : entries.end();
                    if (at == entries.end())
                        continue;
                    SCOPED_TRACE(cases[i].file);
                    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
                    const uint32_t index = static_cast<uint32_t>(at - entries.begin());
                    ASSERT_EQ(SetSetting("preset", &index), kStatusOk);
                    callbacks_.Activate();
                    EXPECT_EQ(gModule.scene.fov, CatalogueFov(i));
                    Frame();
                    Stop();
                }
                RemoveCatalogueFiles(addon.Presets());
            }
            child.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HostileFiles, BrokenCubeMapsLeaveTheirHandlesEmptyAndTheRunGoesOn)
{
    const ChildScratchName scratch("hostile-wine-textures");
    EXPECT_EXIT(
        {
            IsolatedChild child;
            {
                ScratchAddon addon(scratch.Get());
                for (const TextureCase& c : TextureCases())
                    ExpectTextureRun(addon, c);
            }
            child.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

// A file added to the texture corpus without a row would never be run.
TEST(HostileTextureCorpus, EveryTextureFileHasARowAndEveryCorpusRowAFile)
{
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(HostileDir() + "/textures"))
        onDisk.insert(entry.path().filename().string());
    std::set<std::string> inTable;
    for (const TextureCase& c : TextureCases())
        if (c.source == TextureSource::Corpus)
            inTable.insert(c.file);
    EXPECT_EQ(onDisk, inTable);
}
