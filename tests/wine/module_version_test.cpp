// The version resource of glomera.dll, read the way Windows' file
// properties read it. GLOMERA_ADDON_DIR picks the DLL: the build's, or an
// unpacked package's (tests/package).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "glomera_version.h"
#include "test_paths.h"

TEST(ModuleVersion, ResourceHoldsTheBuildVersion)
{
    const std::string dll = AddonDir() + "/glomera.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(dll.c_str(), &ignored);
    // A size of 0 is how the call reports failure, which includes a DLL that cannot be found.
    ASSERT_GT(size, 0u) << dll << " has no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(dll.c_str(), 0, size, info.data()));

    // VerQueryValueA hands out pointers into info, so the buffer must outlive fixed and text, and
    // neither is freed.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Major sits in the high word and minor in the low one: 1.2 gives 1 << 16 | 2, which is
    // 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(GLOMERA_VERSION_MAJOR << 16 | GLOMERA_VERSION_MINOR));
    // Patch takes the high word and the low word must be 0, so patch 3 gives 0x00030000.
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(GLOMERA_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    for (const char* name : {"FileVersion", "ProductVersion"}) {
        char* text = nullptr;
        // The block name in this path must match the one the resource was built with, or the
        // lookup fails.
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
        EXPECT_STREQ(text, GLOMERA_VERSION) << name;
    }
}
