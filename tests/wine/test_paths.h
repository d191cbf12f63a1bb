// Where the Wine-run tests find the built add-on, the sources and the host.
#pragma once

#include <cstdlib>
#include <string>

inline std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

inline std::string AddonDir()
{
    return EnvOr("GLOMERA_ADDON_DIR", ".");
}
inline std::string SourceDir()
{
    return EnvOr("GLOMERA_SOURCE_DIR", ".");
}
inline std::string BinDir()
{
    return EnvOr("GLOMERA_BIN_DIR", ".");
}
