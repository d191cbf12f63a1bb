// glomera-addon-check FOLDER: whether an add-on folder about to be shipped
// holds every file its looks need, as the module itself finds them: its
// catalogue scan lists the presets, its loader reads each one over the
// defaults, and each of the three cube maps the look ends up with (named by
// the preset or left at a default) must be there and be a complete DDS cube
// map (read with the module's bound, so a giant or a device costs nothing).
// Prints one line per problem, with the reason; exit status 0 when there is
// none, 1 otherwise (an add-on path too long for the module's preset search
// among them), 2 for a usage error.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/printable.h"
#include "iso/blobby.h"
#include "presets/catalogue.h"
#include "presets/preset_loader.h"
#include "presets/scene_params.h"
#include "presets/xml_document.h"
#include "render/texture_file_check.h"

namespace {

// The name after ".../resources/textures/", as a preset writes it.
std::string TextureName(const std::string& path)
{
    static const std::string kFolder = "/resources/textures/";
    const size_t at = path.rfind(kFolder);
    return at == std::string::npos ? path : path.substr(at + kFolder.size());
}

// The preset's own file, and the three cube maps of the look it makes.
int CheckPreset(const std::string& folder, const std::string& preset, const SceneParams& scene)
{
    CXmlDocument document;
    if (document.LoadFromFile((folder + "/resources/presets/" + preset + ".xml").c_str()) < 0) {
        std::printf("glomera-addon-check: preset '%s': resources/presets/%s.xml cannot be read\n",
                    Printable(preset).c_str(), Printable(preset).c_str());
        return 1;
    }
    struct Map {
        const char* key;
        const std::string& path;
    };
    const Map maps[] = {{"cubemap", scene.cubeMapPath},
                        {"diffusecubemap", scene.diffuseMapPath},
                        {"specularcubemap", scene.specularMapPath}};
    int problems = 0;
    for (const Map& map : maps) {
        const TextureFileCheck check = CheckTextureFile(map.path);
        if (!check.Loads()) {
            std::printf("glomera-addon-check: preset '%s' needs resources/textures/%s (%s), which %s\n", preset.c_str(),
                        Printable(TextureName(map.path)).c_str(), map.key, TextureFileProblem(check).c_str());
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glomera-addon-check ADDON_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (const std::string problem = PresetSearchPatternProblem(folder); !problem.empty()) {
        std::printf("glomera-addon-check: %s\n", problem.c_str());
        return 1;
    }
    std::string basePath = folder;
    std::vector<std::string> presets;
    SettleBasePathAndListPresets(basePath, presets);
    // The scan falls back to the host's add-on folders when this one has no
    // presets; a shipped folder must not depend on them.
    if (basePath != folder || presets.empty()) {
        std::printf("glomera-addon-check: %s/resources/presets holds no preset\n", Printable(folder).c_str());
        return 1;
    }
    SceneParams scene;
    const auto blobby = std::make_unique<Blobby>();  // its mesh stores are too big for the stack
    const PresetTarget look{scene, *blobby, basePath};
    int problems = 0;
    for (size_t i = 0; i < presets.size(); ++i) {
        LoadPreset(look, presets, static_cast<int32_t>(i));
        problems += CheckPreset(folder, presets[i], scene);
    }
    if (problems > 0)
        return 1;
    std::printf("glomera-addon-check: %u presets, every file they need is in place\n",
                static_cast<unsigned>(presets.size()));
    return 0;
}
