/*
 * Creates a folder path from the top down by recursing into the parent before making the last
 * part.
 */
#include "host/files/directories.h"

#include <windows.h>

bool MakeDirectories(const std::string& dir)
{
    if (dir.empty())
        return false;
    DWORD attributes = GetFileAttributesA(dir.c_str());
    // An existing plain file of that name counts as failure.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const size_t cut = dir.find_last_of("/\\");
    // Stops at a root: for "C:\out" the cut is at 2 and follows the colon, so no parent is made.
    // The parent's result is ignored because the creation below fails without it.
    if (cut != std::string::npos && cut > 0 && dir[cut - 1] != ':')
        MakeDirectories(dir.substr(0, cut));
    return CreateDirectoryA(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
