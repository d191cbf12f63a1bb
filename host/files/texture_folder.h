// Textures from the author's own folder (--textures DIR, or the textures
// folder beside the presets folder of a --preset-file): the module's
// opening of <addon>/resources/textures/NAME opens DIR/NAME when that file
// exists, so that a texture a preset names is used, and watched, without
// laying out the add-on again. The add-on's own file is opened when DIR
// lacks the name but the add-on has it; when neither has it, DIR/NAME is
// what the module is told is missing (and what --watch waits for). NAME
// meets the add-on's rule for texture names, or nothing is redirected.
#pragma once

#include <string>

// The folder the options give: --textures, else "<presets folder>/../textures"
// of a --preset-file kept in a folder called presets, when that is a
// folder; else empty. `textures` and `presetFile` as given.
std::string ChooseTextureFolder(const std::string& textures, const std::string& presetFile);

void SetTextureFolderOverride(const std::string& addonPath, const std::string& folder);

// The file that opening `name` opens instead; null for every other name.
// `storage` holds the returned name.
const char* OverriddenTextureOpen(const char* name, std::string& storage);

// True when `path` is a file of the author's textures folder, as
// OverriddenTextureOpen names it.
bool IsInTextureFolder(const std::string& path);

// True when `path` names a folder.
bool IsFolder(const std::string& path);
