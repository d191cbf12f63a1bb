// The presets that ship in resources/presets, for the suites that take each
// one in turn: a ctest entry per look, so that they run side by side.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

inline std::filesystem::path ShippedPresetPath(const std::string& name)
{
    return std::filesystem::path(GLOMERA_SOURCE_DIR) / "resources" / "presets" / (name + ".xml");
}

// The looks by name ("Lava Lamp"), in order.
inline std::vector<std::string> ShippedPresetNames()
{
    std::vector<std::string> names;
    const std::filesystem::path dir = std::filesystem::path(GLOMERA_SOURCE_DIR) / "resources" / "presets";
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".xml")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "Lava_Lamp": the name with what a test name cannot hold as '_'.
inline std::string ShippedPresetTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
