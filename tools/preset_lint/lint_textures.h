// The textures a preset names, checked as the module will load them: a name
// the loader refuses, a file missing from the add-on's textures folder, or
// a file that fails the module's texture check, with its reason.
#pragma once

#include <string>

// The textures folder of the add-on that holds a preset file:
// <addon>/resources/presets/x.xml gives <addon>/resources/textures. Empty
// when the file does not lie in such a folder.
std::string TexturesFolderOf(const std::string& presetPath);

// Why the texture of this name does not load; empty when it does. With no
// folder (empty texturesDir) only the name itself is checked; the caller
// then says that the files could not be.
std::string TextureProblem(const std::string& name, const std::string& texturesDir);
