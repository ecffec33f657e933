// POSIX folders for the native test build: "\" in a path is read as "/".
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/folder_files.h"

std::vector<std::string> FilesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    // An empty name gives no names, and so does one holding a NUL, which would cut the C string
    // short and name another folder.
    if (folder.empty() || folder.find('\0') != std::string::npos) return names;
    std::string native = folder;
    for (char& c : native)
        if (c == '\\') c = '/';
    DIR* dir = opendir(native.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        struct stat info {};
        // fstatat follows links, so a link to a regular file counts as a file; an entry it cannot
        // stat is left out.
        if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}
