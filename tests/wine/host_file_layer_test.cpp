// The host's file layer: how "special://" names map onto the two roots,
// which names are refused, the sorted searches, the module finding its
// presets only through the fallback directories, and the reports of every
// call that the trace records.
#include <gtest/gtest.h>

#include <io.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host/files/file_layer.h"
#include "host/files/mapped_names.h"
#include "host_process.h"

namespace {

// One root has no separator at its end and the other ends in a backslash, so the cases show that
// either spelling gives a single separator after the root: "D:\\vumo\\" plus "addons/x" becomes
// "D:\\vumo/addons/x".
const SpecialRoots kRoots = {"C:/roots/home", "D:\\vumo\\"};

// The mapped field is null unless the expected result is Mapped, so check the mapping before
// reading it.
struct NameCase {
    const char* name;
    NameMapping mapping;
    const char* mapped;  // for Mapped
};

// A preset that only sets the field of view.
const char* kPresetText = "<screensaver><fov>50</fov></screensaver>";

// Returns void because ASSERT_TRUE needs that. A failed write ends only this helper, and the
// calling test runs on with the failure recorded.
void WritePresets(const std::string& addonRoot, const std::vector<std::string>& names)
{
    // With home.Path() + "/addons/screensaver.glomera" as the root, the name "alpha" ends up in
    // addons/screensaver.glomera/resources/presets/alpha.xml below home.
    const std::string dir = addonRoot + "/resources/presets";
    MakeDirs(dir);
    for (const std::string& name : names)
        ASSERT_TRUE(WriteWholeFile(dir + "/" + name + ".xml", kPresetText)) << name;
}

// An add-on folder that holds the module and nothing else, so that the
// module's own search fails and it falls back to the special:// roots.
void CopyModuleOnly(const std::string& dir)
{
    ASSERT_TRUE(CopyFileA((AddonDir() + "/glomera.dll").c_str(), (dir + "/glomera.dll").c_str(), FALSE));
}

}  // namespace

