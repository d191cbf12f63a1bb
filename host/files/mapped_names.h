// The host's file names: "special://home/..." and "special://vumo/..." stand
// for two real directories; every other name is the platform's own.
#pragma once

#include <string>

struct SpecialRoots {
    std::string home;  // behind "special://home/"
    std::string vumo;  // behind "special://vumo/"
};

enum class NameMapping {
    PassThrough,  // not a special name: use it as it stands
    Mapped,       // a special name, translated into its directory
    Refused,      // a special name that would leave its directory
};

// Translates `name`. A special name is refused when the part after the
// prefix is absolute, holds a drive letter or stream (':'), or has a ".."
// component (or one of only dots and spaces, which Windows trims to "..").
NameMapping MapSpecialName(const char* name, const SpecialRoots& roots, std::string& mapped);
