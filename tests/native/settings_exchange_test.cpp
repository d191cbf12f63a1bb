// The settings exchange: what the host is handed, what SetSetting accepts,
// and that every array handed out is freed by the FreeSettings that follows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "addon/exports.h"
#include "addon/host_settings.h"
#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "addon/settings_exchange.h"
#include "presets/catalogue.h"
#include "temp_addon_dir.h"

namespace {

using Names = std::vector<std::string>;

// The pointer range is copied into strings, so the result can still be compared after the block is
// freed. A block with null entries and a count of 0 gives an empty list.
Names HostEntries(const HostSetting& block)
{
    return Names(block.entries, block.entries + block.entryCount);
}

// Gives each test its own ModuleState over a temporary directory, so scans and selections do not
// carry over from one test to the next.
class SettingsExchange : public TempAddonDir {
protected:
    // The files must exist before RefreshPresetCatalogue runs, because it lists what is under
    // basePath at that moment. Later files stay unseen until another scan.
    void Scan(const std::vector<const char*>& presetFiles)
    {
        AddPresetFiles(presetFiles);
        module.basePath = root;
        RefreshPresetCatalogue(module);
    }

    // Frees an array that a test left handed out, so a test may end without freeing it. When the
    // test has already freed it, the second call does nothing.
    void TearDown() override
    {
        FreeHandedOutSettings(module);
        TempAddonDir::TearDown();
    }

    ModuleState module;
};

}  // namespace

TEST_F(SettingsExchange, NoPresetsStillGivesThePresetSetting)
{
    Scan({});
    HostSetting** array = nullptr;
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    ASSERT_NE(array, nullptr);
    const HostSetting& block = *array[0];
    EXPECT_EQ(block.type, kSettingTypeList);
    EXPECT_STREQ(block.id, "preset");
    EXPECT_STREQ(block.label, "30000");
    EXPECT_EQ(block.current, 0);
    EXPECT_EQ(block.entries, nullptr);
    EXPECT_EQ(block.entryCount, 0u);
    EXPECT_EQ(module.hostSettings, array);
    EXPECT_EQ(module.hostSettingCount, 1u);
}

TEST_F(SettingsExchange, HostIndexNamesThePresetThatSetSettingSelects)
{
    // The file ".xml" has an empty name before its extension. It must not take up an index on
    // either side: the host's index 1 has to be "last" in the module's own list too.
    Scan({"first.xml", ".xml", "last.xml"});
    HostSetting** array = nullptr;
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    EXPECT_EQ(HostEntries(*array[0]), (Names{"first", "last"}));

    const int32_t index = 1;
    ASSERT_EQ(SelectSetting(module, "preset", &index), kStatusOk);
    EXPECT_EQ(module.presetSetting.entries.at(module.presetSetting.current), array[0]->entries[index]);
}

TEST_F(SettingsExchange, SetSettingAcceptsOnlyAnEntryIndexOfPreset)
{
    // Two presets make 0 and 1 the valid indices, so 2 is the first value past the end. The id
    // must match exactly: other case, a longer id and a mere prefix are all refused.
    Scan({"a.xml", "b.xml"});
    const struct {
        const char* id;
        bool hasValue;
        int32_t value;
        int32_t status;
    } cases[] = {
        {"preset", true, 1, kStatusOk},
        {"preset", true, 0, kStatusOk},
        {nullptr, true, 1, kStatusFailure},
        {"preset", false, 1, kStatusFailure},
        {"Preset", true, 1, kStatusFailure},
        {"presets", true, 1, kStatusFailure},
        {"pre", true, 1, kStatusFailure},
        {"", true, 1, kStatusFailure},
        {"preset", true, -1, kStatusFailure},
        {"preset", true, 2, kStatusFailure},
        {"preset", true, INT_MIN, kStatusFailure},
        {"preset", true, INT_MAX, kStatusFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id ? c.id : "(null id)") + " " + (c.hasValue ? std::to_string(c.value) : "(null)"));
        // Starting from 1 shows both outcomes: the accepted 0 must overwrite it, and a refused
        // call must leave it as it was.
        module.presetSetting.current = 1;
        const int32_t expected = c.status == kStatusOk ? c.value : 1;
        EXPECT_EQ(SelectSetting(module, c.id, c.hasValue ? &c.value : nullptr), c.status);
        EXPECT_EQ(module.presetSetting.current, expected);
        // The selection goes to presetSetting alone; the record in settingsList, from which the
        // host's blocks are built, keeps 0.
        EXPECT_EQ(module.settingsList.at(0).current, 0);
    }
}

TEST_F(SettingsExchange, SetSettingFailsBeforeAnyScan)
{
    // Even the lowest index is refused while the preset setting has no entries.
    const int32_t zero = 0;
    EXPECT_EQ(SelectSetting(module, "preset", &zero), kStatusFailure);
}

TEST_F(SettingsExchange, TheHostAlwaysReadsCurrentZero)
{
    Scan({"a.xml", "b.xml"});
    const int32_t one = 1;
    ASSERT_EQ(SelectSetting(module, "preset", &one), kStatusOk);
    HostSetting** array = nullptr;
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    EXPECT_EQ(array[0]->current, 0);
    EXPECT_EQ(module.presetSetting.current, 1);
}

