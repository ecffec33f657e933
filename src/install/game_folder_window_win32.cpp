#include "install/game_folder_window.h"

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/close_all_windows.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "gui/resource_ids.h"
#include "install/folder_from_exe_path.h"
#include "install/game_folder_record.h"
#include "install/game_registry_entry.h"
#include "platform/system_error.h"
#include "platform/wide_text.h"

namespace {

constexpr char kNotInRegistryText[] =
    "Vexlar was unable to find the Vexlar Executable (stvoyHM.exe) location in the registry.  Please Locate "
    "stvoyHM.exe:";
constexpr char kLocateAgainText[] = "Please locate the Vexlar Executable (stvoyHM.exe)";
constexpr wchar_t kLabel1Text[] =
    L"Is the above path the correct location of your \"Star Trek Voyager Elite Force\" Game Folder?";
constexpr wchar_t kLabel2Text[] = L"default instal path is:  \"C:\\Program Files\\Raven\\Star Trek Voyager Elite Force\\\"";

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// Client area and controls in twips (1/1440 inch): left, top, width, height.
constexpr int kClientWidth = 6285;
constexpr int kClientHeight = 2760;

struct ControlPlace {
    int id;
    int left, top, width, height;
};
constexpr ControlPlace kPlaces[] = {
    {kFolderWindowPath, 1080, 240, 4335, 375},   {kFolderWindowYes, 1680, 1680, 1095, 375},   {kFolderWindowNo, 3120, 1680, 1215, 375},
    {kFolderWindowLabel1, 480, 840, 5535, 735}, {kFolderWindowLabel2, 360, 2400, 5895, 255},
};

struct GameFolderWindowState {
    HINSTANCE instance = nullptr;
    FolderConfirmed confirmed;  // opens the next window
    std::string programFolder;
    std::string recordedFolder;  // what path.ini holds and Path shows
    HFONT label1Font = nullptr;   // Arial bold 12 pt (smaller only where the text would not fit)
    HFONT label2Font = nullptr;   // the message font (likewise)
    HFONT controlFont = nullptr;  // the system's message font
};

struct CreateParams {
    GameFolderWindowState* state;
    bool adopted;
};

GameFolderWindowState* State(HWND form2) { return reinterpret_cast<GameFolderWindowState*>(GetWindowLongPtrW(form2, GWLP_USERDATA)); }

int Pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

void ReleaseFonts(GameFolderWindowState& state) {
    for (HFONT* font : {&state.label1Font, &state.label2Font, &state.controlFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
}

// `wanted`, or the largest smaller size of it with which the label's whole
// text fits its box: a question cut off at the bottom is no question. The box
// keeps its place and size; only the characters get smaller, and only as much
// as the system's rendering of the font needs.
HFONT FontThatFits(HWND label, LOGFONTW wanted, int boxWidth, int boxHeight, UINT dpi) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), length + 1)));
    const int smallest = MulDiv(6, static_cast<int>(dpi), 72);
    HDC dc = GetDC(label);
    for (;;) {
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ previous = SelectObject(dc, font);
        RECT needed{0, 0, boxWidth, 0};
        DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, previous);
        const bool fits = needed.bottom <= boxHeight && needed.right <= boxWidth;
        if (fits || -wanted.lfHeight <= smallest) {
            ReleaseDC(label, dc);
            return font;
        }
        DeleteObject(font);
        ++wanted.lfHeight;  // negative: a character height in pixels
    }
}

