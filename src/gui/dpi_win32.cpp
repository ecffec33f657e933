/*
 * Finds the DPI of the system or of a window, and sizes windows for a client area at a given DPI.
 * Each function uses the per-DPI user32 function when the lookup finds it and falls back to the
 * classic call otherwise. FitWindowToClient builds on WindowSizeForClient, while WindowDpi and
 * MessageFont fall back to SystemDpi.
 */
#include "gui/dpi.h"

#include "platform/system_functions.h"

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    // Reads LOGPIXELSX from the screen DC; with no DC or a reading that is not positive, the
    // result is 96.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT WindowDpi(HWND window) {
    // The lookup is done once, on the first call; a null window or a zero result falls back to the
    // system's DPI.
    static const auto getDpiForWindow = SystemFunction<UINT(WINAPI*)(HWND)>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT frame{0, 0, clientWidth, clientHeight};
    // The classic call uses the system's DPI, so this path also catches a per-DPI call that
    // failed.
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // For example, a 400x300 client area whose frame adds 16 across and 39 down gives 416x339.
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void FitWindowToClient(HWND window, int clientWidth, int clientHeight, UINT dpi, const RECT* suggested) {
    RECT client;
    GetClientRect(window, &client);
    // Already that size, and not asked to move: nothing to do.
    if (!suggested && client.right == clientWidth && client.bottom == clientHeight) return;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const SIZE size = WindowSizeForClient(clientWidth, clientHeight, style, exStyle, dpi);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // With no suggested rectangle the window keeps its place; with one it moves to that
    // rectangle's top-left corner.
    if (!suggested) flags |= SWP_NOMOVE;
    SetWindowPos(window, nullptr, suggested ? suggested->left : 0, suggested ? suggested->top : 0, size.cx, size.cy,
                 flags);
    // The frame may differ from what the system predicted: correct by the client area actually given.
    GetClientRect(window, &client);
    const int dx = clientWidth - client.right;
    const int dy = clientHeight - client.bottom;
    // For example, asking for a client height of 300 and getting 280 makes dy 20, so the outer
    // height grows by 20 and the window stays where it is.
    if (dx || dy)
        SetWindowPos(window, nullptr, 0, 0, size.cx + dx, size.cy + dy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

LOGFONTW MessageFont(UINT dpi) {
    using MetricsForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = SystemFunction<MetricsForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return metrics.lfMessageFont;
    // Older systems give the font at the system's DPI: scale it to the window's.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // For example, a height of -12 at a system DPI of 96 becomes -18 for a 144 DPI window.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return font;
}
