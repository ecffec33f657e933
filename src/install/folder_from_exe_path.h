#pragma once
// The game folder, ending in "\", of an executable given by its full path.
#include <optional>
#include <string>

// Everything before the last "\" at position 5 or later, then "\". The search
// for that backslash stops at the fifth character, so a path with none there
// gives its first three characters (C:\ for a file at a drive root) plus "\";
// a path of one to four characters gives all but its last one plus "\".
// nullopt for an empty path.
std::optional<std::string> FolderFromExePath(const std::string& exePath);