TEST_F(SettingsExchange, GetSettingsScansOnlyAnEmptyList)
{
    // Before any scan the catalogue is built from the empty basePath.
    HostSetting** array = nullptr;
    // The list is still empty here, so this call runs the scan itself, which also replaces the
    // empty basePath.
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    EXPECT_EQ(module.basePath, kFallbackBasePaths[1]);
    // The module remembers a single array, so this one is released before the next is handed out.
    FreeHandedOutSettings(module);

    Scan({"a.xml"});
    // Added after the scan: the list is no longer empty, so the next call hands out the old names
    // without "b".
    AddPresetFiles({"b.xml"});
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    EXPECT_EQ(HostEntries(*array[0]), (Names{"a"}));
}

TEST_F(SettingsExchange, FreeSettingsWithoutAnArrayDoesNothing)
{
    FreeHandedOutSettings(module);
    EXPECT_EQ(module.hostSettings, nullptr);
    EXPECT_EQ(module.hostSettingCount, 0u);

    Scan({"a.xml"});
    HostSetting** array = nullptr;
    HandOutSettings(module, &array);
    FreeHandedOutSettings(module);
    FreeHandedOutSettings(module);
    EXPECT_EQ(module.hostSettings, nullptr);
    EXPECT_EQ(module.hostSettingCount, 0u);
}

TEST_F(SettingsExchange, AScanLeavesTheOutstandingArrayToItsFreeSettings)
{
    Scan({"a.xml"});
    HostSetting** array = nullptr;
    ASSERT_EQ(HandOutSettings(module, &array), 1u);
    RefreshPresetCatalogue(module);  // a Create while the host holds the array
    EXPECT_EQ(module.hostSettings, array);
    EXPECT_EQ(module.hostSettingCount, 1u);
    EXPECT_EQ(HostEntries(*array[0]), (Names{"a"}));  // still the host's to read
    FreeHandedOutSettings(module);
    EXPECT_EQ(module.hostSettings, nullptr);
    EXPECT_EQ(module.hostSettingCount, 0u);
}

TEST(HostSettings, EveryRecordBecomesABlockInListOrder)
{
    std::vector<SettingRecord> list;
    list.emplace_back(kSettingTypeList, "preset", "30000");
    // The empty entry must not reach the host, which sees "x" and "y" only. The current value of 2
    // is passed on unchanged all the same.
    list.back().AddEntry("x");
    list.back().AddEntry("");
    list.back().AddEntry("y");
    list.back().current = 2;
    list.emplace_back(kSettingTypeList, nullptr, "no id");
    list.back().AddEntry("unseen");
    list.emplace_back(kSettingTypeList, "no label", nullptr);
    list.emplace_back(7, "other", "label");
    list.emplace_back(kSettingTypeList, "only empty", "label");
    list.back().AddEntry("");

    HostSetting** array = nullptr;
    ASSERT_EQ(BuildHostSettings(list, &array), 5u);

    EXPECT_EQ(array[0]->current, 2);
    EXPECT_EQ(HostEntries(*array[0]), (Names{"x", "y"}));
    // Records 1 and 2 lack an id or a label. Each still takes its place as a zeroed block, so
    // later records keep their index, and even the entry "unseen" is withheld.
    for (int zero : {1, 2}) {
        SCOPED_TRACE(zero);
        const HostSetting& block = *array[zero];
        EXPECT_EQ(block.type, 0);
        EXPECT_EQ(block.id, nullptr);
        EXPECT_EQ(block.label, nullptr);
        EXPECT_EQ(block.entries, nullptr);
        EXPECT_EQ(block.entryCount, 0u);
    }
    EXPECT_EQ(array[3]->type, 7);
    EXPECT_STREQ(array[3]->id, "other");
    EXPECT_EQ(array[3]->entries, nullptr);
    EXPECT_STREQ(array[4]->id, "only empty");
    EXPECT_EQ(array[4]->entryCount, 0u);

    // No ModuleState owns this array, so the test frees it directly, with the count that
    // BuildHostSettings returned.
    FreeHostSettings(5, array);
}

TEST(HostSettings, AnEmptyListGivesNoArray)
{
    // A non-null start value proves that the function itself writes null for an empty list.
    HostSetting* stale = nullptr;
    HostSetting** array = &stale;
    EXPECT_EQ(BuildHostSettings({}, &array), 0u);
    EXPECT_EQ(array, nullptr);
}

TEST(SettingsExports, RunOnTheModuleState)
{
    // These exports work on the global gModule, which outlives the test and has no fixture to
    // clean it up, hence the explicit FreeSettings below.
    EXPECT_TRUE(HasSettings());
    EXPECT_EQ(GetSettings(nullptr), 0u);
    HostSetting** array = nullptr;
    const uint32_t count = GetSettings(&array);
    // The count is of settings, not presets, so it is 1 whatever the scan finds.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(gModule.hostSettingCount, count);
    EXPECT_EQ(array, gModule.hostSettings);
    FreeSettings();
    EXPECT_EQ(gModule.hostSettings, nullptr);
    const int32_t zero = 0;
    // The capital P gets the call refused whatever presets were found, so the shared selection
    // stays untouched.
    EXPECT_EQ(SetSetting("Preset", &zero), kStatusFailure);
    EXPECT_TRUE(HasSettings());
}
