/*
 * Reads and sorts the whole directory when a search starts, then hands out names from that
 * snapshot, so later directory changes do not show. The handle is a heap record's address: it
 * stays valid until EndFileSearch, which must run once per successful start.
 */
#include "presets/file_search.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/ascii.h"

namespace {

// All matches are read when the search starts, so that they can be handed
// out in a fixed order; the handle is the address of this record.
struct NativeSearch {
    std::vector<std::string> names;
    size_t next = 0;
};

bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a shorter name.
    return name.size() >= suffix.size() &&
           AsciiEqualsIgnoringCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

NativeSearch* SearchOf(intptr_t handle)
{
    return reinterpret_cast<NativeSearch*>(handle);
}

}  // namespace

intptr_t StartFileSearch(const char* pattern, FileSearchMatch& match)
{
    if (!pattern || std::strncmp(pattern, "special://", 10) == 0)
        return kNoFileSearch;  // only the host's file layer knows these
    const std::string text(pattern);
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash + 1 >= text.size() || text[slash + 1] != '*')
        return kNoFileSearch;
    const std::string directory = text.substr(0, slash + 1);
    const std::string suffix = text.substr(slash + 2);
    // The suffix is compared literally, so a further wildcard could not be honoured.
    if (suffix.find_first_of("*?") != std::string::npos)
        return kNoFileSearch;

    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
    if (!listing)
        return kNoFileSearch;
    auto search = std::make_unique<NativeSearch>();
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name(entry->d_name);
        if (EndsWithIgnoringCase(name, suffix))
            search->names.push_back(name);
    }
    // A handle therefore implies at least one name, which makes names[0] below valid.
    if (search->names.empty())
        return kNoFileSearch;

    std::sort(search->names.begin(), search->names.end(), SearchListsBefore);
    match.name = search->names[0];
    search->next = 1;
    // Ownership passes to the caller; until here any exception frees the record.
    return reinterpret_cast<intptr_t>(search.release());
}

int NextFileSearchMatch(intptr_t handle, FileSearchMatch& match)
{
    if (handle == kNoFileSearch)
        return 1;
    NativeSearch* search = SearchOf(handle);
    if (search->next >= search->names.size())
        return 1;
    match.name = search->names[search->next++];
    return 0;
}

void EndFileSearch(intptr_t handle)
{
    if (handle != kNoFileSearch)
        delete SearchOf(handle);
}
