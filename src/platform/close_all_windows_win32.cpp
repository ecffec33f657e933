#include "platform/close_all_windows.h"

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

bool IsImeWindow(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return wcscmp(name, L"IME") == 0 || wcscmp(name, L"MSCTFIME UI") == 0;
}

// A window of one of the program's own window classes (Form1, Form2). The
// system keeps hidden helper windows of its own on the thread (input methods,
// text services, COM); they must not keep a program without windows running.
bool IsOwnClassWindow(HWND hwnd) {
    return reinterpret_cast<HMODULE>(GetClassLongPtrW(hwnd, GCLP_HMODULE)) == GetModuleHandleW(nullptr);
}

}  // namespace

void CloseAllWindows() {
    for (HWND hwnd : ProgramWindows())
        if (IsWindow(hwnd) && !IsImeWindow(hwnd)) DestroyWindow(hwnd);
    PostQuitMessage(0);
}

void EndProgramIfLastWindow(HWND closing) {
    for (HWND hwnd : ProgramWindows())
        if (hwnd != closing && IsOwnClassWindow(hwnd) && GetWindow(hwnd, GW_OWNER) != closing) return;
    PostQuitMessage(0);
}
