// The DLL as the host sees it: exports, callback slots, lifecycle edges.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "addon/host_abi.h"
#include "host/module/module_exports.h"
#include "test_paths.h"

TEST(ModuleExports, TheNineNamesAreExported)
{
    HMODULE dll = LoadLibraryA((AddonDir() + "/glomera.dll").c_str());
    ASSERT_NE(dll, nullptr) << "cannot load " << AddonDir() << "/glomera.dll";
    for (const char* name : kModuleExports)
        EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
    FreeLibrary(dll);
}
