// TempAddonDir: a throw-away add-on directory with a resources/presets
// folder, for tests of the preset catalogue and the settings exchange.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempAddonDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glomera-addon-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path PresetsDir() const { return std::filesystem::path(root) / "resources" / "presets"; }

    // Creates the presets folder (empty when no names are given) and one
    // small preset file per name.
    void AddPresetFiles(const std::vector<const char*>& fileNames) const
    {
        std::filesystem::create_directories(PresetsDir());
        for (const char* fileName : fileNames)
            std::ofstream(PresetsDir() / fileName) << "<screensaver><fov>45</fov></screensaver>\n";
    }

    std::string root;  // no trailing separator, as the host's addonPath
};
