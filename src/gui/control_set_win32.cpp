/*
 * Builds the program's Win32 child windows from a control table and keeps them in step with the
 * DPI. Create makes one entry's window under its already-made parent: KindOf picks the class and
 * styles, Bounds turns the entry's twips into pixels from its parent's origin (which a tab page
 * sets), and Dress gives it its font. Frames and tab pages share one window procedure that sends
 * commands, notifications and colour questions up to the root window, which answers them through
 * EntryOf, Colour and CustomDraw. Fonts are made per style on first use and replaced by SetDpi,
 * which places every made control again.
 */
#include "gui/control_set.h"

#include <algorithm>

#include <commctrl.h>

#include "gui/dpi.h"
#include "gui/tab_row.h"
#include "platform/system_functions.h"
#include "platform/wide_text.h"

namespace {

// Both classes share ContainerProc; only windows of the frame class paint a caption and edge, told
// apart by class name in WM_PAINT.
constexpr wchar_t kFrameClass[] = L"VexlarFrame";
constexpr wchar_t kPageClass[] = L"VexlarTabPage";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
// A container keeps its font and its DPI in its window's extra bytes.
constexpr int kFontSlot = 0;
// The DPI slot follows the font slot, so RegisterContainerClasses reserves two LONG_PTRs of extra
// bytes.
constexpr int kDpiSlot = sizeof(LONG_PTR);

// The message font comes whole from MessageFont; every other style takes a face, weight, slant and
// underline from the switch and a size from FontCentiPoints.
HFONT MakeFont(FontStyle style, UINT dpi) {
    if (style == FontStyle::MessageFont) {
        const LOGFONTW font = MessageFont(dpi);
        return CreateFontIndirectW(&font);
    }
    const wchar_t* face = L"Microsoft Sans Serif";  // the TrueType MS Sans Serif: sharp at any size
    int weight = FW_NORMAL;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    switch (style) {
        case FontStyle::Default:
        case FontStyle::MessageFont: break;
        case FontStyle::ArialBold975:
        case FontStyle::ArialBold825:
        case FontStyle::ArialBold12: face = L"Arial"; weight = FW_BOLD; break;
        case FontStyle::ArialItalic825: face = L"Arial"; italic = TRUE; break;
        case FontStyle::ArialBoldItalic975: face = L"Arial"; weight = FW_BOLD; italic = TRUE; break;
        case FontStyle::VerdanaBold1425: face = L"Verdana"; weight = FW_BOLD; break;
        case FontStyle::SansSerifBoldUnderline825: weight = FW_BOLD; underline = TRUE; break;
    }
    // Negative asks for the character height rather than the cell; 7200 centipoints make an inch,
    // so 900 centipoints at 120 dpi give 900*120/7200 = 15, a height of -15.
    const int height = -MulDiv(FontCentiPoints(style), static_cast<int>(dpi), 7200);
    return CreateFontW(height, 0, 0, 0, weight, italic, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

// `wanted`, or the largest smaller size of it with which the label's whole
// text fits its box: a question cut off at the bottom is no question. The box
// keeps its place and size; only the characters get smaller, and only as much
// as the system's rendering of the font needs.
HFONT FontThatFits(HWND label, HFONT wantedFont, int boxWidth, int boxHeight, UINT dpi) {
    LOGFONTW wanted{};
    GetObjectW(wantedFont, sizeof wanted, &wanted);
    // A positive height is a cell height; it is made negative so the loop can step it one pixel at
    // a time as a character height.
    if (wanted.lfHeight > 0) wanted.lfHeight = -wanted.lfHeight;
    const std::wstring text = WindowTextOf(label);
    // The floor is 6 points: at 96 dpi MulDiv(6, 96, 72) gives 8 pixels.
    const int smallest = MulDiv(6, static_cast<int>(dpi), 72);
    HDC dc = GetDC(label);
    for (;;) {
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ previous = SelectObject(dc, font);
        // DrawTextW with DT_CALCRECT wraps at the box width and sets bottom to the height needed;
        // a single word wider than the box pushes right past the width, which also counts as not
        // fitting.
        RECT needed{0, 0, boxWidth, 0};
        DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, previous);
        const bool fits = needed.bottom <= boxHeight && needed.right <= boxWidth;
        // The font at the floor is returned even if it still does not fit, so the loop always
        // ends; the caller owns the returned font.
        if (fits || -wanted.lfHeight <= smallest) {
            ReleaseDC(label, dc);
            return font;
        }
        DeleteObject(font);
        // Adding one to a negative height shrinks it: from -15 the loop tries 14, 13 and so on
        // down to the floor.
        ++wanted.lfHeight;  // negative: a character height in pixels
    }
}

// ---- frames and tab pages ---------------------------------------------------

// Frames and pages hand their controls' notifications and colour questions to
// the window, which knows every control by its ID.
bool ForwardToWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Only these messages go up; anything else is left to the container itself.
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_DRAWITEM: {
            HWND window = GetAncestor(container, GA_ROOT);
            // Without this, a container that is its own root would send the message to itself
            // without end.
            if (!window || window == container) return false;
            result = SendMessageW(window, message, wParam, lParam);
            // For colour and drawing messages a 0 from the window means no answer, so the
            // container's default handling runs instead; command and notification results are
            // passed back as they are.
            if (result == 0 && message != WM_COMMAND && message != WM_NOTIFY) return false;
            return true;
        }
        default: return false;
    }
}

