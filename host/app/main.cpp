// glomera-host: the stand-in for the media-center host. Loads the module,
// gives it a window and a Direct3D 9 device, plays the host's file layer
// and drives a screensaver run; see docs/host.md.
#include <cstdio>

#include "glomera_version.h"
#include "host/app/host_app.h"
#include "host/logic/host_messages.h"
#include "host/logic/host_options.h"
#include "host/module/crash_report.h"

int main(int argc, char** argv)
{
    // Unbuffered, so that a module that crashes the process still leaves
    // every line printed before it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    InstallCrashReport();
    const OptionsResult parsed = ParseHostOptions(argc, argv);
    if (!parsed.error.empty())
        return Fail(kExitUsageError, parsed.error + " (see glomera-host --help)");
    if (parsed.options.help) {
        std::fputs(HostUsage(), stdout);
        return kExitOk;
    }
    if (parsed.options.version) {
        std::printf("glomera-host %s\n", GLOMERA_VERSION);
        return kExitOk;
    }
    HostApp host(parsed.options);
    return host.Run();
}
