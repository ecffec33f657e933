// How closing a window ends the program: EndProgramIfLastWindow, called by
// each window of the program as it is destroyed, and CloseAllWindows.
#include "platform/close_all_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kOwnClass[] = L"VexlarTestOwnWindow";

LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        EndProgramIfLastWindow(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A top-level window of a class of this program, as Form1 and Form2 are.
HWND CreateOwnWindow(bool visible) {
    static const ATOM registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = OwnWindowProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = kOwnClass;
        return RegisterClassExW(&cls);
    }();
    EXPECT_NE(registered, 0);
    return CreateWindowExW(0, kOwnClass, L"Own", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 0, 0, 200, 100,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A hidden top-level window of a system class on this thread, like the helper
// windows that input methods, text services or COM keep there.
HWND CreateSystemHelperWindow() {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Takes a WM_QUIT off this thread's queue, if one is there.
bool QuitPosted(WPARAM* exitCode = nullptr) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    if (exitCode) *exitCode = msg.wParam;
    return true;
}

TEST(ProgramEnd, TheLastOwnWindowEndsTheProgramWhateverHelperWindowsRemain) {
    HWND helper = CreateSystemHelperWindow();
    HWND first = CreateOwnWindow(true);
    HWND second = CreateOwnWindow(false);  // hidden, as Form2 is while the chooser is open
    HWND popup = CreateWindowExW(0, L"STATIC", L"Owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, first, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(helper && first && second && popup);
    QuitPosted();

    DestroyWindow(first);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(QuitPosted()) << "another window of the program is still there";

    DestroyWindow(second);
    EXPECT_TRUE(QuitPosted()) << "the system's hidden helper window must not keep the program running";
    EXPECT_TRUE(IsWindow(helper));
    DestroyWindow(helper);
    QuitPosted();
}

// CloseAllWindows closes the program's own windows and the boxes they own, and
// nothing else of the thread; the program ends with the exit code given.
TEST(ProgramEnd, CloseAllWindowsClosesTheProgramsOwnWindowsOnly) {
    for (const int exitCode : {0, 1}) {
        SCOPED_TRACE(exitCode);
        HWND helper = CreateSystemHelperWindow();
        HWND first = CreateOwnWindow(true);
        HWND second = CreateOwnWindow(false);
        HWND box = CreateWindowExW(0, L"#32770", L"Owned box", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, second, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(helper && first && second && box);
        QuitPosted();

        CloseAllWindows(exitCode);
        EXPECT_FALSE(IsWindow(first));
        EXPECT_FALSE(IsWindow(second));
        EXPECT_FALSE(IsWindow(box)) << "a box owned by a window of the program closes with it";
        EXPECT_TRUE(IsWindow(helper)) << "the system's helper window is not the program's to close";
        WPARAM posted = 99;
        EXPECT_TRUE(QuitPosted(&posted));
        EXPECT_EQ(posted, static_cast<WPARAM>(exitCode));
        DestroyWindow(helper);
        QuitPosted();
    }
}

}  // namespace