// A group box: an etched edge with the frame's caption (its window text) in its top edge.
void PaintFrame(HWND frame, HDC dc) {
    RECT client;
    GetClientRect(frame, &client);
    // The whole client is filled with the face colour before the edge and caption go over it.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    const std::wstring caption = WindowTextOf(frame);
    // The font and DPI come from the extra bytes that WM_SETFONT and Dress fill in; an unset DPI
    // reads as 0.
    const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(frame, kFontSlot));
    const UINT dpi = static_cast<UINT>(GetWindowLongPtrW(frame, kDpiSlot));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);

    RECT box = client;
    // The edge starts half a text line down, so the caption sits across its top line.
    if (!caption.empty()) box.top = metrics.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
        // 120 twips is a twelfth of an inch; 96 dpi stands in until Dress has stored the frame's
        // DPI.
        const int inset = TwipsToPixels(120, dpi ? dpi : 96);
        RECT text{inset, 0, client.right - inset, metrics.tmHeight};
        // DT_CALCRECT only measures: it narrows the rectangle to the caption's width without
        // drawing.
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        // Two pixels of face colour on each side cut a gap in the etched line around the caption,
        // kept two pixels short of the right edge.
        text.left -= 2;
        text.right = std::min<LONG>(text.right + 2, client.right - 2);
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(frame) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        // The left edge goes back to the inset so the caption itself starts there, not in the
        // gap's margin.
        text.left += 2;
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

