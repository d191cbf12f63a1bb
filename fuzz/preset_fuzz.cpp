// Arbitrary bytes through the whole preset path: written as a preset file
// under a private add-on directory, loaded by LoadPreset into a module with
// a field object, scanned by the reader's other operations, and checked by
// preset-lint with a short simulation. The loader's one-pass walk must give
// the answers of the reader's literal scans.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "tests/support/literal_xml_document.h"
#include "tests/support/preset_walk_check.h"
#include "tools/preset_lint/lint_file.h"

namespace {

constexpr const char* kPresetName = "fuzz";

// basePath of a throw-away add-on, in memory when /dev/shm exists.
std::string MakeAddonDir()
{
    const std::filesystem::path parent = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "glomera-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "resources" / "presets");
    return pattern;
}

// Removed when the fuzzer exits normally; a crash leaves it for a look.
struct AddonDir {
    std::string path = MakeAddonDir();
    ~AddonDir() { std::filesystem::remove_all(path); }
};

const std::string& AddonPath()
{
    static const AddonDir dir;
    return dir.path;
}

// One module for the whole run: a field object's mesh stores are large, and
// building them for every input would take most of the time.
struct FuzzModule {
    FuzzModule()
    {
        state.basePath = AddonPath();
        state.blobby = std::make_unique<Blobby>();
        state.presetSetting.AddEntry(kPresetName);
    }
    ModuleState state;
};

ModuleState& Module()
{
    static FuzzModule module;
    return module.state;
}

void CountVisit(const char*, int32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = AddonPath() + "/resources/presets/" + kPresetName + ".xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ModuleState& module = Module();
    // What ApplyDefaults leaves alone starts over, so that a crash reproduces
    // from its input alone.
    module.scene = SceneParams{};
    module.blobby->blobCount = kMaxBlobs;
    LoadSelectedPreset(module);

    LiteralXmlDocument document;
    if (document.LoadFromFile(path.c_str()) == CXmlDocument::kLoaded) {
        const std::string disagreement = FindWalkDisagreement(document);
        if (!disagreement.empty()) {
            std::fprintf(stderr, "fast walk differs: %s\n", disagreement.c_str());
            std::abort();
        }
    }

    // One frame reaches every step of the simulation; more only cost time.
    LintOptions lint;
    lint.frames = 1;
    LintPresetFile(path, lint);

    const std::string text(reinterpret_cast<const char*>(data), size);
    LiteralXmlDocument fromString;
    fromString.LoadFromString(text.c_str());
    fromString.CountTags("screensaver");
    fromString.ForEachTag("fov", CountVisit);
    return 0;
}
