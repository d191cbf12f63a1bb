// The reports of the add-on check and the host about files that will not
// give their look, run as the programs themselves: every row of the hostile
// texture table gets the reason of the module's own check (the module's
// handles on the same rows are tests/wine/hostile_files_test.cpp); sparse
// files of gigabytes and an add-on path too long for the preset search give
// one line each and the documented status, never a crash.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host_process.h"
#include "presets/catalogue.h"
#include "render/texture_file_check.h"
#include "test_paths.h"
#include "tests/hostile/scratch_addon.h"
#include "tests/hostile/texture_cases.h"

namespace {

constexpr DWORD kGuardMs = 300000;

HostResult RunAddonCheck(const std::string& folder)
{
    HostLaunch launch;
    launch.exe = BinDir() + "/glomera-addon-check.exe";
    launch.guardMs = kGuardMs;
    HostResult result = RunHost({folder}, launch);
    // Its lines end in CR LF on Windows.
    result.output.erase(std::remove(result.output.begin(), result.output.end(), '\r'), result.output.end());
    return result;
}

// A file of `bytes` bytes that takes no room: only its end is set.
bool MakeSparseFile(const std::string& path, uint64_t bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(bytes);
    const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

constexpr uint64_t kGigabyte = 1024ull * 1024ull * 1024ull;

}  // namespace

TEST(AddonCheckReports, EveryBrokenCubeMapWithTheModulesReason)
{
    ScratchAddon addon(ProcessUniqueName("addon-check-textures"));
    for (const TextureCase& c : TextureCases()) {
        InstallTexture(addon, c, SourceDir() + "/tests/hostile/textures");
        const std::string file = c.file;
        addon.AddPreset("texture_" + file.substr(0, file.size() - 4) + ".xml", PresetNamingTexture(c.file));
    }
    const HostResult run = RunAddonCheck(addon.Path());
    ASSERT_TRUE(run.finished && run.crashCode == 0) << run.output;
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    for (const TextureCase& c : TextureCases()) {
        SCOPED_TRACE(c.file);
        const std::string line =
            std::string("resources/textures/") + c.file + " (cubemap), which " + TextureFileProblem(c.expected) + "\n";
        EXPECT_EQ(Count(run.output, line), c.expected.Loads() ? 0u : 1u) << run.output;
    }
}

TEST(AddonCheckReports, GiantSparseTexturesAreRefusedUnread)
{
    ScratchAddon addon(ProcessUniqueName("addon-check-giants"));
    for (const uint64_t size : {3 * kGigabyte / 2, 3 * kGigabyte}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(MakeSparseFile((addon.Textures() / "giant.dds").string(), size));
        addon.SetOnlyPreset("Giant.xml", PresetNamingTexture("giant.dds"));
        const HostResult run = RunAddonCheck(addon.Path());
        ASSERT_TRUE(run.finished && run.crashCode == 0) << run.output;
        EXPECT_EQ(run.exitCode, 1u) << run.output;
        EXPECT_EQ(Count(run.output, "which is larger than the 64 MiB the module loads\n"), 3u) << run.output;
        addon.RemoveTexture("giant.dds");
    }
}

TEST(AddonCheckReports, AnAddonPathTooLongForThePresetSearchSaysSo)
{
    const std::string folder =
        "C:/" + std::string(kMaxPresetSearchPatternLength - PresetSearchPattern("").size() - 2, 'a');
    ASSERT_EQ(PresetSearchPattern(folder).size(), kMaxPresetSearchPatternLength + 1);
    const HostResult run = RunAddonCheck(folder);
    ASSERT_TRUE(run.finished && run.crashCode == 0) << run.output;
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    EXPECT_EQ(run.output, "glomera-addon-check: " + PresetSearchPatternProblem(folder) + "\n");
}

// The host's --preset-file and --watch reports: a preset of a gigabyte is
// looked at, not read; textures get the module's reasons.
TEST(HostFileReports, AGiantPresetFileAndBrokenTexturesAreReportedAndTheRunGoesOn)
{
    ScratchAddon addon(ProcessUniqueName("host-file-reports"));
    addon.PutFile("glomera.dll", ReadWholeFile(AddonDir() + "/glomera.dll"));
    InstallTexture(addon, TextureCases()[0], SourceDir() + "/tests/hostile/textures");
    const std::string corpus = SourceDir() + "/tests/hostile/textures";
    for (const char* name : {"palette_rgb_16.dds", "truncated_pixels.dds"})
        addon.PutTexture(name, ReadWholeFile(std::filesystem::path(corpus) / name));
    addon.ClearPresets();
    const std::string textures =
        "<screensaver><cubemap>palette_rgb_16.dds</cubemap><diffusecubemap>truncated_pixels.dds</diffusecubemap>"
        "<specularcubemap>valid_cube.dds</specularcubemap></screensaver>";
    const std::string preset = (addon.Textures().parent_path() / "Loose.txt").string();  // not named *.xml
    WriteWholeFile(preset, textures);
    const std::string giant = (addon.Textures().parent_path() / "Giant.xml").string();
    ASSERT_TRUE(MakeSparseFile(giant, kGigabyte));

    const auto run = [&](const std::string& presetFile) {
        return RunHost({"--addon", addon.Path(), "--preset-file", presetFile, "--size", "64x48", "--frames", "2"},
                       kGuardMs);
    };
    const HostResult broken = run(preset);
    ASSERT_TRUE(broken.finished && broken.crashCode == 0) << broken.output;
    EXPECT_EQ(broken.exitCode, 0u) << broken.output;
    EXPECT_EQ(Count(broken.output, "palette_rgb_16.dds is palette-indexed: "), 1u) << broken.output;
    EXPECT_EQ(Count(broken.output, "truncated_pixels.dds " +
                                       TextureFileProblem({WholeFileStatus::Ok, DdsCubeVerdict::Truncated}) +
                                       ": the module draws that map white"),
              1u)
        << broken.output;
    EXPECT_EQ(Count(broken.output, "glomera-host: watch: "), 2u) << broken.output;

    // Described as the preset it is, whatever its name.
    const std::string notes = (addon.Textures().parent_path() / "Notes.txt").string();
    WriteWholeFile(notes, "no preset here");
    const HostResult words = run(notes);
    ASSERT_TRUE(words.finished && words.crashCode == 0) << words.output;
    EXPECT_EQ(Count(words.output, "Notes.txt holds no <screensaver> element: the module shows its defaults"), 1u)
        << words.output;

    const HostResult huge = run(giant);
    ASSERT_TRUE(huge.finished && huge.crashCode == 0) << huge.output;
    EXPECT_EQ(huge.exitCode, 0u) << huge.output;
    EXPECT_EQ(Count(huge.output, "Giant.xml is larger than 16777216 bytes, more than any preset needs: not checked"),
              1u)
        << huge.output;
    std::filesystem::remove(giant);
}

TEST(HostFileReports, AnAddonPathTooLongForThePresetSearchIsReported)
{
    // The host's own path to the DLL is the add-on path + 12 characters, well
    // within what LoadLibrary takes.
    ScratchDir top;
    std::string folder = top.Path();
    const size_t wanted = kMaxPresetSearchPatternLength + 1 - PresetSearchPattern("").size();
    while (folder.size() < wanted)
        folder += "/" + std::string(std::min<size_t>(100, wanted - folder.size() - 1), 'd');
    MakeDirs(folder);
    ASSERT_TRUE(WriteWholeFile(folder + "/glomera.dll", ReadWholeFile(AddonDir() + "/glomera.dll")));
    const HostResult run = RunHost({"--addon", folder, "--size", "64x48", "--frames", "2"}, kGuardMs);
    ASSERT_TRUE(run.finished && run.crashCode == 0) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(Count(run.output, "host: warning: the add-on path is " + std::to_string(folder.size()) +
                                    " characters long: the module's preset search"),
              1u)
        << run.output;
}
