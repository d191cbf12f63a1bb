#include "render/scene.h"

#include "addon/module_state.h"

void SetUpScene(ModuleState&)
{
}

void DrawFrame(ModuleState& module)
{
    module.blobby->Animate(module.time);
    module.blobby->Polygonise();
    module.time = module.time + module.scene.globalSpeed;
}

void ReleaseScene(ModuleState& module)
{
    module.blobby.reset();
}