TEST(HostSpecialNames, MapOrRefuseOrPassThrough)
{
    // Dots inside a longer name, as in "a..b", are harmless, but a part such as "...", or ". ." is
    // refused along with "..". A separator right after the root is refused, while a doubled one
    // deeper down is kept as written. A colon is refused both as a drive and as a stream. Root
    // names are case-sensitive, so "HOME" is no special name and passes through.
    const NameCase cases[] = {
        {"special://home/addons/x/a.xml", NameMapping::Mapped, "C:/roots/home/addons/x/a.xml"},
        {"special://vumo/addons/x/presets//*.xml", NameMapping::Mapped, "D:\\vumo/addons/x/presets//*.xml"},
        {"special://home/a/./b.dds", NameMapping::Mapped, "C:/roots/home/a/./b.dds"},
        {"special://home/a..b/c", NameMapping::Mapped, "C:/roots/home/a..b/c"},
        {"special://home/..", NameMapping::Refused, nullptr},
        {"special://home/a/../../b", NameMapping::Refused, nullptr},
        {"special://home/a\\..\\..\\b", NameMapping::Refused, nullptr},
        {"special://vumo/a/.../b", NameMapping::Refused, nullptr},
        {"special://vumo/a/. ./b", NameMapping::Refused, nullptr},
        {"special://home//etc/passwd", NameMapping::Refused, nullptr},
        {"special://home/\\windows", NameMapping::Refused, nullptr},
        {"special://home/C:/windows/win.ini", NameMapping::Refused, nullptr},
        {"special://home/a.xml:stream", NameMapping::Refused, nullptr},
        {"Z:/srv/vumo/resources/presets/a.xml", NameMapping::PassThrough, nullptr},
        {"special://temp/a.xml", NameMapping::PassThrough, nullptr},
        {"special://HOME/a.xml", NameMapping::PassThrough, nullptr},
        {"relative/a.xml", NameMapping::PassThrough, nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string mapped;
        EXPECT_EQ(MapSpecialName(c.name, kRoots, mapped), c.mapping);
        // Comparing a std::string with the null pointer of the other cases would be undefined
        // behaviour.
        if (c.mapping == NameMapping::Mapped) {
            EXPECT_EQ(mapped, c.mapped);
        }
    }
}

TEST(HostSpecialNames, ARootThatIsNotSetRefusesItsNames)
{
    // Joining an empty root with "/a.xml" would name a file at the top of the current drive, so
    // the name has to be refused instead. The second call shows that one unset root leaves the
    // other usable.
    std::string mapped;
    EXPECT_EQ(MapSpecialName("special://home/a.xml", SpecialRoots{"", "V:/x"}, mapped), NameMapping::Refused);
    EXPECT_EQ(MapSpecialName("special://vumo/a.xml", SpecialRoots{"", "V:/x"}, mapped), NameMapping::Mapped);
}

TEST(HostFileLayer, SearchesDeliverNamesSortedIgnoringCase)
{
    ScratchDir home;
    // Created out of order on purpose. A plain byte comparison would put "Beta.xml" before
    // "alpha.xml", since 'B' is 0x42 and 'a' is 0x61. "Beta.xml" precedes "beta2.xml" because '.'
    // (0x2E) is below '2' (0x32). The pattern leaves out other.txt.
    for (const char* name : {"gamma.xml", "Beta.xml", "alpha.xml", "_under.xml", "beta2.xml", "other.txt"})
        ASSERT_TRUE(WriteWholeFile(home.Path() + "/" + name, "x"));
    // The layer keeps the roots between calls, so each test that calls it in-process sets its own
    // first; an earlier test's scratch directory is already gone.
    SetFileLayerRoots(SpecialRoots{home.Path(), ""});

    __finddata64_t found;
    const intptr_t handle = FileLayerFindFirst64("special://home/*.xml", &found);
    ASSERT_NE(handle, -1);
    // The first match arrives with the opening call, so it is stored before FileLayerFindNext64
    // overwrites the record.
    std::vector<std::string> names{found.name};
    while (FileLayerFindNext64(handle, &found) == 0)
        names.push_back(found.name);
    EXPECT_EQ(FileLayerFindClose(handle), 0);
    // Letters compare as upper case, as NTFS lists them: '_' (0x5F) comes after.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.xml", "Beta.xml", "beta2.xml", "gamma.xml", "_under.xml"}));
    EXPECT_EQ(FileLayerFindNext64(handle, &found), -1) << "a closed search must not deliver";
    EXPECT_EQ(FileLayerFindClose(handle), -1);
}

TEST(HostFileLayer, RefusedAndMissingNamesFailAsMissingFiles)
{
    ScratchDir home;
    MakeDirs(home.Path() + "/inner");
    ASSERT_TRUE(WriteWholeFile(home.Path() + "/inner/a.xml", "inside"));
    ASSERT_TRUE(WriteWholeFile(home.Path() + "/outside.xml", "outside"));
    // The root is the inner directory, which leaves outside.xml as a real file one level above it.
    // A null result for "../outside.xml" therefore cannot come from a missing file.
    SetFileLayerRoots(SpecialRoots{home.Path() + "/inner", ""});

    // Proves that the root works, so that the failures below mean something.
    FILE* inside = FileLayerFopen("special://home/a.xml", "rb");
    ASSERT_NE(inside, nullptr);
    fclose(inside);
    EXPECT_EQ(FileLayerFopen("special://home/../outside.xml", "rb"), nullptr);
    EXPECT_EQ(FileLayerFopen("special://home/missing.xml", "rb"), nullptr);

    __finddata64_t found;
    // Unrefused, this search would match outside.xml.
    EXPECT_EQ(FileLayerFindFirst64("special://home/../*.xml", &found), -1);
    EXPECT_EQ(FileLayerFindFirst64("special://home/*.none", &found), -1);
    // A plain path is the platform's: it reaches the outer directory.
    const intptr_t plain = FileLayerFindFirst64((home.Path() + "/*.xml").c_str(), &found);
    ASSERT_NE(plain, -1);
    EXPECT_STREQ(found.name, "outside.xml");
    FileLayerFindClose(plain);
}

TEST(HostFileLayer, ModuleFindsPresetsThroughTheHomeFallback)
{
    ScratchDir addon, home, vumo;
    CopyModuleOnly(addon.Path());
    // Both roots hold presets here. The expected list lacks "from-vumo", so home wins and the two
    // directories are not merged.
    WritePresets(home.Path() + "/addons/screensaver.glomera", {"gamma", "Beta", "alpha"});
    WritePresets(vumo.Path() + "/addons/screensaver.glomera", {"from-vumo"});
    // The host is a separate process that SetFileLayerRoots in this test cannot reach, so the
    // roots travel as arguments.
    const HostResult r = RunHost({"--addon", addon.Path(), "--home", home.Path(), "--vumo-dir", vumo.Path(), "--size",
                                  "320x240", "--list-presets"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(ListedPresets(r.output), (std::vector<std::string>{"alpha", "Beta", "gamma"})) << r.output;
}

TEST(HostFileLayer, ModuleFallsBackToTheVumoDirectoryWhenHomeHasNone)
{
    ScratchDir addon, home, vumo;
    CopyModuleOnly(addon.Path());
    // The home directory exists but stays empty, which forces the second fallback.
    WritePresets(vumo.Path() + "/addons/screensaver.glomera", {"from-vumo"});
    const HostResult r = RunHost({"--addon", addon.Path(), "--home", home.Path(), "--vumo-dir", vumo.Path(), "--size",
                                  "320x240", "--list-presets", "--frames", "1"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    EXPECT_EQ(ListedPresets(r.output), std::vector<std::string>{"from-vumo"}) << r.output;
}

TEST(HostFileLayer, AModulesOwnFileCallsAreMappedAndEscapesRefused)
{
    // scratch/home and scratch/vumo are the roots; scratch/outside.txt is
    // real, so a refusal cannot pass for a missing file.
    ScratchDir scratch;
    const std::string home = scratch.Path() + "/home";
    const std::string vumo = scratch.Path() + "/vumo";
    // MakeDirs also creates the missing parent, so home itself needs no call of its own.
    MakeDirs(home + "/list");
    MakeDirs(vumo);
    for (const std::string& file : {home + "/inside.txt", vumo + "/inside.txt", scratch.Path() + "/outside.txt",
                                    home + "/list/b.txt", home + "/list/A.txt", home + "/list/c.txt"})
        ASSERT_TRUE(WriteWholeFile(file, "x")) << file;

    const HostResult r = RunHost({"--addon", BinDir() + "/../host-test-modules/file-probe", "--home", home,
                                  "--vumo-dir", vumo, "--size", "320x240", "--frames", "1"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    // Comparing the whole vector also catches extra or reordered probe lines. The directory "sub"
    // is never created, but Windows resolves ".." by text alone, so that name would still reach
    // outside.txt if it were let through.
    EXPECT_EQ(LinesStartingWith(r.output, "probe: "), (std::vector<std::string>{
                                                          "probe: open special://home/inside.txt found",
                                                          "probe: open special://vumo/inside.txt found",
                                                          "probe: open special://home/../outside.txt missing",
                                                          "probe: open special://home/sub/../../outside.txt missing",
                                                          "probe: search special://home/list/*.txt A.txt b.txt c.txt",
                                                          "probe: search special://vumo/../*.txt none",
                                                      }))
        << r.output;
    // The module sees a refusal only as a missing file; the host's own message is what tells the
    // two apart.
    EXPECT_NE(r.output.find("file layer refused 'special://home/../outside.txt'"), std::string::npos) << r.output;
}

namespace {

struct ReportedCall {
    std::string function, mode, name, outcome;
    bool operator==(const ReportedCall& o) const
    {
        return function == o.function && mode == o.mode && name == o.name && outcome == o.outcome;
    }
};

// The observer takes no context argument, so its records go into this global, which the test
// clears before use.
std::vector<ReportedCall> gReported;

void RecordReport(const char* function, const char* mode, const char* name, const char* outcome)
{
    // Searches have no mode, and building a std::string from a null pointer is undefined, so "-"
    // stands in. The strings are copied, so the records do not depend on the caller's pointers.
    gReported.push_back({function, mode ? mode : "-", name, outcome});
    errno = 0;  // an observer that disturbs errno must not change what the module sees
}

}  // namespace

TEST(HostFileLayer, EveryOpenAndSearchIsReportedWithWhereItLookedAndWhatItFound)
{
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home.Path() + "/a.xml", "x"));
    SetFileLayerRoots(SpecialRoots{home.Path(), ""});
    gReported.clear();
    SetFileCallObserver(&RecordReport);

    FILE* found = FileLayerFopen("special://home/a.xml", "rb");
    ASSERT_NE(found, nullptr);
    fclose(found);
    EXPECT_EQ(FileLayerFopen("special://home/b.xml", "rb"), nullptr);
    // RecordReport has just set errno to 0, so this value must be put in place after the observer
    // returns. For the same reason the next check cannot pass on a leftover ENOENT.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(FileLayerFopen("special://home/../a.xml", "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    __finddata64_t match;
    const intptr_t search = FileLayerFindFirst64("special://home/*.xml", &match);
    ASSERT_NE(search, -1);
    FileLayerFindClose(search);
    EXPECT_EQ(FileLayerFindFirst64((home.Path() + "/*.none").c_str(), &match), -1);
    SetFileCallObserver(nullptr);
    // With the observer removed, this matching search must add no sixth record.
    FileLayerFindFirst64("special://home/*.xml", &match);

    // Calls that go ahead are reported under the real path, a refused one under the name as given.
    // Closing a search adds no entry.
    const std::vector<ReportedCall> expected = {
        {"fopen", "rb", home.Path() + "/a.xml", "found"},
        {"fopen", "rb", home.Path() + "/b.xml", "missing"},
        {"fopen", "r", "special://home/../a.xml", "refused"},
        {"_findfirst64", "-", home.Path() + "/*.xml", "found"},
        {"_findfirst64", "-", home.Path() + "/*.none", "missing"},
    };
    // A fatal check, since the loop below indexes gReported by the expected size.
    ASSERT_EQ(gReported.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(gReported[i], expected[i]);
    }
}