// Sizes the window and places and dresses its controls for `dpi`.
void Layout(HWND form2, GameFolderWindowState& state, UINT dpi) {
    RECT frame{0, 0, Pixels(kClientWidth, dpi), Pixels(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    SetWindowPos(form2, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The fonts in use are let go only once the controls have their new ones.
    const HFONT previous[] = {state.label1Font, state.label2Font, state.controlFont};
    LOGFONTW label1{};
    label1.lfHeight = -MulDiv(12, static_cast<int>(dpi), 72);
    label1.lfWeight = FW_BOLD;
    label1.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(label1.lfFaceName, L"Arial");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    state.controlFont = CreateFontIndirectW(&metrics.lfMessageFont);

    for (const ControlPlace& place : kPlaces) {
        HWND control = GetDlgItem(form2, place.id);
        const int width = Pixels(place.width, dpi);
        const int height = Pixels(place.height, dpi);
        MoveWindow(control, Pixels(place.left, dpi), Pixels(place.top, dpi), width, height, TRUE);
        HFONT font = state.controlFont;
        if (place.id == kFolderWindowLabel1) font = state.label1Font = FontThatFits(control, label1, width, height, dpi);
        if (place.id == kFolderWindowLabel2)
            font = state.label2Font = FontThatFits(control, metrics.lfMessageFont, width, height, dpi);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (HFONT font : previous)
        if (font) DeleteObject(font);
}

void CreateControls(HWND form2, HINSTANCE instance) {
    // Created in tab order: Path, Yes, No, then the two labels.
    struct ChildControl {
        int id;
        const wchar_t* cls;
        const wchar_t* text;
        DWORD style;
        DWORD exStyle;
    };
    const ChildControl entries[] = {
        {kFolderWindowPath, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE},
        {kFolderWindowYes, L"BUTTON", L"Yes", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {kFolderWindowNo, L"BUTTON", L"No", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {kFolderWindowLabel1, L"STATIC", kLabel1Text, SS_LEFT | SS_NOPREFIX, 0},
        {kFolderWindowLabel2, L"STATIC", kLabel2Text, SS_LEFT | SS_NOPREFIX, 0},
    };
    for (const ChildControl& entry : entries)
        CreateWindowExW(entry.exStyle, entry.cls, entry.text, WS_CHILD | WS_VISIBLE | entry.style, 0, 0, 0, 0, form2,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
}

// The file chooser: the full path the user confirmed, nothing when cancelled.
// A chooser that cannot open at all is reported and counts as cancelled.
std::optional<std::string> ChooseGameExecutable(HWND owner) {
    std::vector<wchar_t> file(32768, L'\0');
    wcscpy_s(file.data(), file.size(), L"stvoyHM.exe");
    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    // One filter only: the game's executable.
    chooser.lpstrFilter = L"stvoyHM.exe (stvoyHM.exe)\0stvoyHM.exe\0";
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file.data();
    chooser.nMaxFile = static_cast<DWORD>(file.size());
    chooser.lpstrTitle = kChooserTitle;
    // Whatever path the user confirms is taken as it stands, even one of a file
    // or folder that does not exist (yet): the chooser tests nothing.
    chooser.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameW(&chooser)) return Narrow(file.data());
    if (const DWORD failure = CommDlgExtendedError())
        ShowVexlarMessage(owner, "Vexlar could not open the file chooser (error " + std::to_string(failure) + ").");
    return std::nullopt;
}

// Records the folder of `exePath` in path.ini. On failure the user is told why
// and path.ini keeps what it held.
std::optional<std::string> RecordFolderOf(HWND form2, const GameFolderWindowState& state, const std::string& exePath) {
    const std::optional<std::string> folder = FolderFromExePath(exePath);
    if (!folder) return std::nullopt;
    SystemError error;
    if (!WriteGameFolder(state.programFolder, *folder, error)) {
        ShowVexlarMessage(form2, GameFolderRecordFailureText(state.programFolder, *folder, error));
        return std::nullopt;
    }
    return folder;
}

void Ask(HWND form2, GameFolderWindowState& state, const std::string& folder) {
    state.recordedFolder = folder;
    SetDlgItemTextW(form2, kFolderWindowPath, Widen(folder).c_str());
    ShowWindow(form2, SW_SHOW);
    SetForegroundWindow(form2);
    SetFocus(GetDlgItem(form2, kFolderWindowPath));
}

// Hands over to the next window, then discards this one. The program ends
// when the next window could not be opened (the opener has told the user why).
void HandOver(HWND form2) {
    const FolderConfirmed confirmed = State(form2)->confirmed;
    const bool opened = confirmed && confirmed(form2);
    DestroyWindow(form2);
    if (!opened) PostQuitMessage(1);
}

void GameFolderWindow_Load(HWND form2) {
    GameFolderWindowState& state = *State(form2);
    GameFolderRead record = ReadGameFolder(state.programFolder);
    if (record.status == GameFolderStatus::FileNotFound) {
        SystemError error;
        if (!CreateGameFolderRecord(state.programFolder, error)) {
            ShowVexlarMessage(form2, GameFolderRecordFailureText(state.programFolder, "", error));
            return HandOver(form2);
        }
        record = ReadGameFolder(state.programFolder);
    }
    if (record.status != GameFolderStatus::Ok || !record.folder.empty()) return HandOver(form2);

    std::string exePath = RegisteredExePath();
    if (exePath.empty()) {
        ShowVexlarMessage(form2, kNotInRegistryText);
        std::optional<std::string> chosen = ChooseGameExecutable(form2);
        if (!chosen) return HandOver(form2);
        exePath = std::move(*chosen);
    }
    const std::optional<std::string> folder = RecordFolderOf(form2, state, exePath);
    if (!folder) return HandOver(form2);
    Ask(form2, state, *folder);
}

void Yes_Click(HWND form2) { HandOver(form2); }

void No_Click(HWND form2) {
    GameFolderWindowState& state = *State(form2);
    ShowWindow(form2, SW_HIDE);
    ShowVexlarMessage(form2, kLocateAgainText);
    std::optional<std::string> folder;
    if (std::optional<std::string> chosen = ChooseGameExecutable(form2))
        folder = RecordFolderOf(form2, state, *chosen);
    // Cancelled or not recorded: path.ini is unchanged; ask again about the folder it holds.
    Ask(form2, state, folder ? *folder : state.recordedFolder);
}

LRESULT CALLBACK GameFolderWindowProc(HWND form2, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        // From here on the window owns its state and frees it at WM_NCDESTROY.
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* params = static_cast<CreateParams*>(create->lpCreateParams);
        params->adopted = true;
        SetWindowLongPtrW(form2, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(params->state));
        break;
    }
    case WM_CREATE: {
        GameFolderWindowState* state = State(form2);
        CreateControls(form2, state->instance);
        Layout(form2, *state, GetDpiForWindow(form2));
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (LOWORD(wParam) == kFolderWindowYes) Yes_Click(form2);
            else if (LOWORD(wParam) == kFolderWindowNo) No_Click(form2);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Where the system suggests; the size follows from the client area at the new DPI.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form2, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (GameFolderWindowState* state = State(form2)) Layout(form2, *state, HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        EndProgramIfLastWindow(form2);
        return 0;
    case WM_NCDESTROY:
        if (GameFolderWindowState* state = State(form2)) {
            ReleaseFonts(*state);
            delete state;
            SetWindowLongPtrW(form2, GWLP_USERDATA, 0);
        }
        break;
    }
    return DefWindowProcW(form2, message, wParam, lParam);
}

}  // namespace

bool LoadGameFolderWindow(HINSTANCE instance, FolderConfirmed confirmed) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = GameFolderWindowProc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXLAR));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = kGameFolderWindowClass;
    if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        const SystemError error = LastSystemError();
        ShowVexlarMessage(nullptr, "Vexlar could not open its game folder window.\n\n" + error.description);
        return false;
    }

    auto* state = new GameFolderWindowState;
    state->instance = instance;
    state->confirmed = std::move(confirmed);
    state->programFolder = ProgramFolder();
    CreateParams params{state, false};
    HWND form2 = CreateWindowExW(kExStyle, kGameFolderWindowClass, kGameFolderWindowCaption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &params);
    if (!form2) {
        const SystemError error = LastSystemError();
        if (!params.adopted) delete state;
        ShowVexlarMessage(nullptr, "Vexlar could not open its game folder window.\n\n" + error.description);
        return false;
    }
    GameFolderWindow_Load(form2);
    return true;
}
