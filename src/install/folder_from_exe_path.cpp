#include "install/folder_from_exe_path.h"

#include <vector>

std::optional<std::string> FolderFromExePath(const std::string& exePath) {
    // Positions count characters, not bytes: note where each UTF-8 character starts.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < exePath.size(); ++i)
        if ((static_cast<unsigned char>(exePath[i]) & 0xC0) != 0x80) starts.push_back(i);

    std::size_t n = starts.size();  // the n-th character begins at starts[n - 1]
    while (n >= 5 && exePath[starts[n - 1]] != '\\') --n;
    if (n == 0) return std::nullopt;
    return exePath.substr(0, starts[n - 1]) + "\\";
}