// Forwarding comes first, so a container answers only what the root window did not.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ForwardToWindow(hwnd, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            // Returning 1 tells the system the background is erased.
            return 1;
        }
        case WM_SETFONT:
            SetWindowLongPtrW(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
            // The low word of lParam is the redraw flag of WM_SETFONT.
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return GetWindowLongPtrW(hwnd, kFontSlot);
        case WM_SETTEXT:
            InvalidateRect(hwnd, nullptr, TRUE);
            // Breaks rather than returns, so DefWindowProcW still stores the new text.
            break;
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            wchar_t className[32] = {};
            GetClassNameW(hwnd, className, 32);
            // Tab pages break out here and let DefWindowProcW validate their area; only frames
            // paint.
            if (lstrcmpW(className, kFrameClass) != 0) break;
            // WM_PRINTCLIENT hands over its own DC in wParam, so no BeginPaint is needed.
            if (message == WM_PRINTCLIENT) {
                PaintFrame(hwnd, reinterpret_cast<HDC>(wParam));
            } else {
                PAINTSTRUCT paint;
                PaintFrame(hwnd, BeginPaint(hwnd, &paint));
                EndPaint(hwnd, &paint);
            }
            return 0;
        }
        // Repainted so the caption turns grey or back when the frame is disabled or enabled.
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Subclass of link labels: returning TRUE keeps the hand cursor from being replaced by the class
// cursor.
LRESULT CALLBACK LinkLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */));
        return TRUE;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The window class and styles that CreateWindowExW needs for one kind of entry.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::Label:
            // SS_NOPREFIX keeps an ampersand in a label as a plain character.
            return {L"STATIC", static_cast<DWORD>((entry.align == TextAlign::Centre ? SS_CENTER : SS_LEFT) | SS_NOPREFIX), 0};
        // SS_NOTIFY makes the static send its clicks to its parent.
        case ControlKind::LinkLabel: return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
        // A stop of the Tab key of its own, so that the keyboard can change tabs; the pages lie
        // over it as its siblings, and it draws nothing where they are.
        case ControlKind::TabControl: return {WC_TABCONTROLW, WS_CLIPSIBLINGS | WS_TABSTOP, 0};
        // WS_EX_CONTROLPARENT lets dialog-style Tab navigation go into the container's children.
        case ControlKind::TabPage: return {kPageClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
        case ControlKind::Frame: return {kFrameClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
        // Options get WS_TABSTOP only in Create, and only the first of a group.
        case ControlKind::Option: return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
        case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case ControlKind::NumberField:
        case ControlKind::TextField: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::PasswordField:
            return {L"EDIT", ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::CommandsField:
            return {L"EDIT",
                    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::ReadOnlyText:
            return {L"EDIT", ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::ListBox:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        // At its natural size, centred in its box; the box keeps its place and size.
        case ControlKind::Picture: return {L"STATIC", SS_BITMAP | SS_CENTERIMAGE, 0};
        case ControlKind::ColumnList:
            return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        // Its height in the table is the height of the list when opened.
        case ControlKind::DropDownList: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case ControlKind::ReplyLog:
            return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    // Reached only for a kind value outside the switch: a plain static.
    return {L"STATIC", 0, 0};
}

// The width of column `column` of `columns` in a list `width` pixels wide:
// the first takes half of it, the others share the rest (less room for a
// scroll bar).
int ColumnWidth(int column, int columns, int width) {
    // Room for a vertical scroll bar and both client edges is taken off first; with 3 columns and
    // 400 pixels inside, the first gets 200 and the others 100 each.
    const int inner = width - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE);
    // A single column takes everything, so the division by columns - 1 is never reached for it.
    const int first = columns == 1 ? inner : inner / 2;
    return column == 0 ? first : (inner - first) / (columns - 1);
}

// The columns of a column list `width` pixels wide, named by `names`
// ("Name|Score|Ping"), each made at its width.
void AddColumns(HWND list, std::string_view names, int width) {
    // Clicking anywhere in a row selects the whole row.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // One column more than there are bars: an empty name still gives one column with an empty
    // header.
    const int columns = static_cast<int>(std::count(names.begin(), names.end(), '|')) + 1;
    int column = 0;
    // The loop runs while start <= size, so a trailing bar gives a last empty column; after the
    // last name start becomes size + 1 and the loop stops.
    for (std::size_t start = 0; start <= names.size(); ++column) {
        const std::size_t end = std::min(names.find('|', start), names.size());
        std::wstring name = Widen(names.substr(start, end - start));
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        // The first column is left aligned, the rest right aligned.
        header.fmt = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        header.cx = ColumnWidth(column, columns, width);
        header.pszText = name.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
        start = end + 1;
    }
}

// The columns fitted again to the list's width (at a new DPI).
void FitColumns(HWND list, int width) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The column count is read from the list's header; a list without one has nothing to fit.
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < columns; ++i)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), ColumnWidth(i, columns, width));
}

