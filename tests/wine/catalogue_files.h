// The catalogue cases as files in a presets folder, made from Windows: the
// names Windows would otherwise read as devices (AUX.xml, "Con .xml") are
// made and removed through the verbatim form of their path.
#pragma once

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/hostile/catalogue_cases.h"

// The "\\?\" form of a path in the scratch add-on: Windows parses no
// device name in it, so files named AUX.xml or "Con .xml" can be made and
// removed.
inline std::wstring VerbatimPath(const std::filesystem::path& path)
{
    std::wstring text = std::filesystem::absolute(path).wstring();
    for (wchar_t& c : text)
        if (c == L'/')
            c = L'\\';
    return L"\\\\?\\" + text;
}

inline bool MakeVerbatimFile(const std::filesystem::path& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(VerbatimPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && written == bytes.size();
}

// Makes every case that Windows can name; returns the entries the catalogue
// must list, and false in made for a file that could not be made.
inline std::set<std::string> MakeCatalogueFiles(const std::filesystem::path& presets, bool& made)
{
    std::set<std::string> listed;
    made = true;
    const std::vector<CatalogueCase>& cases = CatalogueCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].windowsCanCreate)
            continue;
        made = MakeVerbatimFile(presets / cases[i].file, CataloguePresetText(i, cases[i])) && made;
        if (cases[i].entry)
            listed.insert(cases[i].entry);
    }
    return listed;
}

// Removes what MakeCatalogueFiles made, device names included, which an
// ordinary recursive removal could not.
inline void RemoveCatalogueFiles(const std::filesystem::path& presets)
{
    for (const CatalogueCase& c : CatalogueCases())
        if (c.windowsCanCreate)
            DeleteFileW(VerbatimPath(presets / c.file).c_str());
}
