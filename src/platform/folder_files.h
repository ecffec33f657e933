#pragma once
// The files directly inside a folder. Paths are UTF-8 with Windows separators
// ("\"), as the program holds them; the POSIX build, which serves the tests,
// reads "\" as "/".
#include <string>
#include <vector>

// The names (UTF-8, without the folder) of the regular files directly in
// `folder`, in no particular order: folders and other entries are left out.
// None when the folder is missing or cannot be read.
std::vector<std::string> FilesInFolder(const std::string& folder);

// `folder` and `name` joined by one "\".
std::string JoinPath(const std::string& folder, const std::string& name);
