// What the host does when something crashes that nothing handled, the
// module above all: one line on stderr naming the exception, the DLL it
// happened in and the entry point the host had called, then exit status 1
// at once, instead of Wine's debugger waiting for someone to attach. Under
// a debugger (the host tests supervise the host as one) the debugger is
// told instead, as usual.
#pragma once

void InstallCrashReport();

// The entry point of the module that the host is inside, for the report;
// null outside the module.
void SetCrashEntry(const char* entry);
