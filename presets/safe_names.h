// The one rule for names that come from an add-on folder's contents and
// become part of a path: preset file names from the directory search and
// texture names from preset files. A name that passes stays inside the
// directory it is joined to and opens a file there, never a device.
#pragma once

enum class ResourceName {
    PresetName,   // a preset's name, the file name without ".xml": one bare name
    TexturePath,  // a texture name: a relative path, sub-directories allowed
};

// Refused, for either kind:
// - an empty name, or one made only of spaces (or other whitespace);
// - a byte that no Windows file name may hold, < > : " | ? * (':' also
//   rules out drive letters, "special://" and other schemes, and stream
//   names; '?' is what the search puts for a letter the code page lacks);
// - a component, between '/' or '\', made only of dots and whitespace that
//   has a dot ("..", ".", and the forms Windows trims to them);
// - a component that Windows opens as a device: CON, PRN, AUX, NUL, COM1-9,
//   LPT1-9 (also with the superscript digits 1-3), CONIN$ and CONOUT$, in
//   any case, alone or before an extension ("nul.dds", "Aux .tar.gz").
// A texture path is also refused when it starts with a separator; a preset
// name may hold none at all, since a file the search lists has a bare name.
bool IsSafeResourceName(const char* name, ResourceName kind);

inline bool IsSafeTextureName(const char* name)
{
    return IsSafeResourceName(name, ResourceName::TexturePath);
}

// True when every byte of the name is printable ASCII. Any other byte is
// read through the system's ANSI code page, which differs from machine to
// machine: a name that a Linux folder holds in UTF-8 can reach the module
// as "?" and cannot be opened. For tools that warn authors.
bool IsCodePageNeutralName(const char* name);
