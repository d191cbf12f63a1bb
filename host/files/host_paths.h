// Where the host finds things when no option says: the add-on folder beside
// the host's bin folder, and the two directories behind "special://".
#pragma once

#include <string>

std::string HostExeDir();

// `dir` as an absolute path without a trailing separator.
std::string AbsoluteDir(const std::string& dir);

std::string DefaultAddonDir();  // <host exe dir>/../addon/screensaver.glomera
std::string DefaultHomeDir();   // %APPDATA%/vumo; empty when APPDATA is not set
