#include "platform/close_all_windows.h"

#include <vector>

namespace {

// The exit code the program ends with once its last window is gone.
int programExitCode = 0;

// Top-level windows of this thread, owned windows (message boxes, dialogs) included.
std::vector<HWND> ThreadWindows() {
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

// A window of one of the program's own window classes (the main window, the
// game folder window, the server window: any class this module registered). The
// system keeps hidden helper windows of its own on the thread (input methods,
// text services, COM); they are not the program's to close, and they must not
// keep a program without windows running.
bool IsOwnClassWindow(HWND hwnd) {
    return reinterpret_cast<HMODULE>(GetClassLongPtrW(hwnd, GCLP_HMODULE)) == GetModuleHandleW(nullptr);
}

// A window of the program's own classes, or a box or dialog owned by one.
bool IsProgramWindow(HWND hwnd) {
    for (HWND window = hwnd; window; window = GetWindow(window, GW_OWNER))
        if (IsOwnClassWindow(window)) return true;
    return false;
}

}  // namespace

void CloseAllWindows(int exitCode) {
    programExitCode = exitCode;
    // A window destroyed before its turn (owned by one closed earlier) is skipped.
    for (HWND hwnd : ThreadWindows())
        if (IsWindow(hwnd) && IsProgramWindow(hwnd)) DestroyWindow(hwnd);
    PostQuitMessage(exitCode);
}

void EndProgramIfLastWindow(HWND closing) {
    for (HWND hwnd : ThreadWindows())
        if (hwnd != closing && IsOwnClassWindow(hwnd) && GetWindow(hwnd, GW_OWNER) != closing) return;
    PostQuitMessage(programExitCode);
}
