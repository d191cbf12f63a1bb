/*
 * Loads a regular file in one piece or reports why it could not. ReadWholeFile checks the path's
 * kind and size first, then opens it and compares what it read with that size. WholeFileProblem
 * turns the resulting status into words for a message.
 */
#include "base/whole_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

#if defined(_WIN32)
using FileStat = struct _stat64;
// The 64-bit variant keeps sizes of 2 GB and more intact on Windows.
int StatPath(const char* path, FileStat* info)
{
    return _stat64(path, info);
}
#else
using FileStat = struct stat;
int StatPath(const char* path, FileStat* info)
{
    return stat(path, info);
}
#endif

}  // namespace

WholeFile ReadWholeFile(const std::string& path, uint64_t maxBytes)
{
    WholeFile file;
    FileStat info{};
    if (path.empty() || StatPath(path.c_str(), &info) != 0) {
        file.status = WholeFileStatus::Missing;
        return file;
    }
    if ((info.st_mode & S_IFMT) == S_IFDIR) {
        file.status = WholeFileStatus::Folder;
        return file;
    }
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        file.status = WholeFileStatus::NotRegular;
        return file;
    }
    file.size = static_cast<uint64_t>(info.st_size);
    // The bound is inclusive: a file of exactly maxBytes is still read.
    if (file.size > maxBytes) {
        file.status = WholeFileStatus::TooLarge;
        return file;
    }
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        file.status = WholeFileStatus::Unreadable;
        return file;
    }
    // One byte more than the size seen, so that a file that grew since is
    // noticed instead of being cut short without a word.
    file.bytes.resize(static_cast<size_t>(file.size) + 1);
    const size_t read = std::fread(file.bytes.data(), 1, file.bytes.size(), stream);
    std::fclose(stream);
    // For a size of 10, 11 bytes are asked for and exactly 10 must arrive: 11 means the file grew,
    // fewer that it shrank or the read failed.
    if (read != file.size) {
        file.bytes.clear();
        file.status = WholeFileStatus::Unreadable;
        return file;
    }
    // Drops the spare byte that was added to detect growth.
    file.bytes.resize(read);
    file.status = WholeFileStatus::Ok;
    return file;
}

std::string WholeFileProblem(const WholeFile& file, uint64_t maxBytes)
{
    switch (file.status) {
    case WholeFileStatus::Ok: return "";
    case WholeFileStatus::Missing: return "is missing";
    case WholeFileStatus::Folder: return "is a folder";
    case WholeFileStatus::NotRegular: return "is not a regular file";
    case WholeFileStatus::TooLarge: return "is larger than " + std::to_string(maxBytes) + " bytes";
    case WholeFileStatus::Unreadable: return "cannot be read";
    }
    // Reached only by a value outside the enumeration, as every named status returns above.
    return "cannot be read";
}
