// The stand-in host over the whole hostile corpus: one host process per
// class of files, cycling through all of them (--runs) with FP exceptions
// unmasked and the device references reported after every run. Each
// process must exit with 0 having run every preset and drawn every frame,
// and no run may keep a device reference.
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "host_process.h"
#include "test_paths.h"
#include "tests/hostile/preset_cases.h"
#include "tests/hostile/scratch_addon.h"
#include "tests/hostile/texture_cases.h"

namespace {

constexpr int kFramesPerRun = 2;
constexpr DWORD kHostLimitMs = 300000;  // a hang guard, far beyond a normal run

// Runs the host on the add-on, cycling through its presets.
HostResult RunHostOn(const ScratchAddon& addon, int runs)
{
    return RunHost({"--addon", addon.Path(), "--size", "160x120", "--frames", std::to_string(kFramesPerRun), "--runs",
                    std::to_string(runs), "--unmask-fp", "--report-resources"},
                   kHostLimitMs);
}

std::string Stem(const std::string& file)
{
    return file.substr(0, file.size() - 4);
}

// No crash, exit 0, every preset run once, every frame drawn, nothing kept.
void ExpectCompleteRuns(const HostResult& run, const std::set<std::string>& presets)
{
    ASSERT_TRUE(run.crashCode == 0) << "the host crashed with exception 0x" << std::hex << run.crashCode << "\n"
                                    << run.output;
    ASSERT_TRUE(run.finished) << "the host still ran after " << kHostLimitMs / 1000 << " s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;

    std::set<std::string> ran;
    const std::regex runLine(R"(run: index=\d+ preset=([^\r\n]*))");  // names may hold spaces
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), runLine), end; it != end; ++it)
        ran.insert((*it)[1]);
    EXPECT_EQ(ran, presets) << run.output;

    const std::string frames = "frames: count=" + std::to_string(kFramesPerRun * presets.size()) + " ";
    EXPECT_NE(run.output.find(frames), std::string::npos) << "expected " << frames << "\n" << run.output;

    const std::regex runReport(R"(resources: phase=run-\d+ .* module_refs=(-?\d+))");
    int reports = 0;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), runReport), end; it != end; ++it) {
        ++reports;
        EXPECT_EQ((*it)[1], "0") << it->str();
    }
    EXPECT_EQ(reports, static_cast<int>(presets.size())) << run.output;
}

std::vector<PresetClass> AllPresetClasses()
{
    std::vector<PresetClass> classes;
    for (const PresetCase& c : PresetCases())
        if (classes.empty() || classes.back() != c.kind)
            classes.push_back(c.kind);
    return classes;
}

class HostileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        addon_.PutFile("glomera.dll", ReadWholeFile(AddonDir() + "/glomera.dll"));
        CopyDefaultTextures(addon_, SourceDir());
    }

    ScratchAddon addon_{ProcessUniqueName("hostile-host")};
};

}  // namespace

TEST_F(HostileHost, RunsEveryPresetOfEachClassToTheEnd)
{
    for (const PresetClass kind : AllPresetClasses()) {
        addon_.ClearPresets();
        std::set<std::string> presets;
        for (const PresetCase& c : PresetCasesOf(kind)) {
            AddPreset(addon_, c, SourceDir() + "/tests/hostile/presets");
            presets.insert(Stem(c.file));
        }
        SCOPED_TRACE("presets from " + *presets.begin() + " on");
        ExpectCompleteRuns(RunHostOn(addon_, static_cast<int>(presets.size())), presets);
    }
}

TEST_F(HostileHost, RunsOnEveryBrokenCubeMap)
{
    addon_.ClearPresets();
    std::set<std::string> presets;
    for (const TextureCase& c : TextureCases()) {
        InstallTexture(addon_, c, SourceDir() + "/tests/hostile/textures");
        const std::string preset = "texture_" + Stem(c.file);
        addon_.AddPreset(preset + ".xml", PresetNamingTexture(c.file));
        presets.insert(preset);
    }
    ExpectCompleteRuns(RunHostOn(addon_, static_cast<int>(presets.size())), presets);
}

// The host's own search lists only the presets that open their own file:
// it runs exactly those.
TEST_F(HostileHost, RunsOnlyThePresetsTheCatalogueLists)
{
    addon_.ClearPresets();
    bool made = false;
    const std::set<std::string> listed = MakeCatalogueFiles(addon_.Presets(), made);
    EXPECT_TRUE(made);
    ExpectCompleteRuns(RunHostOn(addon_, static_cast<int>(listed.size())), listed);
    RemoveCatalogueFiles(addon_.Presets());
}
