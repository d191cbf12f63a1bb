/*
 * Stands in for the C runtime's open and find functions inside the module. Names pass through the
 * preset and texture overrides or the special-name mapping, then go to the real runtime, and the
 * observer hears the outcome. A search is read to its end at once, sorted and stored under a
 * handle of this layer's own, from which the later find calls are served.
 */
#include "host/files/file_layer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "host/files/open_record.h"
#include "host/files/preset_file_override.h"
#include "host/files/texture_folder.h"
#include "host/module/import_patch.h"

namespace {

SpecialRoots gRoots;
FileCallObserver gObserver = nullptr;

// A finished search: every match, read up front and sorted, and the
// position of the next one to hand out.
struct SortedSearch {
    std::vector<__finddata64_t> matches;
    size_t next = 0;
};

// Open searches by the handle the module holds. An entry lives until FileLayerFindClose erases it.
std::map<intptr_t, SortedSearch> gSearches;
// Counts up from 0, so the first handle is 1 and a closed handle is not given out again; a late
// call with it fails and does not reach a newer search.
intptr_t gLastHandle = 0;

bool NameBefore(const __finddata64_t& a, const __finddata64_t& b)
{
    return SearchListsBefore(a.name, b.name);
}

// Resolves `name` for the C runtime; null when the name is refused.
const char* Resolve(const char* name, std::string& storage)
{
    // A mapped name points into `storage`, which the caller must keep alive while using the
    // result; a passed-through name is the module's own pointer.
    switch (MapSpecialName(name, gRoots, storage)) {
    case NameMapping::Mapped: return storage.c_str();
    case NameMapping::Refused:
        // The module would only see a missing file; say which name it was.
        std::fprintf(stderr, "glomera-host: file layer refused '%s'\n", name);
        return nullptr;
    case NameMapping::PassThrough:
    default: return name;
    }
}

// The module sees errno as the C runtime left it, whatever the observer does.
void Tell(const char* function, const char* mode, const char* name, const char* resolved, bool found)
{
    if (!gObserver)
        return;
    const int error = errno;
    gObserver(function, mode, resolved ? resolved : name, !resolved ? "refused" : found ? "found" : "missing");
    errno = error;
}

}  // namespace

void SetFileLayerRoots(const SpecialRoots& roots)
{
    gRoots = roots;
}

void SetFileCallObserver(FileCallObserver observer)
{
    gObserver = observer;
}

FILE* __cdecl FileLayerFopen(const char* name, const char* mode)
{
    std::string storage;
    // Overrides come first and see the name as the module wrote it. Only a name that neither
    // override claims goes through the special-name mapping.
    const char* overridden = OverriddenPresetOpen(name);
    if (!overridden)
        overridden = OverriddenTextureOpen(name, storage);
    const char* resolved = overridden ? overridden : Resolve(name, storage);
    FILE* file = nullptr;
    if (resolved) {
        // Recorded before the open, so a file that turns out to be missing is on the list as well.
        RecordOpen(resolved);
        file = fopen(resolved, mode);
    } else {
        errno = ENOENT;
    }
    Tell("fopen", mode ? mode : "null", name, resolved, file != nullptr);
    return file;
}

intptr_t __cdecl FileLayerFindFirst64(const char* pattern, struct __finddata64_t* data)
{
    std::string storage;
    const char* resolved = Resolve(pattern, storage);
    if (!resolved || !data) {
        Tell("_findfirst64", nullptr, pattern, resolved, false);
        // Set after Tell so that the module gets the reason for this refusal: ENOENT for a refused
        // name, EINVAL for a missing result buffer.
        errno = resolved ? EINVAL : ENOENT;
        return -1;
    }
    __finddata64_t match = {};
    SortedSearch search;
    std::string overridden;
    // Compared with the pattern as given, not as resolved, because the override was built from the
    // addon path the module uses. The single match carries just a name; its size, times and
    // attributes stay zero.
    if (OverriddenPresetSearch(pattern, overridden)) {
        std::snprintf(match.name, sizeof match.name, "%s", overridden.c_str());
        search.matches.push_back(match);
        Tell("_findfirst64", nullptr, pattern, resolved, true);
    } else {
        intptr_t real = _findfirst64(resolved, &match);
        Tell("_findfirst64", nullptr, pattern, resolved, real != -1);
        // Leaving here when nothing matched means that `matches` has at least one entry below,
        // which taking element 0 relies on.
        if (real == -1)
            return -1;
        do
            search.matches.push_back(match);
        while (_findnext64(real, &match) == 0);
        _findclose(real);
        std::sort(search.matches.begin(), search.matches.end(), NameBefore);
    }

    *data = search.matches[0];
    // The first match is delivered by this call. With three matches, two calls of
    // FileLayerFindNext64 give the second and third, and the next one fails with ENOENT.
    search.next = 1;
    const intptr_t handle = ++gLastHandle;
    gSearches.emplace(handle, std::move(search));
    return handle;
}

int __cdecl FileLayerFindNext64(intptr_t handle, struct __finddata64_t* data)
{
    auto it = gSearches.find(handle);
    if (it == gSearches.end() || !data) {
        errno = EINVAL;
        return -1;
    }
    SortedSearch& search = it->second;
    if (search.next >= search.matches.size()) {
        errno = ENOENT;
        return -1;
    }
    *data = search.matches[search.next++];
    return 0;
}

int __cdecl FileLayerFindClose(intptr_t handle)
{
    // Erasing nothing means the handle is unknown or already closed.
    if (gSearches.erase(handle) == 0) {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

// The three find functions have to be replaced together: the handles given out here are keys into
// gSearches and mean nothing to the real C runtime.
int InstallFileLayer(HMODULE module)
{
    struct Hook {
        const char* name;
        void* replacement;
    };
    const Hook hooks[] = {
        {"fopen", reinterpret_cast<void*>(&FileLayerFopen)},
        {"_findfirst64", reinterpret_cast<void*>(&FileLayerFindFirst64)},
        {"_findnext64", reinterpret_cast<void*>(&FileLayerFindNext64)},
        {"_findclose", reinterpret_cast<void*>(&FileLayerFindClose)},
    };
    int patched = 0;
    // An import that cannot be patched is just not counted, so the caller can tell from a result
    // below 4 that some function is not redirected.
    for (const Hook& hook : hooks)
        if (PatchImport(module, "msvcrt.dll", hook.name, hook.replacement))
            ++patched;
    return patched;
}
