// LoadPreset on every file of the hostile corpus (tests/hostile), in the
// native build that scripts/test also runs under ASan and UBSan: each file
// leaves exactly its documented outcome, and no texture path leaves the
// add-on's textures directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "presets/catalogue.h"
#include "presets/preset_loader.h"
#include "tests/hostile/catalogue_cases.h"
#include "tests/hostile/hang_guard.h"
#include "tests/hostile/preset_cases.h"
#include "tests/hostile/scratch_addon.h"
#include "tests/support/literal_xml_document.h"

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
        RefreshPresetCatalogue(module);
        ASSERT_EQ(module.basePath, addon_.Path());
        ASSERT_EQ(module.presetSetting.entries.size(), 1u);

        ApplyDefaults(PresetTargetOf(module));
        PresetOutcome expected = ReadOutcome(module);
        c.expect(expected);
        {
            HangGuard guard(std::string("LoadPreset of ") + c.file, std::chrono::seconds(300));
            LoadSelectedPreset(module);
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

// Every name the catalogue lists opens the very file it names; the others
// are left out, and no fallback is tried, since the folder holds presets.
TEST_F(HostilePresets, TheCatalogueListsOnlyNamesThatOpenTheirOwnFile)
{
    addon_.ClearPresets();
    const std::vector<CatalogueCase>& cases = CatalogueCases();
    std::set<std::string> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        addon_.AddPreset(cases[i].file, CataloguePresetText(i, cases[i]));
        if (cases[i].entry)
            expected.insert(cases[i].entry);
    }
    ModuleState module;
    module.basePath = addon_.Path();
    module.blobby = std::make_unique<Blobby>();
    RefreshPresetCatalogue(module);
    ASSERT_EQ(module.basePath, addon_.Path());
    const std::vector<std::string>& entries = module.presetSetting.entries;
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected);
    EXPECT_EQ(entries.size(), expected.size());

    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].entry)
            continue;
        SCOPED_TRACE(cases[i].file);
        const auto at = std::find(entries.begin(), entries.end(), cases[i].entry);
        ASSERT_NE(at, entries.end());
        module.presetSetting.current = static_cast<int32_t>(at - entries.begin());
        LoadSelectedPreset(module);
        EXPECT_EQ(module.scene.fov, CatalogueFov(i));
    }
}

// 350 000 elements whose keys read one long text, or two by turns: each
// text is converted once, not once per element.
TEST(HostileLoaderWork, ALongTextIsReadOnceHoweverManyElementsFindIt)
{
    const std::string texture = "<cubemap>" + std::string(1000, 'c') + ".dds</cubemap>";
    const struct {
        const char* what;
        std::string text;
        size_t textsRead;
    } cases[] = {
        {"one shared blob text", SharedTextPreset(), 1},
        {"two blob texts by turns", AlternatingTextsPreset(), 1},
        // Each texture text is checked once for the walk, and the last
        // safe one read again to apply it.
        {"two texture texts by turns",
         [&] {
             std::string text;
             for (int i = 0; i < 100000; ++i)
                 text += "<screensaver><cubemap></x><screensaver><cubemap></x></x></x>";
             return text + "<a><a>sky.dds<a>../up.dds</a></a></a>";
         }(),
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LiteralXmlDocument document;
        document.LoadFromString(c.text.c_str());
        ASSERT_EQ(document.length, static_cast<int32_t>(c.text.size()));
        ModuleState module;
        module.blobby = std::make_unique<Blobby>();
        ApplyDefaults(PresetTargetOf(module));
        EXPECT_EQ(ApplyPresetDocument(PresetTargetOf(module), document), c.textsRead);
    }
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
