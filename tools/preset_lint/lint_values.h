// What preset-lint says about one key's text: the value the module makes of
// it, and the ways the text and that value part.
#pragma once

#include <string>
#include <vector>

struct ModuleState;

struct KeyFinding {
    std::string value;                  // as the module stores it
    std::vector<std::string> warnings;  // empty when the text is clean
};

// Applies the text of key (an index of the key table) to module, as the
// loader does, and describes the outcome. Texture names are looked up in
// texturesDir; empty, only the names themselves are checked.
KeyFinding CheckKeyText(ModuleState& module, int key, const char* text, const std::string& texturesDir);
