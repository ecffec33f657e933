// The smallest Win32 program with one window: a top-level window with a
// caption, shown, and a message loop that ends when the window is closed.
// startup_timing measures vexlar.exe against it; it is built and linked the
// way vexlar.exe is. Built with VEXLAR_BARE_WINDOW_COMMON_CONTROLS (and
// vexlar.exe's manifest), it first loads Common Controls 6, as vexlar.exe does.
#include <windows.h>

#ifdef VEXLAR_BARE_WINDOW_COMMON_CONTROLS
#include <commctrl.h>
#endif

namespace {

constexpr wchar_t kClass[] = L"VexlarBareWindow";
constexpr wchar_t kCaption[] = L"Bare window";

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef VEXLAR_BARE_WINDOW_COMMON_CONTROLS
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = BareWindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    form.lpszClassName = kClass;
    if (!RegisterClassExW(&form)) return 1;
    HWND window = CreateWindowExW(0, kClass, kCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480, 360,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
