#include <windows.h>

#include "platform/folder_files.h"
#include "platform/wide_text.h"

std::vector<std::string> FilesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    if (folder.empty() || folder.find('\0') != std::string::npos) return names;
    const std::wstring pattern = Widen(JoinPath(folder, "*"));
    WIN32_FIND_DATAW found{};
    // The basic information and large fetches (Windows 7 and later) skip the
    // short names and ask the file system for many entries at a time.
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) continue;
        names.push_back(Narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}
