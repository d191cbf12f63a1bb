// The preset catalogue: which directory it settles on, which names it lists
// and in which order, and the snapshot it leaves for the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "presets/catalogue.h"
#include "temp_addon_dir.h"

namespace {

using Names = std::vector<std::string>;

class Catalogue : public TempAddonDir {
protected:
    void Scan()
    {
        module.basePath = root;
        RefreshPresetCatalogue(module);
    }

    ModuleState module;
};

}  // namespace

TEST_F(Catalogue, PresetsUnderAddonPathNeedNoFallback)
{
    AddPresetFiles({"Classic.xml", "Ember.xml"});
    module.presetSetting.current = 1;
    Scan();

    EXPECT_EQ(module.basePath, root);
    EXPECT_EQ(module.presetSetting.entries, (Names{"Classic", "Ember"}));
    EXPECT_EQ(module.presetSetting.current, 0);
    ASSERT_EQ(module.settingsList.size(), 1u);
    EXPECT_EQ(module.settingsList[0].entries, module.presetSetting.entries);
    EXPECT_EQ(module.settingsList[0].current, 0);
    EXPECT_STREQ(module.settingsList[0].id, "preset");
    EXPECT_STREQ(module.settingsList[0].label, "30000");
}

TEST_F(Catalogue, NothingFoundEndsOnTheSecondFallback)
{
    // A missing folder, an empty one and one without a match all mean
    // "try the next directory"; the fallbacks find nothing natively.
    const struct {
        const char* what;
        bool makeFolder;
        std::vector<const char*> files;
    } cases[] = {
        {"no presets folder", false, {}},
        {"empty presets folder", true, {}},
        {"no .xml file", true, {"readme.txt", "old.xml.bak", "xml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(PresetsDir());
        if (c.makeFolder)
            AddPresetFiles(c.files);
        module.presetSetting.AddEntry("stale");
        module.presetSetting.current = 2;
        Scan();

        EXPECT_EQ(module.basePath, kFallbackBasePaths[1]);
        EXPECT_TRUE(module.presetSetting.entries.empty());
        EXPECT_EQ(module.presetSetting.current, 0);
        ASSERT_EQ(module.settingsList.size(), 1u);
        EXPECT_TRUE(module.settingsList[0].entries.empty());
    }
}

TEST_F(Catalogue, NamesComeSortedIgnoringCaseWithCaseKept)
{
    // Letters compare as upper case, so '_' (after 'Z') sorts last; the
    // extension matches in any case, other files are not listed.
    AddPresetFiles({"beta.xml", "_draft.xml", "Zenith.XML", "alpha2.xml", "Alpha.xml", "1st.Xml", "notes.txt"});
    Scan();
    EXPECT_EQ(module.presetSetting.entries, (Names{"1st", "Alpha", "alpha2", "beta", "Zenith", "_draft"}));
}

TEST_F(Catalogue, ABareExtensionNamesNoPreset)
{
    AddPresetFiles({"a.xml", ".xml", "c.xml"});
    Scan();
    EXPECT_EQ(module.presetSetting.entries, (Names{"a", "c"}));
    EXPECT_EQ(module.settingsList[0].entries, (Names{"a", "c"}));
}

TEST_F(Catalogue, OnlyABareExtensionStillFindsTheFolder)
{
    AddPresetFiles({".xml"});
    Scan();
    EXPECT_EQ(module.basePath, root);
    EXPECT_TRUE(module.presetSetting.entries.empty());
}

TEST_F(Catalogue, AMatchingDirectoryCounts)
{
    AddPresetFiles({"b.xml"});
    std::filesystem::create_directory(PresetsDir() / "folder.xml");
    Scan();
    EXPECT_EQ(module.presetSetting.entries, (Names{"b", "folder"}));
}

TEST_F(Catalogue, ARescanGivesTheSameCatalogue)
{
    AddPresetFiles({"a.xml", "b.xml"});
    Scan();
    module.presetSetting.current = 1;
    Scan();
    EXPECT_EQ(module.presetSetting.entries, (Names{"a", "b"}));
    EXPECT_EQ(module.presetSetting.current, 0);
    ASSERT_EQ(module.settingsList.size(), 1u);
    EXPECT_EQ(module.settingsList[0].entries, (Names{"a", "b"}));
}

TEST_F(Catalogue, AFallbackReplacesBasePathForGood)
{
    // The scan after a fallback starts from the fallback, not from the
    // presets that have appeared under the old directory since.
    Scan();
    AddPresetFiles({"late.xml"});
    RefreshPresetCatalogue(module);
    EXPECT_EQ(module.basePath, kFallbackBasePaths[1]);
    EXPECT_TRUE(module.presetSetting.entries.empty());
}

TEST(ShippedCatalogue, ClassicIsTheDefault)
{
    ModuleState module;
    module.basePath = GLOMERA_SOURCE_DIR;
    RefreshPresetCatalogue(module);
    EXPECT_EQ(module.basePath, GLOMERA_SOURCE_DIR);
    ASSERT_GE(module.presetSetting.entries.size(), 8u);
    EXPECT_EQ(module.presetSetting.entries[0], "Classic");
}

// A base path so long that the presets search pattern passes what the C
// runtime's search takes is never searched: the catalogue falls back as the
// module's search on Windows does, one character earlier it lists the
// presets.
TEST(CatalogueSearchPattern, ABasePathTooLongForThePatternFallsBack)
{
    const std::filesystem::path top = std::filesystem::temp_directory_path() / "glomera-long-base";
    std::filesystem::remove_all(top);
    const size_t suffix = PresetSearchPattern("").size();
    for (const size_t patternLength : {kMaxPresetSearchPatternLength, kMaxPresetSearchPatternLength + 1}) {
        SCOPED_TRACE(patternLength);
        // Folders of at most 100 characters until the base path is as long as asked.
        std::string base = top.string();
        const size_t wanted = patternLength - suffix;
        while (base.size() < wanted)
            base += "/" + std::string(std::min<size_t>(100, wanted - base.size() - 1), 'd');
        ASSERT_EQ(PresetSearchPattern(base).size(), patternLength);
        std::filesystem::create_directories(base + "/resources/presets");
        std::ofstream(base + "/resources/presets/Long.xml") << "<screensaver/>";
        EXPECT_EQ(PresetSearchPatternFits(base), patternLength <= kMaxPresetSearchPatternLength);

        ModuleState module;
        module.basePath = base;
        RefreshPresetCatalogue(module);
        if (PresetSearchPatternFits(base)) {
            EXPECT_EQ(module.basePath, base);
            EXPECT_EQ(module.presetSetting.entries, Names{"Long"});
        } else {
            EXPECT_EQ(module.basePath, kFallbackBasePaths[1]);
            EXPECT_TRUE(module.presetSetting.entries.empty());
        }
        std::filesystem::remove_all(top);
    }
}
