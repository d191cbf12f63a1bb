// Reading a whole file into memory with a bound, for the host and the tools.
// The file is looked at before it is opened, so that a FIFO or a device never
// blocks the reader and a file larger than the bound is refused before any
// memory is taken for it. On failure `bytes` is left empty.
#pragma once

#include <cstdint>
#include <string>

enum class WholeFileStatus {
    Ok,
    Missing,  // no such file, or a path that cannot be looked up
    Folder,
    NotRegular,  // a FIFO, a device, a socket
    TooLarge,    // larger than the caller's bound
    Unreadable,  // could not be opened, or changed size while being read
};

struct WholeFile {
    WholeFileStatus status = WholeFileStatus::Missing;
    uint64_t size = 0;  // the size on disk, also when it is over the bound
    std::string bytes;
};

WholeFile ReadWholeFile(const std::string& path, uint64_t maxBytes);

// "is missing", "is a folder", "is not a regular file", "is larger than N
// bytes", "cannot be read": the words that follow a file's name in a message.
// Empty for Ok.
std::string WholeFileProblem(const WholeFile& file, uint64_t maxBytes);