// The highest control of a tab page, in twips from the tab control's corner.
int TopmostOnPage(const ControlTable& table, std::string_view page, int tabHeight) {
    // Starts at the tab height, so the result is never below the row of tabs: with 520 and
    // controls at 300 and 700, it gives 300.
    int top = tabHeight;
    for (const ControlSpec& entry : table.entries())
        if (entry.parent == page) top = std::min(top, entry.top);
    return top;
}

}  // namespace

std::wstring WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One more character for the terminator that GetWindowTextW writes; a negative length is
    // treated as 0.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    // Cut to the count actually copied, which may be less than the length first reported.
    text.resize(static_cast<std::size_t>(std::max(GetWindowTextW(window, text.data(), length + 1), 0)));
    return text;
}

void RegisterContainerClasses(HINSTANCE instance) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    // Both classes are registered together, so a registered frame class means there is nothing
    // left to do; this makes each ControlSet's call after the first cost nothing.
    if (GetClassInfoExW(instance, kFrameClass, &known)) return;
    WNDCLASSEXW container{};
    container.cbSize = sizeof(container);
    container.lpfnWndProc = ContainerProc;
    container.cbWndExtra = 2 * sizeof(LONG_PTR);
    container.hInstance = instance;
    container.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    container.lpszClassName = kFrameClass;
    RegisterClassExW(&container);
    container.lpszClassName = kPageClass;
    RegisterClassExW(&container);
}

bool PressFocusedButton(HWND window) {
    HWND focus = GetFocus();
    // IsChild also accepts deeper descendants, so a button inside a frame or page counts.
    if (!focus || !IsChild(window, focus)) return false;
    wchar_t className[16] = {};
    GetClassNameW(focus, className, 16);
    const LONG_PTR type = GetWindowLongPtrW(focus, GWL_STYLE) & BS_TYPEMASK;
    // The class name is compared without case; check boxes and options share the button class and
    // are excluded by their style type.
    if (lstrcmpiW(className, L"Button") != 0 || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)) return false;
    SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
}

// The three vectors have one slot per table entry, so a table index addresses all of them.
ControlSet::ControlSet(HWND window, HINSTANCE instance, ControlTable table, int firstId, UINT dpi)
    : window_(window), instance_(instance), table_(table), firstId_(firstId), dpi_(dpi),
      controls_(table.size(), nullptr), origins_(table.size(), POINT{0, 0}), fittedFonts_(table.size(), nullptr) {
    RegisterContainerClasses(instance);
}

ControlSet::~ControlSet() {
    for (HFONT font : fonts_)
        if (font) DeleteObject(font);
    for (HFONT font : fittedFonts_)
        if (font) DeleteObject(font);
    if (greyBrush_) DeleteObject(greyBrush_);
}

HWND ControlSet::Get(std::string_view name) const {
    const int index = table_.IndexOf(name);
    return index < 0 ? nullptr : controls_[static_cast<std::size_t>(index)];
}

int ControlSet::IndexOf(HWND control) const {
    if (!control) return -1;
    // IDs are firstId plus the index, so subtracting gives the index back.
    const int index = GetDlgCtrlID(control) - firstId_;
    if (index < 0 || index >= static_cast<int>(controls_.size())) return -1;
    // The stored handle must match too, so another window with the same ID is not taken for this
    // control.
    return controls_[static_cast<std::size_t>(index)] == control ? index : -1;
}

const ControlSpec* ControlSet::EntryOf(HWND control) const {
    const int index = IndexOf(control);
    return index < 0 ? nullptr : &table_[static_cast<std::size_t>(index)];
}

HFONT ControlSet::Font(FontStyle style) {
    // A reference into the array: the font made here is kept there and deleted by SetDpi or the
    // destructor.
    HFONT& font = fonts_[static_cast<std::size_t>(style)];
    if (!font) font = MakeFont(style, dpi_);
    return font;
}

