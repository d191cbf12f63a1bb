// Everything a preset can set, read back from a module after a load, so
// that a test states an expected outcome as "the defaults, except ...".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "addon/module_state.h"

struct PresetOutcome {
    float fov;
    float aspectRatio;
    Vec3 worldRotation;
    bool showCube;
    int32_t blendStyle;
    uint32_t bgTopColour;
    uint32_t bgBottomColour;
    float globalSpeed;
    // Relative to basePath + "/resources/textures/"; the whole path when it
    // does not start there.
    std::string cubeMap;
    std::string diffuseMap;
    std::string specularMap;
    int blobCount;
    float moveScale;
    int resolution;
    float cellSize;
    float threshold;
    BlobParams blobs[kMaxBlobs];
};

inline std::string TexturesDirOf(const ModuleState& module)
{
    return module.basePath + "/resources/textures/";
}

inline std::string RelativeToTextures(const ModuleState& module, const std::string& path)
{
    const std::string dir = TexturesDirOf(module);
    return path.compare(0, dir.size(), dir) == 0 ? path.substr(dir.size()) : path;
}

// Whether Windows opens the path component as a device (the name before the
// first dot, trailing spaces dropped, in any case).
inline bool NamesADevice(const std::string& component)
{
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

// A path that cannot name a file outside the textures directory, nor a
// device: it starts there, and what follows is relative, names no drive or
// scheme, never steps up (Windows also reads "..." or ". ." as a step up, so
// a component of only dots and spaces counts as one) and has no device name
// as a component.
inline bool StaysInsideTextures(const ModuleState& module, const std::string& path)
{
    const std::string dir = TexturesDirOf(module);
    if (path.compare(0, dir.size(), dir) != 0)
        return false;
    const std::string rest = path.substr(dir.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == '\\' || rest.find(':') != std::string::npos)
        return false;
    std::string component;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '/' || rest[i] == '\\') {
            if (component.find('.') != std::string::npos && component.find_first_not_of(". ") == std::string::npos)
                return false;
            if (NamesADevice(component))
                return false;
            component.clear();
        } else {
            component += rest[i];
        }
    }
    return true;
}

inline PresetOutcome ReadOutcome(const ModuleState& module)
{
    const SceneParams& scene = module.scene;
    const Blobby& blobby = *module.blobby;
    PresetOutcome outcome{scene.fov,
                          scene.aspectRatio,
                          scene.worldRotation,
                          scene.showCube,
                          scene.blendStyle,
                          scene.bgTopColour,
                          scene.bgBottomColour,
                          scene.globalSpeed,
                          RelativeToTextures(module, scene.cubeMapPath),
                          RelativeToTextures(module, scene.diffuseMapPath),
                          RelativeToTextures(module, scene.specularMapPath),
                          blobby.blobCount,
                          blobby.moveScale,
                          blobby.resolution,
                          blobby.cellSize,
                          blobby.threshold,
                          {}};
    for (int i = 0; i < kMaxBlobs; ++i)
        outcome.blobs[i] = blobby.blobs[i];
    return outcome;
}

// The resolution and cell size that SetResolution(n) leaves.
inline void SetResolution(PresetOutcome& outcome, int n)
{
    outcome.resolution = n;
    outcome.cellSize = 1.0f / static_cast<float>(n);
}

inline void SetWholeVector(Vec3& v, float value)
{
    v = {value, value, value};
}

inline void SetWholeBlob(BlobParams& blob, float value)
{
    SetWholeVector(blob.position, value);
    blob.strength = value;
    SetWholeVector(blob.speed, value);
}

// NaN equals NaN here: a preset that asks for NaN gets NaN.
inline ::testing::AssertionResult SameFloat(const char* what, float expected, float actual)
{
    if ((std::isnan(expected) && std::isnan(actual)) || expected == actual)
        return ::testing::AssertionSuccess();
    std::ostringstream message;
    message.precision(9);
    message << what << ": expected " << expected << ", got " << actual;
    return ::testing::AssertionFailure() << message.str();
}

inline void ExpectSameVector(const std::string& what, const Vec3& expected, const Vec3& actual)
{
    EXPECT_TRUE(SameFloat((what + ".x").c_str(), expected.x, actual.x));
    EXPECT_TRUE(SameFloat((what + ".y").c_str(), expected.y, actual.y));
    EXPECT_TRUE(SameFloat((what + ".z").c_str(), expected.z, actual.z));
}

inline void ExpectSameOutcome(const PresetOutcome& expected, const PresetOutcome& actual)
{
    EXPECT_TRUE(SameFloat("fov", expected.fov, actual.fov));
    EXPECT_TRUE(SameFloat("aspectRatio", expected.aspectRatio, actual.aspectRatio));
    ExpectSameVector("worldRotation", expected.worldRotation, actual.worldRotation);
    EXPECT_EQ(expected.showCube, actual.showCube) << "showCube";
    EXPECT_EQ(expected.blendStyle, actual.blendStyle) << "blendStyle";
    EXPECT_EQ(expected.bgTopColour, actual.bgTopColour) << "bgTopColour";
    EXPECT_EQ(expected.bgBottomColour, actual.bgBottomColour) << "bgBottomColour";
    EXPECT_TRUE(SameFloat("globalSpeed", expected.globalSpeed, actual.globalSpeed));
    EXPECT_EQ(expected.cubeMap, actual.cubeMap) << "cubeMapPath";
    EXPECT_EQ(expected.diffuseMap, actual.diffuseMap) << "diffuseMapPath";
    EXPECT_EQ(expected.specularMap, actual.specularMap) << "specularMapPath";
    EXPECT_EQ(expected.blobCount, actual.blobCount) << "blobCount";
    EXPECT_TRUE(SameFloat("moveScale", expected.moveScale, actual.moveScale));
    EXPECT_EQ(expected.resolution, actual.resolution) << "resolution";
    EXPECT_TRUE(SameFloat("cellSize", expected.cellSize, actual.cellSize));
    EXPECT_TRUE(SameFloat("threshold", expected.threshold, actual.threshold));
    for (int i = 0; i < kMaxBlobs; ++i) {
        const std::string blob = "blobs[" + std::to_string(i) + "]";
        ExpectSameVector(blob + ".position", expected.blobs[i].position, actual.blobs[i].position);
        EXPECT_TRUE(SameFloat((blob + ".strength").c_str(), expected.blobs[i].strength, actual.blobs[i].strength));
        ExpectSameVector(blob + ".speed", expected.blobs[i].speed, actual.blobs[i].speed);
    }
}
