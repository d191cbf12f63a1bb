// Preset file names that the catalogue must list as the preset they name,
// or leave out: names that would open a file elsewhere, a device, nothing
// at all, or (through a search that also matches 8.3 short names) a file
// that does not exist. Made when the tests run, never committed: a checkout
// on Windows could not hold them.
#pragma once

#include <string>
#include <vector>

struct CatalogueCase {
    const char* file;
    const char* entry;      // null: left out of the list
    bool windowsCanCreate;  // false: a name with '\' or '?', made only natively
};

inline const std::vector<CatalogueCase>& CatalogueCases()
{
    static const std::vector<CatalogueCase> cases = {
        {"Ember.xml", "Ember", true},
        {"Zen.xml", "Zen", true},
        {"Glacier.xml", "Glacier", true},
        {"Lava Lamp.xml", "Lava Lamp", true},
        // Their short names (EMBER~1.XML, ...) match "*.xml".
        {"Ember.xml~", nullptr, true},
        {"Ember.xmlold", nullptr, true},
        {"Zen.xml_", nullptr, true},
        {"Glacier.xml.bak", nullptr, true},
        // Would open a file three folders up, or one in a sub-folder.
        {"..\\..\\..\\x.xml", nullptr, false},
        {"sub\\x.xml", nullptr, false},
        // Devices, with or without a further extension.
        {"AUX.xml", nullptr, true},
        {"NUL.xml", nullptr, true},
        {"COM1.xml", nullptr, true},
        {"lpt9.Xml", nullptr, true},
        {"Con .xml", nullptr, true},
        {"prn.old.xml", nullptr, true},
        // No name, or only spaces.
        {".xml", nullptr, true},
        {"   .xml", nullptr, true},
        // What the search gives for a name the code page cannot spell.
        {"??.xml", nullptr, false},
    };
    return cases;
}

// The listed file's own field of view, so that selecting its entry shows
// which file was opened; the files left out would set 99.
inline std::string CataloguePresetText(size_t index, const CatalogueCase& c)
{
    const int fov = c.entry ? 40 + static_cast<int>(index) : 99;
    return "<screensaver><fov>" + std::to_string(fov) + "</fov></screensaver>";
}

inline float CatalogueFov(size_t index)
{
    return 40.0f + static_cast<float>(index);
}
