// The module's nine exports, by the names the host finds them under. The
// one list: the loader resolves these, the export test and the package test
// look for them in the built DLL, tests/checks/module_exports.cmake holds
// addon/glomera.def to them, and the test modules' .def files are made from
// them. Keep the names one to a line, in quotes: the checks read this file.
#pragma once

#include <cstddef>

enum class ModuleExport {
    GetAddon,
    Create,
    Stop,
    Destroy,
    GetStatus,
    HasSettings,
    GetSettings,
    FreeSettings,
    SetSetting
};

// clang-format off
constexpr const char* kModuleExports[] = {
    "get_addon",
    "Create",
    "Stop",
    "Destroy",
    "GetStatus",
    "HasSettings",
    "GetSettings",
    "FreeSettings",
    "SetSetting",
};
// clang-format on
constexpr size_t kModuleExportCount = sizeof kModuleExports / sizeof kModuleExports[0];
static_assert(kModuleExportCount == static_cast<size_t>(ModuleExport::SetSetting) + 1, "one name for every export");

constexpr const char* ModuleExportName(ModuleExport e)
{
    return kModuleExports[static_cast<size_t>(e)];
}
