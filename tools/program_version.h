// `--version` of the project's programs: one line, "<program> <version>",
// on stdout, with the version of the build (cmake/version.cmake).
#pragma once

#include <cstdio>
#include <cstring>

#include "glomera_version.h"

// The command line is the single option --version.
inline bool AsksForVersion(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], "--version") == 0;
}

// Prints the line; returns the exit status 0.
inline int PrintVersion(const char* program)
{
    std::printf("%s %s\n", program, GLOMERA_VERSION);
    return 0;
}
