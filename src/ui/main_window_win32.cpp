#include "ui/main_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <commctrl.h>
#include <objbase.h>

#include "platform/close_all_windows.h"
#include "platform/web_link.h"
#include "platform/wave_cue.h"
#include "platform/program_folder.h"
#include "gui/resource_ids.h"
#include "launch/engage_win32.h"
#include "maps/preview_panel_win32.h"
#include "maps/rotation_lists_win32.h"
#include "platform/wide_text.h"
#include "ui/main_window_layout.h"
#include "ui/input_rules.h"

namespace {

constexpr int kFirstControlId = 1000;
constexpr DWORD kMainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMainWindowExStyle = WS_EX_CONTROLPARENT;
constexpr wchar_t kFrameClass[] = L"VexlarFrame";
constexpr wchar_t kPageClass[] = L"VexlarTabPage";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kFontCount = 7;

// What the main window keeps beside its controls.
struct MainWindowState {
    HINSTANCE instance = nullptr;
    UINT dpi = 96;
    std::vector<HWND> controls;  // by place in MainWindowLayout()
    std::array<HFONT, kFontCount> fonts{};
    HBRUSH greyBrush = nullptr;
    std::vector<HBITMAP> pictures;  // by place in MainWindowLayout(), for the picture controls
    RotationLists lists;
    PreviewPanel preview;
    HWND lastFocus = nullptr;
};

MainWindowState* State(HWND form1) {
    return form1 ? reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(form1, GWLP_USERDATA)) : nullptr;
}

HWND Control(const MainWindowState& state, std::string_view name) {
    const int index = ControlIndex(name);
    return index < 0 ? nullptr : state.controls[static_cast<std::size_t>(index)];
}

// The layout entry of a control of the main window, from its ID.
const ControlSpec* SpecOf(HWND control) {
    const int index = GetDlgCtrlID(control) - kFirstControlId;
    const auto layout = MainWindowLayout();
    if (index < 0 || index >= static_cast<int>(layout.size())) return nullptr;
    return &layout[static_cast<std::size_t>(index)];
}

