#include "install/Form2.h"

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

#include "app/close_all_windows.h"
#include "app/message_box.h"
#include "app/program_folder.h"
#include "app/resource_ids.h"
#include "install/folder_from_exe_path.h"
#include "install/game_folder_record.h"
#include "install/mdlRegistry.h"
#include "platform/system_error.h"
#include "platform/wide_text.h"
#include "ui/Form1.h"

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
    {kForm2Path, 1080, 240, 4335, 375},   {kForm2Yes, 1680, 1680, 1095, 375},   {kForm2No, 3120, 1680, 1215, 375},
    {kForm2Label1, 480, 840, 5535, 735}, {kForm2Label2, 360, 2400, 5895, 255},
};

struct Form2State {
    HINSTANCE instance = nullptr;
    std::string programFolder;
    std::string recordedFolder;  // what path.ini holds and Path shows
    HFONT label1Font = nullptr;   // Arial bold 12 pt (smaller only where the text would not fit)
    HFONT label2Font = nullptr;   // the message font (likewise)
    HFONT controlFont = nullptr;  // the system's message font
};

struct CreateParams {
    Form2State* state;
    bool adopted;
};

Form2State* State(HWND form2) { return reinterpret_cast<Form2State*>(GetWindowLongPtrW(form2, GWLP_USERDATA)); }

int Pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

// The per-monitor DPI functions came with Windows 10 and are looked up, not
// imported, so that the program still starts on Windows 7; there every window
// has the system DPI, which the classic calls use.
template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void AdjustFrameForDpi(RECT& frame, UINT dpi) {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = User32Function<Adjust>("AdjustWindowRectExForDpi");
    if (!adjust || !adjust(&frame, kStyle, FALSE, kExStyle, dpi)) AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
}

