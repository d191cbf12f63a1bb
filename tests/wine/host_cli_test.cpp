// The host's answers to bad command lines and broken modules: a one-line
// message and exit status 2 (usage) or 1 (run time), never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glomera_version.h"
#include "host_process.h"
#include "test_paths.h"

namespace {

struct BadInvocation {
    const char* what;
    std::vector<std::string> args;
    DWORD status;
    const char* message;
};

std::string PartialExportsDir()
{
    return BinDir() + "/../host-test-modules/partial-exports";
}

std::string CrashInRenderDir()
{
    return BinDir() + "/../host-test-modules/crash-in-render";
}

// One error line holding the message, and for a usage error nothing else:
// no usage text after it.
void ExpectFailure(const BadInvocation& c, const HostLaunch& launch = HostLaunch())
{
    SCOPED_TRACE(c.what);
    const HostResult r = RunHost(c.args, launch);
    ASSERT_TRUE(r.finished) << r.output;
    EXPECT_EQ(r.exitCode, c.status) << r.output;
    const std::vector<std::string> errors = LinesStartingWith(r.output, "glomera-host: error: ");
    ASSERT_EQ(errors.size(), 1u) << r.output;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << r.output;
    if (c.status == 2) {
        EXPECT_EQ(LinesStartingWith(r.output, "").size(), 1u) << r.output;
        EXPECT_NE(errors[0].find("(see glomera-host --help)"), std::string::npos) << r.output;
    }
}

}  // namespace

// Every usage error is tried in-process (tests/native/host_logic_test.cpp);
// these show what only the real command line shows: one line on stderr,
// exit status 2, nothing else printed.
TEST(HostCommandLine, UsageErrorsExitWithStatusTwo)
{
    const BadInvocation cases[] = {
        {"unknown option", {"--bogus"}, 2, "unknown option '--bogus'"},
        {"value missing before the next option", {"--preset", "--frames", "1"}, 2, "option --preset needs a value"},
        {"empty attached value", {"--preset-file="}, 2, "option --preset-file needs a value"},
        {"options that exclude each other", {"--watch", "--runs", "2"}, 2, "--watch and --runs exclude each other"},
    };
    for (const BadInvocation& c : cases)
        ExpectFailure(c);
}

TEST(HostCommandLine, RuntimeErrorsExitWithStatusOne)
{
    ScratchDir empty;
    const BadInvocation cases[] = {
        // The system's text for the code, not the code alone.
        {"no DLL in the add-on folder", {"--addon", empty.Path(), "--frames", "1"}, 1, "/glomera.dll: "},
        {"samples the device lacks",
         {"--size", "320x240", "--msaa", "16", "--frames", "1"},
         1,
         "--msaa 16: the device offers no 16-sample back buffer (it offers: "},
        {"a full screen larger than the screen",
         {"--fullscreen", "--size", "16000x9000", "--frames", "1"},
         1,
         "--size 16000x9000 is larger than the screen ("},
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

TEST(HostCommandLine, MissingDllIsTheSystemsTextNotACodeAlone)
{
    ScratchDir empty;
    const HostResult r = RunHost({"--addon", empty.Path(), "--frames", "1"});
    const std::vector<std::string> errors = LinesStartingWith(r.output, "glomera-host: error: cannot load ");
    ASSERT_EQ(errors.size(), 1u) << r.output;
    const std::string& line = errors[0];
    const size_t code = line.find(" (error 126)");
    ASSERT_NE(code, std::string::npos) << line;
    const size_t text = line.find("glomera.dll: ") + 13;
    EXPECT_GT(code, text + 3) << "no text before the code: " << line;
}

// Run as a user would, not under the tests' debugger: the host's own
// handler reports the crash instead of Wine's debugger waiting.
TEST(HostCommandLine, ACrashInTheModuleIsOneLineAndStatusOne)
{
    HostLaunch unsupervised;
    unsupervised.supervised = false;
    unsupervised.guardMs = 60000;
    const HostResult r = RunHost({"--addon", CrashInRenderDir(), "--size", "160x120", "--frames", "3"}, unsupervised);
    ASSERT_TRUE(r.finished) << "the host did not end after the crash\n" << r.output;
    EXPECT_EQ(r.exitCode, 1u) << r.output;
    const std::vector<std::string> errors = LinesStartingWith(r.output, "glomera-host: error: ");
    ASSERT_EQ(errors.size(), 1u) << r.output;
    EXPECT_EQ(errors[0].find("glomera-host: error: access violation writing 0x00000010 in glomera.dll+0x"), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find(" during the module's RenderFrame"), std::string::npos) << errors[0];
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