int Px(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

// The per-monitor DPI functions came with Windows 10; older systems have one DPI for all.
template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT WindowDpi(HWND hwnd) {
    static const auto getDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    return dpi ? dpi : SystemDpi();
}

// ---- fonts ---------------------------------------------------------------

HFONT MakeFont(FontStyle style, UINT dpi) {
    const wchar_t* face = L"Microsoft Sans Serif";  // the TrueType MS Sans Serif: sharp at any size
    int weight = FW_NORMAL;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    switch (style) {
        case FontStyle::Default: break;
        case FontStyle::ArialBold975:
        case FontStyle::ArialBold825: face = L"Arial"; weight = FW_BOLD; break;
        case FontStyle::ArialItalic825: face = L"Arial"; italic = TRUE; break;
        case FontStyle::ArialBoldItalic975: face = L"Arial"; weight = FW_BOLD; italic = TRUE; break;
        case FontStyle::VerdanaBold1425: face = L"Verdana"; weight = FW_BOLD; break;
        case FontStyle::SansSerifBoldUnderline825: weight = FW_BOLD; underline = TRUE; break;
    }
    const int height = -MulDiv(FontCentiPoints(style), static_cast<int>(dpi), 7200);
    return CreateFontW(height, 0, 0, 0, weight, italic, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

void CreateFonts(MainWindowState& state) {
    for (int i = 0; i < kFontCount; ++i) state.fonts[static_cast<std::size_t>(i)] = MakeFont(static_cast<FontStyle>(i), state.dpi);
}

void DeleteFonts(std::array<HFONT, kFontCount>& fonts) {
    for (HFONT& font : fonts) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

HFONT FontOf(const MainWindowState& state, FontStyle style) { return state.fonts[static_cast<std::size_t>(style)]; }

// ---- frames and tab pages --------------------------------------------------

// Frames and pages hand their controls' notifications and colour questions to
// the main window, which knows every control by its ID.
bool ForwardToForm(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_DRAWITEM: {
            HWND form1 = GetAncestor(container, GA_ROOT);
            if (!form1 || form1 == container) return false;
            result = SendMessageW(form1, message, wParam, lParam);
            if (result == 0 && message != WM_COMMAND && message != WM_NOTIFY) return false;
            return true;
        }
        default: return false;
    }
}

void PaintFrame(HWND frame) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(frame, &paint);
    RECT client;
    GetClientRect(frame, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    const ControlSpec* entry = SpecOf(frame);
    MainWindowState* state = State(GetAncestor(frame, GA_ROOT));
    const std::wstring caption = entry ? Widen(entry->text) : std::wstring();
    HGDIOBJ oldFont = nullptr;
    if (state && entry) oldFont = SelectObject(dc, FontOf(*state, entry->font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);

    RECT box = client;
    if (!caption.empty()) box.top = metrics.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
        const UINT dpi = state ? state->dpi : 96;
        RECT text{Px(120, dpi), 0, client.right - Px(120, dpi), metrics.tmHeight};
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        text.left -= 2;
        text.right = std::min<LONG>(text.right + 2, client.right - 2);
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(frame) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        text.left += 2;
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(frame, &paint);
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ForwardToForm(hwnd, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_PAINT: {
            wchar_t className[32] = {};
            GetClassNameW(hwnd, className, 32);
            if (lstrcmpW(className, kFrameClass) == 0) {
                PaintFrame(hwnd);
                return 0;
            }
            break;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// ---- key and mouse hooks of single controls --------------------------------

// KeyPress of the nineteen number fields: a typed character that is neither a
// digit nor an editing control character is discarded.
LRESULT CALLBACK NumberField_KeyPress(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CHAR && !DigitFilterPasses(static_cast<char32_t>(wParam))) return 0;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The options of Frame8 stay as they are: no click, key or focus selects "Yes".
LRESULT CALLBACK LockedOptionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case BM_CLICK:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case BM_SETSTATE: return 0;
        case WM_SETFOCUS:
            // Hand the focus back to where it came from.
            if (wParam && IsWindow(reinterpret_cast<HWND>(wParam))) SetFocus(reinterpret_cast<HWND>(wParam));
            return 0;
        case BM_SETCHECK:
            if (SendMessageW(hwnd, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(wParam)) return 0;
            break;
        case WM_GETDLGCODE: return DLGC_STATIC;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LinkLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */));
        return TRUE;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// ---- building and laying out ------------------------------------------------

std::string LinkAddressText(std::string_view name) {
    if (name == "Label96") return kWebAddress;
    if (name == "Label97") return kMailAddress;
    return {};
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::Label:
            return {L"STATIC", static_cast<DWORD>((entry.align == TextAlign::Centre ? SS_CENTER : SS_LEFT) | SS_NOPREFIX), 0};
        case ControlKind::LinkLabel: return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
        // A stop of the Tab key of its own, so that the keyboard can change tabs; the pages lie
        // over it as its siblings, and it draws nothing where they are.
        case ControlKind::TabControl: return {WC_TABCONTROLW, WS_CLIPSIBLINGS | WS_TABSTOP, 0};
        case ControlKind::TabPage: return {kPageClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
        case ControlKind::Frame: return {kFrameClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
        case ControlKind::Option: return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
        case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case ControlKind::NumberField:
        case ControlKind::TextField: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::PasswordField:
            return {L"EDIT", ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::ReadOnlyText:
            return {L"EDIT", ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::ListBox:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::Picture: return {L"STATIC", SS_BITMAP | SS_REALSIZECONTROL, 0};
    }
    return {L"STATIC", 0, 0};
}

bool IsDigitFiltered(std::string_view name) {
    for (std::string_view field : DigitFilteredFields())
        if (field == name) return true;
    return false;
}

void BuildControls(HWND form1, MainWindowState& state) {
    const auto layout = MainWindowLayout();
    state.controls.assign(layout.size(), nullptr);
    state.pictures.assign(layout.size(), nullptr);
    // Per parent (the window itself last): whether the control made before was an option.
    std::vector<bool> previousWasOption(layout.size() + 1, false);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlSpec& entry = layout[i];
        const bool onWindow = entry.parent.empty() || entry.kind == ControlKind::TabPage;
        HWND parent = onWindow ? form1 : Control(state, entry.parent);
        const std::size_t parentSlot =
            entry.parent.empty() ? layout.size() : static_cast<std::size_t>(ControlIndex(entry.parent));
        // Consecutive options of one parent form one exclusive group.
        const bool continuesGroup = entry.kind == ControlKind::Option && previousWasOption[parentSlot];
        previousWasOption[parentSlot] = entry.kind == ControlKind::Option;

        const WindowKind kind = KindOf(entry);
        DWORD style = WS_CHILD | kind.style;
        if (!continuesGroup) style |= WS_GROUP;
        if (entry.kind == ControlKind::Option && !continuesGroup) style |= WS_TABSTOP;
        // Nothing inside a disabled frame is a stop of the Tab key.
        for (const ControlSpec* up = FindControlSpec(entry.parent); up; up = FindControlSpec(up->parent))
            if (!up->enabled) style &= ~static_cast<DWORD>(WS_TABSTOP);
        const bool firstPage = entry.kind == ControlKind::TabPage && entry.name == MainWindowTabs()[0].page;
        if (entry.visible && (entry.kind != ControlKind::TabPage || firstPage)) style |= WS_VISIBLE;
        if (!entry.enabled) style |= WS_DISABLED;

        const std::wstring text =
            entry.kind == ControlKind::LinkLabel ? Widen(LinkAddressText(entry.name)) : Widen(entry.text);
        const bool captionless = entry.kind == ControlKind::Frame || entry.kind == ControlKind::TabPage ||
                                 entry.kind == ControlKind::Picture || entry.kind == ControlKind::TabControl;
        HWND control = CreateWindowExW(kind.exStyle, kind.className, captionless ? L"" : text.c_str(), style, 0, 0, 0,
                                       0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
                                       state.instance, nullptr);
        state.controls[i] = control;
        if (!control) continue;

        // A field without a maximum length takes as much as an edit control can hold (a limit
        // of 0), not the 30000 characters it would take by default.
        if (std::wstring_view(kind.className) == L"EDIT")
            SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(entry.maxLength), 0);
        if (entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox)
            SendMessageW(control, BM_SETCHECK, entry.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        if (entry.kind == ControlKind::NumberField && IsDigitFiltered(entry.name))
            SetWindowSubclass(control, NumberField_KeyPress, 1, 0);
        if (entry.name == "needpass_yes" || entry.name == "needpass_no")
            SetWindowSubclass(control, LockedOptionProc, 1, 0);
        if (entry.kind == ControlKind::LinkLabel) SetWindowSubclass(control, LinkLabelProc, 1, 0);
    }

    HWND tabs = Control(state, "TAB_General");
    // Last in the focus order and under the pages: Tab goes from ENGAGE! and Exit through the
    // page shown to the row of tabs, where the arrow keys change the page.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    int position = 0;
    for (const TabCaption& tab : MainWindowTabs()) {
        std::wstring caption = Widen(tab.caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(position++), reinterpret_cast<LPARAM>(&item));
    }

    state.lists.LoadedMaps = Control(state, "LoadedMaps");
    state.lists.SelectedMaps = Control(state, "SelectedMaps");
    state.preview.MapText = Control(state, "MapText");
    state.preview.MapText2 = Control(state, "MapText2");
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].kind == ControlKind::Picture)
            state.preview.pictures.push_back({std::string(layout[i].name), state.controls[i]});
}

// The highest control of a tab page, in twips from the tab control's corner.
int TopmostOnPage(std::string_view page) {
    int top = kTabHeight;
    for (const ControlSpec& entry : MainWindowLayout())
        if (entry.parent == page) top = std::min(top, entry.top);
    return top;
}

void RenderPictures(MainWindowState& state) {
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].kind != ControlKind::Picture || !state.controls[i]) continue;
        HBITMAP bitmap = RenderPreviewPicture(state.instance, std::string(layout[i].name), Px(layout[i].width, state.dpi),
                                              Px(layout[i].height, state.dpi));
        HBITMAP old = reinterpret_cast<HBITMAP>(
            SendMessageW(state.controls[i], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
        if (old && old != state.pictures[i]) DeleteObject(old);
        if (state.pictures[i]) DeleteObject(state.pictures[i]);
        state.pictures[i] = bitmap;
    }
}

// Places every control at the window's DPI and gives it its font.
void LayOutControls(MainWindowState& state) {
    const auto layout = MainWindowLayout();
    const UINT dpi = state.dpi;
    HWND tabs = Control(state, "TAB_General");
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(state, FontStyle::Default)), FALSE);
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(Px(1200, dpi), Px(kTabHeight, dpi)));

    std::vector<POINT> origin(layout.size(), POINT{0, 0});  // where a control's children are measured from, in its own coordinates
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlSpec& entry = layout[i];
        HWND control = state.controls[i];
        if (!control) continue;
        if (entry.kind == ControlKind::TabPage) {
            // A page covers the tab control's display area (and any part of the row of tabs
            // that its controls reach into); its controls are measured from the tab control's corner.
            const ControlSpec& tabSpec = *FindControlSpec("TAB_General");
            RECT display{0, 0, Px(tabSpec.width, dpi), Px(tabSpec.height, dpi)};
            SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
            display.top = std::min<LONG>(display.top, Px(TopmostOnPage(entry.name), dpi));
            SetWindowPos(control, nullptr, Px(tabSpec.left, dpi) + display.left, Px(tabSpec.top, dpi) + display.top,
                         display.right - display.left, display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
            origin[i] = POINT{-display.left, -display.top};
            continue;
        }
        POINT offset{0, 0};
        if (!entry.parent.empty()) offset = origin[static_cast<std::size_t>(ControlIndex(entry.parent))];
        SetWindowPos(control, nullptr, Px(entry.left, dpi) + offset.x, Px(entry.top, dpi) + offset.y,
                     Px(entry.width, dpi), Px(entry.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        if (entry.kind != ControlKind::Picture)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(state, entry.font)), FALSE);
    }
    RenderPictures(state);
}

SIZE WindowSizeFor(UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, Px(kMainWindowClientWidth, dpi), Px(kMainWindowClientHeight, dpi)};
    if (!adjustForDpi || !adjustForDpi(&frame, kMainWindowStyle, FALSE, kMainWindowExStyle, dpi))
        AdjustWindowRectEx(&frame, kMainWindowStyle, FALSE, kMainWindowExStyle);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void ApplyDpi(HWND form1, MainWindowState& state, UINT dpi, const RECT* suggested) {
    state.dpi = dpi;
    std::array<HFONT, kFontCount> oldFonts = state.fonts;
    CreateFonts(state);
    LayOutControls(state);
    DeleteFonts(oldFonts);
    const SIZE size = WindowSizeFor(dpi);
    RECT now;
    GetWindowRect(form1, &now);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    SetWindowPos(form1, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame may differ from what the system predicted: correct by the client area actually given.
    RECT client;
    GetClientRect(form1, &client);
    const int dx = Px(kMainWindowClientWidth, dpi) - client.right;
    const int dy = Px(kMainWindowClientHeight, dpi) - client.bottom;
    if (dx || dy)
        SetWindowPos(form1, nullptr, 0, 0, size.cx + dx, size.cy + dy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    RedrawWindow(form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ShowPage(MainWindowState& state, int selected) {
    int index = 0;
    for (const TabCaption& tab : MainWindowTabs()) {
        HWND page = Control(state, tab.page);
        if (index++ != selected) ShowWindow(page, SW_HIDE);
    }
    ShowWindow(Control(state, MainWindowTabs()[static_cast<std::size_t>(selected)].page), SW_SHOW);
}

// ---- the main window's events ------------------------------------------------

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ApplyEnablingRules(MainWindowState& state, std::string_view name, HWND source) {
    // An option's rule acts when it becomes selected; the log box's rules follow its state.
    const bool checked = IsChecked(source);
    for (const EnablingRule& rule : EnablingRules()) {
        if (rule.option != name) continue;
        if (name == kLogCheckBox ? rule.enable != checked : !checked) continue;
        for (std::string_view field : rule.fields) EnableWindow(Control(state, field), rule.enable ? TRUE : FALSE);
    }
}

void Engage_Click(HWND form1, MainWindowState& state) {
    const std::vector<std::string> rotation = ListLabels(state.lists.SelectedMaps);
    Engage(form1, [form1] { return ReadServerSettings(form1); }, rotation);
}

void Exitbutton_Click() {
    PlayWave(ProgramFolder() + "\\mbye.wav");
    CloseAllWindows();
}

void Link_Click(HWND form1, std::string_view name) {
    if (name == "Label96" && kWebAddress[0] != '\0') OpenAddress(form1, kWebAddress);
    if (name == "Label97" && kMailAddress[0] != '\0') OpenAddress(form1, std::string("mailto:") + kMailAddress);
}

void OnCommand(HWND form1, MainWindowState& state, int id, int code, HWND source) {
    const auto layout = MainWindowLayout();
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(layout.size())) {
        // Enter (IDOK from the dialog navigation) presses the focused push
        // button, as in any Windows window; elsewhere, and Escape, it does nothing.
        HWND focus = GetFocus();
        const ControlSpec* focused = focus && IsChild(form1, focus) ? SpecOf(focus) : nullptr;
        if (id == IDOK && focused && focused->kind == ControlKind::Button) SendMessageW(focus, BM_CLICK, 0, 0);
        return;
    }
    const ControlSpec& entry = layout[static_cast<std::size_t>(index)];
    const std::string_view name = entry.name;
    if (code == BN_CLICKED && entry.kind == ControlKind::Button) {
        if (name == "Engage") Engage_Click(form1, state);
        else if (name == "Exitbutton") Exitbutton_Click();
        else if (name == "b_add_map") AddMapToRotation(form1, state.lists, IsChecked(Control(state, "GameCTF")));
        else if (name == "b_del_map") RemoveMapFromRotation(state.lists);
    } else if (code == BN_CLICKED && (entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox)) {
        ApplyEnablingRules(state, name, source);
    } else if (code == LBN_SELCHANGE && entry.kind == ControlKind::ListBox) {
        ShowMapPreview(state.preview, SelectedLabel(source));
    } else if (code == STN_CLICKED && entry.kind == ControlKind::LinkLabel) {
        Link_Click(form1, name);
    }
}

LRESULT OnControlColour(MainWindowState& state, UINT message, HDC dc, HWND control) {
    const ControlSpec* entry = SpecOf(control);
    if (!entry) return 0;
    const bool colouredKind = entry->kind == ControlKind::Label || entry->kind == ControlKind::LinkLabel ||
                              entry->kind == ControlKind::Option || entry->kind == ControlKind::CheckBox ||
                              entry->kind == ControlKind::Picture;
    if (!colouredKind || (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)) return 0;
    switch (entry->colour) {
        case TextColour::Red: SetTextColor(dc, kRed); break;
        case TextColour::Blue: SetTextColor(dc, kBlue); break;
        case TextColour::BlueOnGrey:
            SetTextColor(dc, kBlue);
            SetBkColor(dc, kGrey);
            return reinterpret_cast<LRESULT>(state.greyBrush);
        case TextColour::Default: SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT)); break;
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void DestroyState(MainWindowState* state) {
    if (!state) return;
    DeleteFonts(state->fonts);
    for (HBITMAP bitmap : state->pictures)
        if (bitmap) DeleteObject(bitmap);
    if (state->greyBrush) DeleteObject(state->greyBrush);
    delete state;
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindowState* state = State(hwnd);
    switch (message) {
        case WM_COMMAND:
            if (state) OnCommand(hwnd, *state, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (state && header->code == TCN_SELCHANGE && header->hwndFrom == Control(*state, "TAB_General"))
                ShowPage(*state, static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (state) {
                const LRESULT brush =
                    OnControlColour(*state, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
                if (brush) return brush;
            }
            break;
        case WM_ACTIVATE:
            // Keep the focused control across switches to other programs.
            if (state) {
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND focus = GetFocus();
                    if (focus && IsChild(hwnd, focus)) state->lastFocus = focus;
                } else if (state->lastFocus && IsWindow(state->lastFocus)) {
                    SetFocus(state->lastFocus);
                    return 0;
                }
            }
            break;
        case WM_DPICHANGED:
            if (state) ApplyDpi(hwnd, *state, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY: EndProgramIfLastWindow(hwnd); return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            DestroyState(state);
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    if (GetClassInfoExW(instance, kMainWindowClass, &known)) return;

    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = MainWindowProc;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXLAR));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VEXLAR), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    form.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    form.lpszClassName = kMainWindowClass;
    RegisterClassExW(&form);

    WNDCLASSEXW container{};
    container.cbSize = sizeof(container);
    container.lpfnWndProc = ContainerProc;
    container.hInstance = instance;
    container.hCursor = form.hCursor;
    container.lpszClassName = kFrameClass;
    RegisterClassExW(&container);
    container.lpszClassName = kPageClass;
    RegisterClassExW(&container);
}

// The load step: the start-up cue, then the map lists.
void MainWindow_Load(MainWindowState& state) {
    PlayWave(ProgramFolder() + "\\cfiles.wav");
    SeedMapLists(state.lists);
}

}  // namespace

HWND LoadMainWindow(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The preview pictures are decoded by OLE; a second call on this thread is harmless.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RegisterClasses(instance);

    const SIZE size = WindowSizeFor(SystemDpi());
    HWND form1 = CreateWindowExW(kMainWindowExStyle, kMainWindowClass, kMainWindowCaption, kMainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (!form1) return nullptr;

    auto* state = new MainWindowState;
    state->instance = instance;
    state->greyBrush = CreateSolidBrush(kGrey);
    state->dpi = WindowDpi(form1);
    SetWindowLongPtrW(form1, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    BuildControls(form1, *state);
    ApplyDpi(form1, *state, state->dpi, nullptr);
    ShowPage(*state, 0);
    MainWindow_Load(*state);
    return form1;
}

void ShowMainWindow(HWND form1) {
    MainWindowState* state = State(form1);
    if (!state) return;
    SendMessageW(Control(*state, "TAB_General"), TCM_SETCURSEL, 0, 0);
    ShowPage(*state, 0);
    ShowWindow(form1, SW_SHOWNORMAL);
    UpdateWindow(form1);
    SetForegroundWindow(form1);
    SetFocus(Control(*state, "Engage"));
}

int MainWindowControlId(std::string_view name) {
    const int index = ControlIndex(name);
    return index < 0 ? 0 : kFirstControlId + index;
}

HWND MainWindowControl(HWND form1, std::string_view name) {
    const MainWindowState* state = State(form1);
    return state ? Control(*state, name) : nullptr;
}

int MainWindowNextMapSlot(HWND form1) {
    const MainWindowState* state = State(form1);
    return state ? state->lists.NextMapSlot : 0;
}

ServerSettings ReadServerSettings(HWND form1) {
    ServerSettings settings;
    const MainWindowState* state = State(form1);
    if (!state) return settings;
    auto text = [&](std::string_view name) {
        HWND field = Control(*state, name);
        const int length = GetWindowTextLengthW(field);
        std::wstring value(static_cast<std::size_t>(length) + 1, L'\0');
        const int copied = GetWindowTextW(field, value.data(), length + 1);
        value.resize(static_cast<std::size_t>(std::max(copied, 0)));
        return Narrow(value);
    };
    auto chosen = [&](std::string_view name) { return IsChecked(Control(*state, name)); };

    struct TextField {
        std::string_view name;
        std::string ServerSettings::*member;
    };
    static constexpr TextField kTexts[] = {
        {"Server_Name", &ServerSettings::Server_Name},
        {"Server_Quote_Text", &ServerSettings::Server_Quote_Text},
        {"Console_Password", &ServerSettings::Console_Password},
        {"Private_Password", &ServerSettings::Private_Password},
        {"MaxPlayers", &ServerSettings::MaxPlayers},
        {"MinPlayers", &ServerSettings::MinPlayers},
        {"GameMax", &ServerSettings::GameMax},
        {"GameTime", &ServerSettings::GameTime},
        {"capture", &ServerSettings::capture},
        {"Quad_Text", &ServerSettings::Quad_Text},
        {"Knockback_Text", &ServerSettings::Knockback_Text},
        {"Player_Respawn_Time", &ServerSettings::Player_Respawn_Time},
        {"Ghost_Time", &ServerSettings::Ghost_Time},
        {"WarmupTime", &ServerSettings::WarmupTime},
        {"kick_text", &ServerSettings::kick_text},
        {"GameLogText", &ServerSettings::GameLogText},
        {"inter_time", &ServerSettings::inter_time},
        {"game_gravity", &ServerSettings::game_gravity},
        {"weapon_respawn_time", &ServerSettings::weapon_respawn_time},
        {"MaxPackets", &ServerSettings::MaxPackets},
        {"Max_Ping", &ServerSettings::Max_Ping},
        {"Min_Ping", &ServerSettings::Min_Ping},
        {"MaxRate", &ServerSettings::MaxRate},
        {"Memory", &ServerSettings::Memory},
        {"gamespeed", &ServerSettings::gamespeed},
    };
    struct YesNoField {
        std::string_view name;
        bool ServerSettings::*member;
    };
    static constexpr YesNoField kChoices[] = {
        {"needpass_yes", &ServerSettings::needpass_yes},
        {"Player_Respawn_Yes", &ServerSettings::Player_Respawn_Yes},
        {"warmup_yes", &ServerSettings::warmup_yes},
        {"kick_yes", &ServerSettings::kick_yes},
        {"friendly_yes", &ServerSettings::friendly_yes},
        {"team_auto_join_yes", &ServerSettings::team_auto_join_yes},
        {"team_balance_yes", &ServerSettings::team_balance_yes},
        {"Vote_Yes", &ServerSettings::Vote_Yes},
        {"gamelogcheck", &ServerSettings::gamelogcheck},
        {"holo_yes", &ServerSettings::holo_yes},
        {"adapt_respawn_yes", &ServerSettings::adapt_respawn_yes},
        {"download_yes", &ServerSettings::download_yes},
        {"write_max_yes", &ServerSettings::write_max_yes},
        {"memory_yes", &ServerSettings::memory_yes},
        {"Cheats_yes", &ServerSettings::Cheats_yes},
        {"Pure_yes", &ServerSettings::Pure_yes},
        {"flood_yes", &ServerSettings::flood_yes},
    };
    for (const TextField& field : kTexts) settings.*field.member = text(field.name);
    for (const YesNoField& field : kChoices) settings.*field.member = chosen(field.name);

    if (chosen("Game1v1")) settings.gameType = GameType::Game1v1;
    else if (chosen("GameTeamDM")) settings.gameType = GameType::GameTeamDM;
    else if (chosen("GameCTF")) settings.gameType = GameType::GameCTF;
    else settings.gameType = GameType::GameDM;
    settings.serverKind = chosen("NonDedicated_Button") ? ServerKind::NonDedicated : ServerKind::Dedicated;
    return settings;
}
