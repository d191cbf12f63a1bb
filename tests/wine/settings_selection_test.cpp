// The settings exchange through the exports, on the shipped presets: what
// the host is shown at index k is what SetSetting(k) makes the next Activate
// load; a selection made before Create is lost to Create's scan.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "addon/exports.h"
#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "test_paths.h"

namespace {

class SettingsSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stop();
        get_addon(&callbacks_);
        addonPath_ = AddonDir();
        props_.addonPath = addonPath_.c_str();  // no device: the set-up is skipped
        props_.width = 64;
        props_.height = 48;
    }
    void TearDown() override { Stop(); }

    // The entries the host is shown, copied out of one GetSettings array.
    std::vector<std::string> HostEntries()
    {
        HostSetting** settings = nullptr;
        const uint32_t count = GetSettings(&settings);
        std::vector<std::string> entries;
        if (count == 1 && settings && settings[0]->entries)
            for (uint32_t i = 0; i < settings[0]->entryCount; ++i)
                entries.emplace_back(settings[0]->entries[i]);
        FreeSettings();
        return entries;
    }

    // What LoadPreset makes of preset `name` on a module of its own.
    SceneParams ExpectedScene(const std::string& name, float& threshold)
    {
        ModuleState expected;
        expected.basePath = gModule.basePath;
        expected.blobby = std::make_unique<Blobby>();
        expected.presetSetting.AddEntry(name.c_str());
        LoadSelectedPreset(expected);
        threshold = expected.blobby->threshold;
        return expected.scene;
    }

    SaverCallbacks callbacks_ = {};
    SaverProps props_ = {};
    std::string addonPath_;
};

}  // namespace

TEST_F(SettingsSelection, TheHostsIndexSelectsThePresetItShows)
{
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    const std::vector<std::string> entries = HostEntries();
    ASSERT_GE(entries.size(), 8u);
    for (int32_t index : {static_cast<int32_t>(entries.size()) - 1, 2, 0}) {
        SCOPED_TRACE(entries[index]);
        ASSERT_EQ(SetSetting("preset", &index), kStatusOk);
        callbacks_.Activate();
        float threshold = 0.0f;
        const SceneParams expected = ExpectedScene(entries[index], threshold);
        EXPECT_EQ(gModule.scene.fov, expected.fov);
        EXPECT_EQ(gModule.scene.showCube, expected.showCube);
        EXPECT_EQ(gModule.scene.blendStyle, expected.blendStyle);
        EXPECT_EQ(gModule.scene.globalSpeed, expected.globalSpeed);
        EXPECT_EQ(gModule.blobby->threshold, threshold);
    }
}

TEST_F(SettingsSelection, ASelectionBeforeCreateIsLost)
{
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    const int32_t last = static_cast<int32_t>(HostEntries().size()) - 1;
    ASSERT_EQ(SetSetting("preset", &last), kStatusOk);
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    EXPECT_EQ(gModule.presetSetting.current, 0);
    const int32_t outOfRange = last + 1;
    EXPECT_EQ(SetSetting("preset", &outOfRange), kStatusFailure);
    EXPECT_EQ(SetSetting("Preset", &last), kStatusFailure);
    EXPECT_EQ(gModule.presetSetting.current, 0);
}
