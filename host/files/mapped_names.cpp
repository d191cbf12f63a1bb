/*
 * Translates the two special prefixes into paths under the caller's root directories and refuses a
 * name that could climb out of them. The prefix picks the root, the remainder is checked component
 * by component, and only then are the two joined, so `mapped` is written for no other outcome.
 */
#include "host/files/mapped_names.h"

#include <cstring>

namespace {

constexpr const char* kHomePrefix = "special://home/";
constexpr const char* kVumoPrefix = "special://vumo/";

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Windows drops trailing dots and spaces from a path component, so "..."
// or ". ." can mean "..": a component of dots and spaces only, longer than
// one character, is taken as a step up.
bool IsStepUp(const char* begin, const char* end)
{
    if (end - begin < 2)
        return false;
    for (const char* c = begin; c != end; ++c)
        if (*c != '.' && *c != ' ')
            return false;
    return true;
}

// Walks the text once and tests each component as it ends, the last one at the terminator.
// "a/../b" is refused; "a//b" and an empty remainder pass, since an empty component is shorter
// than two characters.
bool StaysInside(const char* rest)
{
    if (IsSeparator(rest[0]) || std::strchr(rest, ':'))
        return false;
    const char* component = rest;
    for (const char* c = rest;; ++c) {
        if (*c == '\0' || IsSeparator(*c)) {
            if (IsStepUp(component, c))
                return false;
            if (*c == '\0')
                return true;
            component = c + 1;
        }
    }
}

std::string WithoutTrailingSeparators(const std::string& dir)
{
    std::string result = dir;
    while (result.size() > 1 && IsSeparator(result.back()))
        result.pop_back();
    return result;
}

}  // namespace

NameMapping MapSpecialName(const char* name, const SpecialRoots& roots, std::string& mapped)
{
    if (!name)
        return NameMapping::PassThrough;
    const std::string* root = nullptr;
    size_t prefixLength = 0;
    if (std::strncmp(name, kHomePrefix, std::strlen(kHomePrefix)) == 0) {
        root = &roots.home;
        prefixLength = std::strlen(kHomePrefix);
    } else if (std::strncmp(name, kVumoPrefix, std::strlen(kVumoPrefix)) == 0) {
        root = &roots.vumo;
        prefixLength = std::strlen(kVumoPrefix);
    } else {
        return NameMapping::PassThrough;
    }
    const char* rest = name + prefixLength;
    // An unset root refuses the name, because joining it to an empty directory would give a path
    // from the drive's root.
    if (root->empty() || !StaysInside(rest))
        return NameMapping::Refused;
    const std::string dir = WithoutTrailingSeparators(*root);
    // `dir` keeps at least one character, so back() is valid. A root of "/" gets no second
    // separator.
    mapped = IsSeparator(dir.back()) ? dir + rest : dir + "/" + rest;
    return NameMapping::Mapped;
}
