// SceneParams: the look of a run, as the built-in defaults and the preset
// left it. Read by the scene set-up and the frame.
#pragma once

#include <cstdint>
#include <string>

#include "iso/vec3.h"

// "globalspeed" when the module is loaded; the built-in defaults leave the
// step as the last run had it.
constexpr float kGlobalSpeedAtLoad = 0.01f;

struct SceneParams {
    float fov = 0.0f;  // degrees
    float aspectRatio = 0.0f;
    Vec3 worldRotation = {0.0f, 0.0f, 0.0f};  // radians per unit of time
    bool showCube = true;
    int32_t blendStyle = 0;                  // D3DTEXTUREOP of texture stage 1
    uint32_t bgTopColour = 0;                // 0xAARRGGBB
    uint32_t bgBottomColour = 0;             // 0xAARRGGBB
    float globalSpeed = kGlobalSpeedAtLoad;  // time step per frame
    std::string cubeMapPath;
    std::string diffuseMapPath;
    std::string specularMapPath;
};
