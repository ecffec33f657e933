/*
 * Reads the executable's path, growing the buffer as needed, and cuts it at the last backslash.
 */
#include <windows.h>

#include "platform/program_folder.h"
#include "platform/wide_text.h"

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the size means the path was cut short: 260 characters grow to 520, and
        // the call is repeated.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos) return {};
    // "C:\vexlar.exe" keeps its backslash: "C:\".
    if (slash == 2 && path[1] == L':') ++slash;
    return Narrow(path.substr(0, slash));
}
