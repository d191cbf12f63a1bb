// LoadPreset on every file of the hostile corpus (tests/hostile), in the
// native build that scripts/test also runs under ASan and UBSan: each file
// leaves exactly its documented outcome, and no texture path leaves the
// add-on's textures directory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "tests/hostile/hang_guard.h"
#include "tests/hostile/preset_cases.h"
#include "tests/hostile/scratch_addon.h"

namespace {

const std::string kCorpusDir = std::string(GLOMERA_SOURCE_DIR) + "/tests/hostile/presets";

class HostilePresets : public ::testing::Test {
protected:
    // As Create leaves the module, then as Activate's first step loads it.
    void ExpectDocumentedOutcome(const PresetCase& c)
    {
        SCOPED_TRACE(c.file);
        InstallPreset(addon_, c, kCorpusDir);
        ModuleState module;
        module.basePath = addon_.Path();
        module.blobby = std::make_unique<Blobby>();
        module.blobby->blobCount = 5;
        EnumeratePresets(module);
        ASSERT_EQ(module.basePath, addon_.Path());
        ASSERT_EQ(module.presetSetting.entries.size(), 1u);

        ApplyDefaults(module);
        PresetOutcome expected = ReadOutcome(module);
        c.expect(expected);
        {
            HangGuard guard(std::string("LoadPreset of ") + c.file, std::chrono::seconds(300));
            LoadPreset(module);
        }
        ExpectSameOutcome(expected, ReadOutcome(module));
        for (const std::string* path :
             {&module.scene.cubeMapPath, &module.scene.diffuseMapPath, &module.scene.specularMapPath})
            EXPECT_TRUE(StaysInsideTextures(module, *path)) << *path;
    }

    void ExpectDocumentedOutcomes(PresetClass kind)
    {
        const std::vector<PresetCase> cases = PresetCasesOf(kind);
        ASSERT_FALSE(cases.empty());
        for (const PresetCase& c : cases)
            ExpectDocumentedOutcome(c);
    }

    ScratchAddon addon_{ProcessUniqueName("hostile-native")};
};

}  // namespace

TEST_F(HostilePresets, FilesWithNothingUsableLeaveTheDefaults)
{
    ExpectDocumentedOutcomes(PresetClass::NothingUsable);
}

TEST_F(HostilePresets, BrokenStructureKeepsTheKeysThatCanBeFound)
{
    ExpectDocumentedOutcomes(PresetClass::BrokenStructure);
}

TEST_F(HostilePresets, NamesBeyond31BytesMatchNothing)
{
    ExpectDocumentedOutcomes(PresetClass::NameLimits);
}

TEST_F(HostilePresets, TextsBeyond1023BytesCountAsMissing)
{
    ExpectDocumentedOutcomes(PresetClass::TextLimits);
}

TEST_F(HostilePresets, NonFiniteAndOutOfRangeNumbersAreStoredAsRead)
{
    ExpectDocumentedOutcomes(PresetClass::Numbers);
}

TEST_F(HostilePresets, CountsAreHeldAtTheFieldsLimits)
{
    ExpectDocumentedOutcomes(PresetClass::Counts);
}

TEST_F(HostilePresets, UndefinedBlendStylesAreKeptAsRead)
{
    ExpectDocumentedOutcomes(PresetClass::BlendStyles);
}

TEST_F(HostilePresets, TextureNamesNeverLeaveTheTexturesDirectory)
{
    ExpectDocumentedOutcomes(PresetClass::TextureNames);
}

TEST_F(HostilePresets, LargeAndDeeplyNestedFilesLoadWhole)
{
    ExpectDocumentedOutcomes(PresetClass::Large);
}

// A file added to the corpus without a row would never be run.
TEST(HostileCorpus, EveryPresetFileHasARowAndEveryCorpusRowAFile)
{
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpusDir))
        onDisk.insert(entry.path().filename().string());
    std::set<std::string> inTable;
    for (const PresetCase& c : PresetCases())
        if (c.source == PresetSource::Corpus)
            inTable.insert(c.file);
    EXPECT_EQ(onDisk, inTable);
}
