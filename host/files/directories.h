// Folders the host writes into (--capture).
#pragma once

#include <string>

// Creates `dir` and its missing parents; true when it is a folder after.
bool MakeDirectories(const std::string& dir);
