#include "gui/tab_row.h"

#include <commctrl.h>

namespace {

// The row of tabs paints only what the page shown leaves uncovered: the tabs
// and the edge around the page. Themes draw the whole pane as one stretched
// picture, and stretching costs by the size of the clipping box, not of what
// shows; painted strip by strip, the hidden middle costs nothing.
bool PaintAroundPage(HWND tabs, const wchar_t* pageClass, HDC dc, const RECT& area) {
    HWND page = nullptr;
    wchar_t className[32] = {};
    for (HWND sibling = GetWindow(tabs, GW_HWNDFIRST); sibling && !page; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == tabs || !(GetWindowLongPtrW(sibling, GWL_STYLE) & WS_VISIBLE)) continue;
        GetClassNameW(sibling, className, 32);
        if (lstrcmpW(className, pageClass) == 0) page = sibling;
    }
    if (!page) return false;
    RECT client;
    GetClientRect(tabs, &client);
    RECT covered;
    GetWindowRect(page, &covered);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&covered), 2);
    if (!IntersectRect(&covered, &covered, &client)) return false;
    const RECT strips[] = {
        {client.left, client.top, client.right, covered.top},         // the tabs and the edge above the page
        {client.left, covered.top, covered.left, covered.bottom},     // left of the page
        {covered.right, covered.top, client.right, covered.bottom},   // right of the page
        {client.left, covered.bottom, client.right, client.bottom},   // under the page
    };
    for (const RECT& strip : strips) {
        RECT needed;
        if (!IntersectRect(&needed, &strip, &area)) continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, needed.left, needed.top, needed.right, needed.bottom);
        DefSubclassProc(tabs, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        RestoreDC(dc, saved);
    }
    return true;
}

// WM_PAINT, into the window's own DC or, as controls take it, into the DC in wParam.
LRESULT CALLBACK TabRowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message != WM_PAINT) return DefSubclassProc(hwnd, message, wParam, lParam);
    const auto* pageClass = reinterpret_cast<const wchar_t*>(data);
    if (HDC given = reinterpret_cast<HDC>(wParam)) {
        RECT all;
        GetClientRect(hwnd, &all);
        if (!PaintAroundPage(hwnd, pageClass, given, all)) DefSubclassProc(hwnd, WM_PAINT, wParam, 0);
        return 0;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!PaintAroundPage(hwnd, pageClass, dc, paint.rcPaint))
        DefSubclassProc(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    EndPaint(hwnd, &paint);
    return 0;
}

}  // namespace

void PaintOnlyAroundPages(HWND tabs, const wchar_t* pageClass) {
    SetWindowSubclass(tabs, TabRowProc, 1, reinterpret_cast<DWORD_PTR>(pageClass));
}