std::wstring ControlSet::TextOf(std::size_t index) const {
    const ControlSpec& entry = table_[index];
    // For these kinds the entry's text is no caption; a column list's text holds its column names,
    // which AddColumns reads.
    const bool captionless = entry.kind == ControlKind::TabPage || entry.kind == ControlKind::Picture ||
                             entry.kind == ControlKind::TabControl || entry.kind == ControlKind::ColumnList ||
                             entry.kind == ControlKind::DropDownList;
    return captionless ? std::wstring() : Widen(entry.text);
}

HWND ControlSet::Create(std::size_t index, const std::optional<std::wstring>& text) {
    if (index >= controls_.size()) return nullptr;
    if (controls_[index]) return controls_[index];
    const ControlSpec& entry = table_[index];
    // A tab page is made on the main window, beside its tab control rather than inside it; its
    // parent name only names that tab control.
    const bool onWindow = entry.parent.empty() || entry.kind == ControlKind::TabPage;
    HWND parent = onWindow ? window_ : Get(entry.parent);
    // A parent not made yet gives nullptr and nothing is stored, so the entry can be made later.
    if (!parent) return nullptr;

    // Consecutive options of one parent form one exclusive group.
    bool continuesGroup = false;
    // Walks back to the nearest earlier entry with the same parent; only that one decides. An
    // option, a label, then an option of one parent give two groups.
    for (std::size_t i = index; i-- > 0;) {
        if (table_[i].parent != entry.parent) continue;
        continuesGroup = entry.kind == ControlKind::Option && table_[i].kind == ControlKind::Option;
        break;
    }
    const WindowKind kind = KindOf(entry);
    DWORD style = WS_CHILD | kind.style;
    // WS_GROUP starts a new group for the dialog's arrow keys; every control that does not
    // continue an option group starts one.
    if (!continuesGroup) style |= WS_GROUP;
    if (entry.kind == ControlKind::Option && !continuesGroup) style |= WS_TABSTOP;
    // Nothing inside a disabled frame is a stop of the Tab key.
    for (const ControlSpec* up = table_.Find(entry.parent); up; up = table_.Find(up->parent))
        if (!up->enabled) style &= ~static_cast<DWORD>(WS_TABSTOP);
    // Tab pages are always made hidden, whatever the table says.
    if (entry.visible && entry.kind != ControlKind::TabPage) style |= WS_VISIBLE;
    if (!entry.enabled) style |= WS_DISABLED;

    const std::wstring caption = text ? *text : TextOf(index);
    // Made where it belongs: a control made at no size and moved later costs
    // a second round of placing messages.
    const RECT bounds = Bounds(index);
    HWND control = CreateWindowExW(kind.exStyle, kind.className, caption.c_str(), style, bounds.left, bounds.top,
                                   bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(index))), instance_, nullptr);
    // Stored even when creation failed, so a later Create tries again.
    controls_[index] = control;
    if (!control) return nullptr;

    // A field without a maximum length takes as much as an edit control can hold (a limit
    // of 0), not the 30000 characters it would take by default.
    if (std::wstring_view(kind.className) == L"EDIT")
        SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(entry.maxLength), 0);
    // A new option or check box is unchecked.
    if ((entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox) && entry.checked)
        SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    if (entry.kind == ControlKind::LinkLabel) SetWindowSubclass(control, LinkLabelProc, 1, 0);
    if (entry.kind == ControlKind::TabControl) PaintOnlyAroundPages(control, kPageClass);
    // Dressed before the columns are added, so the list already has its font.
    Dress(index);
    if (entry.kind == ControlKind::ColumnList) AddColumns(control, entry.text, Pixels(entry.width));
    return control;
}