NONCLIENTMETRICSW NonClientMetrics(UINT dpi) {
    using Read = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto readForDpi = User32Function<Read>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!readForDpi || !readForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

void ReleaseFonts(Form2State& state) {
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
void Layout(HWND form2, Form2State& state, UINT dpi) {
    RECT frame{0, 0, Pixels(kClientWidth, dpi), Pixels(kClientHeight, dpi)};
    AdjustFrameForDpi(frame, dpi);
    SetWindowPos(form2, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The fonts in use are let go only once the controls have their new ones.
    const HFONT previous[] = {state.label1Font, state.label2Font, state.controlFont};
    LOGFONTW label1{};
    label1.lfHeight = -MulDiv(12, static_cast<int>(dpi), 72);
    label1.lfWeight = FW_BOLD;
    label1.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(label1.lfFaceName, L"Arial");
    const NONCLIENTMETRICSW metrics = NonClientMetrics(dpi);
    state.controlFont = CreateFontIndirectW(&metrics.lfMessageFont);

    for (const ControlPlace& place : kPlaces) {
        HWND control = GetDlgItem(form2, place.id);
        const int width = Pixels(place.width, dpi);
        const int height = Pixels(place.height, dpi);
        MoveWindow(control, Pixels(place.left, dpi), Pixels(place.top, dpi), width, height, TRUE);
        HFONT font = state.controlFont;
        if (place.id == kForm2Label1) font = state.label1Font = FontThatFits(control, label1, width, height, dpi);
        if (place.id == kForm2Label2)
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
        {kForm2Path, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE},
        {kForm2Yes, L"BUTTON", L"Yes", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {kForm2No, L"BUTTON", L"No", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {kForm2Label1, L"STATIC", kLabel1Text, SS_LEFT | SS_NOPREFIX, 0},
        {kForm2Label2, L"STATIC", kLabel2Text, SS_LEFT | SS_NOPREFIX, 0},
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
    // The game's executable first; every file as a second choice.
    chooser.lpstrFilter = L"stvoyHM.exe (stvoyHM.exe)\0stvoyHM.exe\0All files (*.*)\0*.*\0";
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
std::optional<std::string> RecordFolderOf(HWND form2, const Form2State& state, const std::string& exePath) {
    const std::optional<std::string> folder = FolderFromExePath(exePath);
    if (!folder) return std::nullopt;
    SystemError error;
    if (!WriteGameFolder(state.programFolder, *folder, error)) {
        std::string text = "Vexlar could not record the game folder " + *folder + " in path.ini.\n\n" +
                           error.description;
        if (error.number != 0) text += " (error " + std::to_string(error.number) + ")";
        ShowVexlarMessage(form2, text);
        return std::nullopt;
    }
    return folder;
}

void Ask(HWND form2, Form2State& state, const std::string& folder) {
    state.recordedFolder = folder;
    SetDlgItemTextW(form2, kForm2Path, Widen(folder).c_str());
    ShowWindow(form2, SW_SHOW);
    SetForegroundWindow(form2);
    SetFocus(GetDlgItem(form2, kForm2Path));
}

// Loads the main window, shows it, then discards this window. The program
// ends, after telling the user, when the main window cannot be created.
void HandOver(HWND form2) {
    HWND form1 = LoadForm1(State(form2)->instance);
    if (!form1) {
        const SystemError error = LastSystemError();
        std::string text = "Vexlar could not open its main window.";
        if (error.number != 0) text += "\n\n" + error.description + " (error " + std::to_string(error.number) + ")";
        ShowVexlarMessage(form2, text);
        DestroyWindow(form2);
        PostQuitMessage(1);
        return;
    }
    ShowForm1(form1);
    DestroyWindow(form2);
}

void Form_Load(HWND form2) {
    Form2State& state = *State(form2);
    GameFolderRead record = ReadGameFolder(state.programFolder);
    if (record.status == GameFolderStatus::FileNotFound) {
        SystemError error;
        if (!CreateGameFolderRecord(state.programFolder, error)) return HandOver(form2);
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
    Form2State& state = *State(form2);
    ShowWindow(form2, SW_HIDE);
    ShowVexlarMessage(form2, kLocateAgainText);
    std::optional<std::string> folder;
    if (std::optional<std::string> chosen = ChooseGameExecutable(form2))
        folder = RecordFolderOf(form2, state, *chosen);
    // Cancelled or not recorded: path.ini is unchanged; ask again about the folder it holds.
    Ask(form2, state, folder ? *folder : state.recordedFolder);
}

LRESULT CALLBACK Form2Proc(HWND form2, UINT message, WPARAM wParam, LPARAM lParam) {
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
        Form2State* state = State(form2);
        CreateControls(form2, state->instance);
        Layout(form2, *state, WindowDpi(form2));
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (LOWORD(wParam) == kForm2Yes) Yes_Click(form2);
            else if (LOWORD(wParam) == kForm2No) No_Click(form2);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Where the system suggests; the size follows from the client area at the new DPI.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form2, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (Form2State* state = State(form2)) Layout(form2, *state, HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        EndProgramIfLastWindow(form2);
        return 0;
    case WM_NCDESTROY:
        if (Form2State* state = State(form2)) {
            ReleaseFonts(*state);
            delete state;
            SetWindowLongPtrW(form2, GWLP_USERDATA, 0);
        }
        break;
    }
    return DefWindowProcW(form2, message, wParam, lParam);
}

}  // namespace

bool LoadForm2(HINSTANCE instance) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = Form2Proc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXLAR));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = kForm2Class;
    if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        const SystemError error = LastSystemError();
        ShowVexlarMessage(nullptr, "Vexlar could not open its game folder window.\n\n" + error.description);
        return false;
    }

    auto* state = new Form2State;
    state->instance = instance;
    state->programFolder = ProgramFolder();
    CreateParams params{state, false};
    HWND form2 = CreateWindowExW(kExStyle, kForm2Class, kForm2Caption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &params);
    if (!form2) {
        const SystemError error = LastSystemError();
        if (!params.adopted) delete state;
        ShowVexlarMessage(nullptr, "Vexlar could not open its game folder window.\n\n" + error.description);
        return false;
    }
    Form_Load(form2);
    return true;
}
