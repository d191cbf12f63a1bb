// The one rule for names that become paths: preset names from the directory
// search and texture names from preset files.
#include <gtest/gtest.h>

#include "presets/safe_names.h"

namespace {

struct NameCase {
    const char* name;
    bool safePreset;
    bool safeTexture;
};

TEST(SafeNames, BothKindsFollowOneRule)
{
    const NameCase cases[] = {
        // Ordinary names; dots and spaces inside a name are fine.
        {"Classic", true, true},
        {"Lava Lamp", true, true},
        {"cube.dds", true, true},
        {"a..b.dds", true, true},
        {"..dds", true, true},
        {"cube.dds ", true, true},
        {" leading", true, true},
        {"CONSOLE", true, true},
        {"COM10", true, true},
        {"LPT0.dds", true, true},
        {"NULL.xml", true, true},
        {"nul_map.dds", true, true},
        {"name\twith tab", true, true},
        // Sub-directories: a texture path may have them, a preset name never.
        {"sets/night.dds", false, true},
        {"sets\\night.dds", false, true},
        {"..\\..\\..\\x", false, false},
        // Empty, and only spaces: no name at all.
        {"", false, false},
        {" ", false, false},
        {"   ", false, false},
        {" \t", false, false},
        // Components that Windows trims to "." or "..".
        {"..", false, false},
        {".", false, false},
        {". .", false, false},
        {"...", false, false},
        {"../cube.dds", false, false},
        {"sets/../../cube.dds", false, false},
        {"sets/..", false, false},
        {". ./cube.dds", false, false},
        {".../cube.dds", false, false},
        {"..\t/cube.dds", false, false},
        // Absolute names, drives, schemes and streams.
        {"/etc/cube.dds", false, false},
        {"\\\\server\\cube.dds", false, false},
        {"C:cube.dds", false, false},
        {"c:\\cube.dds", false, false},
        {"special://home/cube.dds", false, false},
        {"cube.dds:stream", false, false},
        // Bytes no Windows name holds; "?" is what the search gives for a
        // letter the code page lacks.
        {"??", false, false},
        {"a*b", false, false},
        {"a<b", false, false},
        {"a>b", false, false},
        {"a|b", false, false},
        {"a\"b", false, false},
        // Devices, in any case, with or without an extension, in any component.
        {"CON", false, false},
        {"prn", false, false},
        {"Aux", false, false},
        {"NUL", false, false},
        {"COM1", false, false},
        {"com9", false, false},
        {"LPT1", false, false},
        {"lpt9", false, false},
        {"CONIN$", false, false},
        {"conout$", false, false},
        {"COM\xB9", false, false},
        {"LPT\xB2.dds", false, false},
        {"AUX.xml", false, false},
        {"nul.dds", false, false},
        {"COM1.tar.gz", false, false},
        {"NUL ", false, false},
        {"Aux .dds", false, false},
        {"sets/NUL.dds", false, false},
        {"aux/cube.dds", false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsSafeResourceName(c.name, ResourceName::PresetName), c.safePreset) << "preset \"" << c.name << '"';
        EXPECT_EQ(IsSafeResourceName(c.name, ResourceName::TexturePath), c.safeTexture)
            << "texture \"" << c.name << '"';
    }
    EXPECT_FALSE(IsSafeResourceName(nullptr, ResourceName::TexturePath));
}

TEST(SafeNames, CodePageNeutralNamesArePrintableAscii)
{
    EXPECT_TRUE(IsCodePageNeutralName("Lava Lamp"));
    EXPECT_TRUE(IsCodePageNeutralName("~!@#$%^&()_+-={}[];',."));
    EXPECT_TRUE(IsCodePageNeutralName(""));
    EXPECT_FALSE(IsCodePageNeutralName("Gl\xC3\xA4tscher"));  // UTF-8
    EXPECT_FALSE(IsCodePageNeutralName("Gl\xE4tscher"));      // Windows-1252
    EXPECT_FALSE(IsCodePageNeutralName("\xE6\x9C\x88"));      // a CJK letter
    EXPECT_FALSE(IsCodePageNeutralName("tab\there"));
    EXPECT_FALSE(IsCodePageNeutralName("del\x7F"));
}

}  // namespace
