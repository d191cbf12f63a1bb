/*
 * Loads the DLL and resolves its exports into a ModuleApi, all or nothing: `dll` is set last, so a
 * non-null handle means that every entry point is there.
 */
#include "host/module/module_loader.h"

#include "host/device/system_errors.h"
#include "host/logic/host_messages.h"
#include "host/module/module_exports.h"

namespace {

// Fills one slot, or adds the name to the comma-separated list of missing ones.
template <typename Fn>
bool Resolve(HMODULE dll, ModuleExport entry, Fn& slot, std::string& missing)
{
    const char* name = ModuleExportName(entry);
    FARPROC address = GetProcAddress(dll, name);
    if (!address) {
        if (!missing.empty())
            missing += ", ";
        missing += name;
        return false;
    }
    slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
    return true;
}

}  // namespace

bool LoadModule(const std::string& dllPath, ModuleApi& api, std::string& error)
{
    api = ModuleApi{};
    // No error boxes: a DLL that is not there must be a message, not a dialog.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // With this flag the DLL's own dependencies are looked for in its directory instead of the
    // host's.
    HMODULE dll = LoadLibraryExA(dllPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // Saved at once, because the next system call may overwrite the error code.
    const DWORD loadError = GetLastError();
    SetErrorMode(oldMode);
    if (!dll) {
        error = "cannot load " + dllPath + ": " + WindowsErrorText(loadError);
        return false;
    }
    std::string missing;
    // Every name is tried, so that the message lists all the missing ones.
    bool ok = Resolve(dll, ModuleExport::GetAddon, api.get_addon, missing);
    // `&=` still evaluates its right side when `ok` is already false; `&&` would stop at the first
    // gap.
    ok &= Resolve(dll, ModuleExport::Create, api.Create, missing);
    ok &= Resolve(dll, ModuleExport::Stop, api.Stop, missing);
    ok &= Resolve(dll, ModuleExport::Destroy, api.Destroy, missing);
    ok &= Resolve(dll, ModuleExport::GetStatus, api.GetStatus, missing);
    ok &= Resolve(dll, ModuleExport::HasSettings, api.HasSettings, missing);
    ok &= Resolve(dll, ModuleExport::GetSettings, api.GetSettings, missing);
    ok &= Resolve(dll, ModuleExport::FreeSettings, api.FreeSettings, missing);
    ok &= Resolve(dll, ModuleExport::SetSetting, api.SetSetting, missing);
    if (!ok) {
        error = dllPath + " lacks the export(s) " + missing;
        FreeLibrary(dll);
        // Slots already filled point into the DLL just freed.
        api = ModuleApi{};
        return false;
    }
    api.dll = dll;
    return true;
}

// Clearing the table makes a second call harmless.
void UnloadModule(ModuleApi& api)
{
    if (api.dll)
        FreeLibrary(api.dll);
    api = ModuleApi{};
}