RECT ControlSet::Bounds(std::size_t index) {
    const ControlSpec& entry = table_[index];
    if (entry.kind == ControlKind::TabPage) {
        // A page covers the tab control's display area (and any part of the row of tabs
        // that its controls reach into); its controls are measured from the tab control's corner.
        const ControlSpec* tabSpec = table_.Find(entry.parent);
        HWND tabs = Get(entry.parent);
        if (!tabSpec || !tabs) return RECT{0, 0, 0, 0};
        // TCM_ADJUSTRECT with FALSE turns the tab control's whole rectangle into its display area.
        RECT display{0, 0, Pixels(tabSpec->width), Pixels(tabSpec->height)};
        SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        // The top only moves up, to the page's highest control when it lies above the display
        // area.
        display.top = std::min<LONG>(display.top, Pixels(TopmostOnPage(table_, entry.name, tabSize_.cy)));
        // Children of the page add this origin: with the display starting 30 pixels down, a
        // control 40 pixels from the tab control's top lands 10 pixels into the page.
        origins_[index] = POINT{-display.left, -display.top};
        // Then moved to where the tab control sits in the window.
        OffsetRect(&display, Pixels(tabSpec->left), Pixels(tabSpec->top));
        return display;
    }
    POINT offset{0, 0};
    // Only tab pages set an origin; children of frames or of the window start from 0,0 of their
    // parent.
    if (const int parent = table_.IndexOf(entry.parent); parent >= 0) offset = origins_[static_cast<std::size_t>(parent)];
    const int left = Pixels(entry.left) + offset.x;
    const int top = Pixels(entry.top) + offset.y;
    return RECT{left, top, left + Pixels(entry.width), top + Pixels(entry.height)};
}

