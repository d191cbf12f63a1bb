// The run lifecycle: get_addon, Create, Activate, RenderFrame, Stop and the
// entry points that do nothing. Each is a thin guard around the operations
// of the catalogue, the preset loader and the renderer.
#include <memory>
#include <string>

#include "addon/entry_guard.h"
#include "addon/exports.h"
#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "render/frame_time.h"
#include "render/scene.h"

static void Activate(void)
{
    GuardedEntry([] {
        ModuleState& module = gModule;
        if (!module.blobby)
            return;  // no Create since the last Stop: nothing to set up
        LoadSelectedPreset(module);
        module.time = RunStartTime(module.time, module.scene.globalSpeed);
        SetUpScene(module.device, module.scene, module.width, module.height, module.resources);
    });
}

static void RenderFrame(void)
{
    GuardedEntry([] {
        ModuleState& module = gModule;
        if (!module.blobby)
            return;
        DrawFrame(module.device, module.scene, module.resources, *module.blobby, module.time);
    });
}

static void QueryInfo(void) {}

void get_addon(SaverCallbacks* callbacks)
{
    if (!callbacks)
        return;
    callbacks->Activate = Activate;
    callbacks->RenderFrame = RenderFrame;
    callbacks->QueryInfo = QueryInfo;
}

int32_t Create(void*, SaverProps* props)
{
    return GuardedEntry(kStatusFailure, [&] {
        if (!props)
            return kStatusFailure;
        // Built first, so that running out of memory changes nothing.
        auto blobby = std::make_unique<Blobby>();
        ModuleState& module = gModule;
        module.basePath = props->addonPath ? props->addonPath : "";
        module.device = props->device;
        module.width = props->width;
        module.height = props->height;
        // An earlier run's field object is destroyed here, and with it goes
        // the mesh buffer that its frames drew from.
        ReleaseMeshBuffer(module.resources);
        module.blobby = std::move(blobby);
        module.blobby->blobCount = 5;
        RefreshPresetCatalogue(module);
        return kStatusOk;
    });
}

void Stop(void)
{
    GuardedEntry([] {
        ModuleState& module = gModule;
        ReleaseScene(module.device, module.resources);
        module.blobby.reset();
    });
}

void Destroy(void) {}

int32_t GetStatus(void)
{
    return kStatusOk;
}
