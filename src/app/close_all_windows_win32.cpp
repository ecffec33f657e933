#include "app/close_all_windows.h"

#include <vector>

namespace {

// Top-level windows of this thread, owned windows (message boxes, dialogs) included.
std::vector<HWND> ProgramWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool IsProgramWindow(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    // IME and other system helper windows on this thread do not count.
    return wcscmp(name, L"IME") != 0 && wcscmp(name, L"MSCTFIME UI") != 0;
}

}  // namespace

void CloseAllWindows() {
    for (HWND hwnd : ProgramWindows())
        if (IsWindow(hwnd) && IsProgramWindow(hwnd)) DestroyWindow(hwnd);
    PostQuitMessage(0);
}

void EndProgramIfLastWindow(HWND closing) {
    for (HWND hwnd : ProgramWindows())
        if (hwnd != closing && IsProgramWindow(hwnd) && GetWindow(hwnd, GW_OWNER) != closing) return;
    PostQuitMessage(0);
}
