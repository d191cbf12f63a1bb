// The host's answers to bad command lines and broken modules: a one-line
// message and exit status 2 (usage) or 1 (run time), never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glomera_version.h"
#include "host_process.h"

namespace {

struct BadInvocation {
    const char* what;
    std::vector<std::string> args;
    DWORD status;
    const char* message;
};

std::string PartialExportsDir() { return BinDir() + "/../host-test-modules/partial-exports"; }

void ExpectFailure(const BadInvocation& c)
{
    SCOPED_TRACE(c.what);
    const HostResult r = RunHost(c.args);
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, c.status) << r.output;
    EXPECT_NE(r.output.find("glomera-host: error: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
}

}  // namespace

TEST(HostCommandLine, UsageErrorsExitWithStatusTwo)
{
    const BadInvocation cases[] = {
        {"unknown option", {"--bogus"}, 2, "unknown option '--bogus'"},
        {"zero width", {"--size", "0x720"}, 2, "bad size '0x720'"},
        {"negative size", {"--size", "-640x480"}, 2, "bad size"},
        {"size without height", {"--size", "640"}, 2, "bad size"},
        {"absurd size", {"--size", "100000x100000"}, 2, "bad size"},
        {"frames not a number", {"--frames", "ten"}, 2, "bad frame count 'ten'"},
        {"negative frames", {"--frames", "-1"}, 2, "bad frame count"},
        {"trailing junk", {"--frames", "5x"}, 2, "bad frame count"},
        {"missing value", {"--frames"}, 2, "needs a value"},
        {"capture interval zero", {"--capture-every", "0"}, 2, "bad capture interval"},
        {"zero runs", {"--runs", "0"}, 2, "bad run count"},
        {"minutes not positive", {"--minutes", "0"}, 2, "bad minutes"},
        {"frames and minutes", {"--frames", "3", "--minutes", "1"}, 2, "exclude each other"},
    };
    for (const BadInvocation& c : cases)
        ExpectFailure(c);
}

TEST(HostCommandLine, RuntimeErrorsExitWithStatusOne)
{
    ScratchDir empty;
    const BadInvocation cases[] = {
        {"no DLL in the add-on folder", {"--addon", empty.Path(), "--frames", "1"}, 1, "cannot load"},
        {"DLL lacking exports",
         {"--addon", PartialExportsDir(), "--frames", "1"},
         1,
         "lacks the export(s) Destroy, GetStatus, HasSettings, GetSettings, FreeSettings, SetSetting"},
        {"unknown preset", {"--preset", "No Such Preset", "--frames", "1"}, 1, "no preset 'No Such Preset'"},
        {"preset index out of range", {"--preset", "100000", "--frames", "1"}, 1, "no preset '100000'"},
    };
    for (const BadInvocation& c : cases)
        ExpectFailure(c);
}

TEST(HostCommandLine, HelpPrintsUsageAndSucceeds)
{
    const HostResult r = RunHost({"--help"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_NE(r.output.find("usage: glomera-host"), std::string::npos) << r.output;
}

TEST(HostCommandLine, VersionPrintsTheBuildVersionAndLoadsNothing)
{
    ScratchDir empty;  // no module here: --version must not look for one
    const HostResult r = RunHost({"--addon", empty.Path(), "--version"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u) << r.output;
    // stdout is in text mode, as for any Windows program.
    EXPECT_EQ(r.output, std::string("glomera-host ") + GLOMERA_VERSION + "\r\n");
}
