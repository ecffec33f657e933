/*
 * Measures every entry of a list box in the list's own font and sets the list's horizontal extent
 * to the widest entry plus edge room, so the list scrolls just far enough.
 */
#include "gui/list_scrolling_win32.h"

#include <algorithm>
#include <string>

void FitListScrolling(HWND list) {
    if (!list) return;
    HDC dc = GetDC(list);
    if (!dc) return;
    // Text must be measured in the font the list draws with; the old object goes back before the
    // DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    std::wstring text;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // Skips empty entries and negative (error) lengths; the buffer holds the text plus its
        // terminator.
        if (length <= 0) continue;
        text.assign(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        if (copied > 0 && GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(copied), &size))
            widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    // The list draws each entry a little in from its left edge: room for that on both sides.
    const int margin = widest > 0 ? 2 * GetSystemMetrics(SM_CXEDGE) : 0;
    // For example, a widest entry of 180 pixels with SM_CXEDGE at 2 gives 184; a list with nothing
    // measurable gives 0.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + margin), 0);
}