void ControlSet::Dress(std::size_t index) {
    HWND control = controls_[index];
    const ControlSpec& entry = table_[index];
    // Pages and pictures take no font.
    if (entry.kind == ControlKind::TabPage || entry.kind == ControlKind::Picture) return;
    HFONT font = Font(entry.font);
    if (entry.kind == ControlKind::TabControl)
        SendMessageW(control, TCM_SETITEMSIZE, 0, MAKELPARAM(Pixels(tabSize_.cx), Pixels(tabSize_.cy)));
    if (entry.shrinkToFit) {
        // A fitted font is made for this control alone and replaces the one made for it before,
        // which is deleted only after the control has the new one.
        HFONT fitted = FontThatFits(control, font, Pixels(entry.width), Pixels(entry.height), dpi_);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
        if (fittedFonts_[index]) DeleteObject(fittedFonts_[index]);
        fittedFonts_[index] = fitted;
        return;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Frames keep the DPI for the caption inset in PaintFrame.
    if (entry.kind == ControlKind::Frame) SetWindowLongPtrW(control, kDpiSlot, static_cast<LONG_PTR>(dpi_));
}

void ControlSet::Place(std::size_t index) {
    HWND control = controls_[index];
    if (!control) return;
    const RECT bounds = Bounds(index);
    SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Dress(index);
    // A column list's columns are fitted again to its new width in pixels.
    if (table_[index].kind == ControlKind::ColumnList) FitColumns(control, Pixels(table_[index].width));
}

void ControlSet::SetDpi(UINT dpi) {
    // The fonts in use are let go only once the controls have their new ones.
    const std::array<HFONT, kFontStyleCount> oldFonts = fonts_;
    // Emptied so that Font makes new fonts at the new DPI while the controls are placed.
    fonts_.fill(nullptr);
    dpi_ = dpi;
    for (std::size_t i = 0; i < controls_.size(); ++i) Place(i);
    for (HFONT font : oldFonts)
        if (font) DeleteObject(font);
}

LRESULT ControlSet::Colour(UINT message, HDC dc, HWND control) {
    const ControlSpec* entry = EntryOf(control);
    if (!entry) return 0;
    const bool colouredKind = entry->kind == ControlKind::Label || entry->kind == ControlKind::LinkLabel ||
                              entry->kind == ControlKind::Option || entry->kind == ControlKind::CheckBox ||
                              entry->kind == ControlKind::Picture;
    // Only static and button colour messages for these kinds are answered; everything else keeps
    // the system's colours.
    if (!colouredKind || (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)) return 0;
    switch (entry->colour) {
        case TextColour::Red: SetTextColor(dc, kRed); break;
        case TextColour::Blue: SetTextColor(dc, kBlue); break;
        case TextColour::BlueOnGrey:
            // The grey brush is made on first use and kept until the destructor.
            if (!greyBrush_) greyBrush_ = CreateSolidBrush(kGrey);
            SetTextColor(dc, kBlue);
            SetBkColor(dc, kGrey);
            return reinterpret_cast<LRESULT>(greyBrush_);
        case TextColour::Default: SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT)); break;
    }
    // Every other colour keeps the face-coloured background.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT ControlSet::CustomDraw(const NMCUSTOMDRAW& draw) {
    const ControlSpec* entry = EntryOf(draw.hdr.hwndFrom);
    // Only entries marked boxOnly are drawn here, and only at the prepaint stage; everything else
    // is drawn by the system.
    if (!entry || !entry->boxOnly || draw.dwDrawStage != CDDS_PREPAINT) return 0;
    HWND box = draw.hdr.hwndFrom;
    HDC dc = draw.hdc;
    RECT area = draw.rc;
    // The whole area is filled first, so only the box shows and no text is drawn.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    const bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
    const bool disabled = !IsWindowEnabled(box);
    // Twelve pixels at 96 dpi plus one: 13 at 96 dpi, 19 at 144, never taller than the area.
    const int side = std::min<int>(MulDiv(12, static_cast<int>(dpi_), 96) + 1, area.bottom - area.top);
    // Where the system puts it: against the left edge, centred a pixel high.
    RECT glyph{area.left, area.top + std::max<LONG>(0, (area.bottom - area.top - side - 1) / 2), 0, 0};
    glyph.right = glyph.left + side;
    glyph.bottom = glyph.top + side;

    // The system's themed check box where themes are on, else the classic one.
    using OpenTheme = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using DrawTheme = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    using CloseTheme = HRESULT(WINAPI*)(HANDLE);
    using ThemeActive = BOOL(WINAPI*)();
    // Looked up once, at the first call; each pointer is checked before use, so a missing function
    // leads to the classic drawing.
    static const auto active = SystemFunction<ThemeActive>(L"uxtheme.dll", "IsAppThemed");
    static const auto open = SystemFunction<OpenTheme>(L"uxtheme.dll", "OpenThemeData");
    static const auto paint = SystemFunction<DrawTheme>(L"uxtheme.dll", "DrawThemeBackground");
    static const auto close = SystemFunction<CloseTheme>(L"uxtheme.dll", "CloseThemeData");
    HANDLE theme = active && open && paint && close && active() ? open(box, L"BUTTON") : nullptr;
    if (theme) {
        constexpr int kCheckBoxPart = 3;  // BP_CHECKBOX
        // CBS_UNCHECKEDNORMAL 1, ...PRESSED 3, ...DISABLED 4; the checked states follow four on.
        const int state = (checked ? 4 : 0) + (disabled ? 4 : pressed ? 3 : 1);
        paint(theme, dc, kCheckBoxPart, state, &glyph, nullptr);
        close(theme);
    } else {
        DrawFrameControl(dc, &glyph, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (pressed ? DFCS_PUSHED : 0) |
                             (disabled ? DFCS_INACTIVE : 0));
    }
    // The focus rectangle is drawn only when the window is not hiding keyboard cues.
    const bool focusHidden = (SendMessageW(box, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    if ((draw.uItemState & CDIS_FOCUS) && !focusHidden) {
        RECT focus = glyph;
        InflateRect(&focus, 1, 1);
        // The rectangle grows one pixel around the box but stays within the area.
        IntersectRect(&focus, &focus, &area);
        DrawFocusRect(dc, &focus);
    }
    // CDRF_SKIPDEFAULT keeps the system from drawing the control over this.
    return CDRF_SKIPDEFAULT;
}
