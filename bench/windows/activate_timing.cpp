// Times Activate on a real device in the Windows build, the code the DLL
// runs: once per cube map (each size and format named as all three of a
// preset's maps) and once per large preset. The median of a few runs, with
// the host's clock (host/logic/clock.h). Run it through scripts/wine-run; the
// figures choose the cube-map bounds of render/dds_cube_check.h.
#include <windows.h>

#include <d3d9.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/exports.h"
#include "addon/module_state.h"
#include "host/device/device_window.h"
#include "host/logic/clock.h"
#include "render/dds_layout.h"
#include "tests/hostile/generated_cube_maps.h"
#include "tests/hostile/large_presets.h"

namespace {

// Replaces the whole file. Truncation drops the tail of a longer map written under the same name
// before, and binary mode keeps Windows from turning each 0x0A byte of DDS data into two bytes.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Owns a hidden window with its device and a throw-away add-on folder. Start has to succeed before
// the other calls, because it fills both root_ and the callbacks that they use.
class Bench {
public:
    bool Start(std::string& error)
    {
        WindowRequest request;
        request.width = 320;
        request.height = 240;
        request.presentInterval = D3DPRESENT_INTERVAL_DEFAULT;
        request.shown = false;
        request.hardwareVertices = false;
        if (!CreateRenderWindow(request, window_, error))
            return false;
        // The process id in the name keeps two benches running at the same time out of each
        // other's folder. The window comes first, so when there is no device no folder has been
        // made and root_ is still empty.
        root_ = std::filesystem::temp_directory_path() /
                ("glomera-activate-timing-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(root_ / "resources" / "presets");
        std::filesystem::create_directories(root_ / "resources" / "textures");
        get_addon(&callbacks_);
        return true;
    }

    ~Bench()
    {
        // With an error_code, a folder that cannot be removed is passed over. The throwing
        // overload could end the program here, since an exception must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        DestroyRenderWindow(window_);
    }

    // Empties the folder first, so that the add-on has exactly one preset, whichever was timed
    // before.
    void SetPreset(const std::string& bytes)
    {
        std::filesystem::remove_all(root_ / "resources" / "presets");
        std::filesystem::create_directories(root_ / "resources" / "presets");
        WriteFile(root_ / "resources" / "presets" / "timed.xml", bytes);
    }

    void PutTexture(const std::string& name, const std::string& bytes)
    {
        WriteFile(root_ / "resources" / "textures" / name, bytes);
    }

    void RemoveTexture(const std::string& name) { std::filesystem::remove(root_ / "resources" / "textures" / name); }

    // Median of repeats runs of Activate, each between a Create and a Stop;
    // loaded tells how many of the three cube maps became textures.
    double ActivateMs(int repeats, int& loaded)
    {
        // A named local, because props.addonPath only points into it and it has to last through
        // every Create and Activate of the loop. generic_string gives forward slashes.
        const std::string path = root_.generic_string();
        SaverProps props = {};
        props.device = window_.device;
        props.width = 320;
        props.height = 240;
        props.addonPath = path.c_str();
        std::vector<double> times;
        for (int i = 0; i < repeats; ++i) {
            // Create and Stop stay outside the two clock readings, so the figure holds Activate
            // alone.
            Create(nullptr, &props);
            const double start = NowMs();
            callbacks_.Activate();
            times.push_back(NowMs() - start);
            // Read before Stop, while the module still has its textures. Each comparison gives 0
            // or 1, so the sum runs from 0 to 3. It is assigned, not added up, so the caller sees
            // the last run's count.
            loaded = (gModule.resources.environmentTexture != nullptr) + (gModule.resources.diffuseTexture != nullptr) +
                     (gModule.resources.specularTexture != nullptr);
            Stop();
        }
        // Only the middle position has to be right, so a full sort is not needed. With 3 runs
        // index 1 is the median, and one slow first run cannot shift it; with 4 runs index 2 takes
        // the upper of the two middle times. repeats must be at least 1.
        std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
        return times[repeats / 2];
    }

private:
    RenderWindow window_;
    SaverCallbacks callbacks_ = {};
    std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv)
{
    // --quick: only the sizes that the check accepts, for a look after a change.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    Bench bench;
    std::string error;
    if (!bench.Start(error)) {
        std::fprintf(stderr, "activate_timing: no device: %s\n", error.c_str());
        return 1;
    }

    // The file is the specular map; the other two are the add-on's small
    // defaults, which cost a few milliseconds.
    std::printf("cube maps (as the specular map)\n");
    std::printf("format    edge  levels   file_MB  loaded  activate_ms\n");
    // This preset stays in place for the whole table. The loop below only overwrites timed.dds,
    // the file it names.
    bench.SetPreset("<screensaver><specularcubemap>timed.dds</specularcubemap></screensaver>");
    bench.PutTexture("cube.dds", CubeMapBytes({"A8R8G8B8", 0, 32, FullMipChainLength(32)}));
    bench.PutTexture("cube_diffuse.dds", CubeMapBytes({"A8R8G8B8", 0, 32, FullMipChainLength(32)}));
    // Sizes to expect in the file_MB column: an A8R8G8B8 map of edge 1024 with one level has 6
    // faces of 1024 x 1024 x 4 bytes, which is 24 MB, and a full mip chain adds about a third,
    // giving 32. DXT1 takes half a byte per pixel, so the same edge comes to 3 MB.
    std::vector<GeneratedCubeMap> maps = {
        {"A8R8G8B8", 0, 32, FullMipChainLength(32)},
        {"A8R8G8B8", 0, 512, FullMipChainLength(512)},
        {"A8R8G8B8", 0, 512, 1},
        {"DXT1", kDdsFourCcDxt1, 512, 1},
        {"DXT5", kDdsFourCcDxt5, 512, 1},
        {"A8R8G8B8", 0, 1024, FullMipChainLength(1024)},
        {"A8R8G8B8", 0, 1024, 1},
        {"DXT1", kDdsFourCcDxt1, 1024, FullMipChainLength(1024)},
        {"DXT1", kDdsFourCcDxt1, 1024, 1},
        {"DXT3", kDdsFourCcDxt3, 1024, 1},
        {"DXT5", kDdsFourCcDxt5, 1024, FullMipChainLength(1024)},
        {"DXT5", kDdsFourCcDxt5, 1024, 1},
        {"DXT5", kDdsFourCcDxt5, 1024, 2},
        {"A8R8G8B8", 0, 2048, FullMipChainLength(2048)},
        {"DXT1", kDdsFourCcDxt1, 2048, FullMipChainLength(2048)},
        {"DXT5", kDdsFourCcDxt5, 2048, FullMipChainLength(2048)},
    };
    // The heaviest files run only without --quick: A8R8G8B8 of edge 2048 with one level is 96 MB.
    if (!quick) {
        maps.push_back({"A8R8G8B8", 0, 2048, 1});
        maps.push_back({"DXT1", kDdsFourCcDxt1, 2048, 1});
        maps.push_back({"DXT5", kDdsFourCcDxt5, 2048, 1});
        maps.push_back({"DXT1", kDdsFourCcDxt1, 4096, FullMipChainLength(4096)});
        maps.push_back({"DXT1", kDdsFourCcDxt1, 4096, 1});
    }
    for (const GeneratedCubeMap& map : maps) {
        const std::string bytes = CubeMapBytes(map);
        bench.PutTexture("timed.dds", bytes);
        int loaded = 0;
        // Read the time together with loaded: below 3, at least one map did not become a texture,
        // and the time is not that of a full load.
        const double ms = bench.ActivateMs(3, loaded);
        std::printf("%-8s  %4u  %6u  %8.1f  %6d  %11.1f\n", map.format, map.edge, map.levels,
                    static_cast<double>(bytes.size()) / (1024.0 * 1024.0), loaded, ms);
        // Output to a pipe or file is buffered, so without the flush a crash on a later map would
        // lose the rows already measured.
        std::fflush(stdout);
    }
    // Leaves only the two small cube maps in the folder for the preset table.
    bench.RemoveTexture("timed.dds");
    if (quick)
        return 0;

    std::printf("presets (small cube maps)\n");
    std::printf("preset                                   file_MB  activate_ms\n");
    // All five texts are built here, before the first is timed, and stay in memory together until
    // the end.
    const struct {
        const char* name;
        std::string bytes;
    } presets[] = {
        {"10 MB, two keys", TenMegabytePreset()},
        {"100 000 nested elements", DeeplyNestedPreset()},
        {"one text read by every element's key", SharedTextPreset()},
        {"two texts read by turns", AlternatingTextsPreset()},
        {"a ladder of 600 000 tag levels", LevelLadderPreset()},
    };
    for (const auto& preset : presets) {
        bench.SetPreset(preset.bytes);
        // ActivateMs needs somewhere to put the count; this table does not print it.
        int loaded = 0;
        const double ms = bench.ActivateMs(3, loaded);
        std::printf("%-40s %7.1f  %11.1f\n", preset.name, static_cast<double>(preset.bytes.size()) / (1024.0 * 1024.0),
                    ms);
        std::fflush(stdout);
    }
    return 0;
}
