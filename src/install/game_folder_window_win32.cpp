#include "install/game_folder_window.h"

#include <optional>
#include <string>

#include "gui/control_set.h"
#include "gui/dpi.h"
#include "platform/close_all_windows.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "gui/window_class_win32.h"
#include "install/folder_from_exe_path.h"
#include "install/game_folder_record.h"
#include "install/game_registry_entry.h"
#include "platform/system_error.h"
#include "platform/wide_text.h"

namespace {

constexpr char kNotInRegistryText[] =
    "Vexlar was unable to find the game's executable (stvoyHM.exe) location in the registry.  Please Locate "
    "stvoyHM.exe:";
constexpr char kLocateAgainText[] = "Please locate the game's executable (stvoyHM.exe)";
constexpr char kLabel1Text[] =
    "Is the above path the correct location of your \"Star Trek Voyager Elite Force\" Game Folder?";
constexpr char kLabel2Text[] = "default instal path is:  \"C:\\Program Files\\Raven\\Star Trek Voyager Elite Force\\\"";

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// Client area in twips (1/1440 inch).
constexpr int kClientWidth = 6285;
constexpr int kClientHeight = 2760;

// What the window's buttons do.
enum class Command : std::uint8_t {
    None,
    ConfirmFolder,  // Yes
    ChooseAgain,    // No
};

constexpr ControlSpec Control(std::string_view name, ControlKind kind, std::string_view text, int l, int t, int w,
                              int h, FontStyle font, Command command = Command::None) {
    ControlSpec entry{name, kind, "", text, l, t, w, h};
    entry.font = font;
    entry.command = command;
    // The labels' fonts get smaller only as far as their whole text needs to fit.
    entry.shrinkToFit = kind == ControlKind::Label;
    return entry;
}

// Every control, in keyboard focus order; their IDs follow the table from kFolderWindowPath on.
constexpr ControlSpec kControls[] = {
    Control("Path", ControlKind::TextField, "", 1080, 240, 4335, 375, FontStyle::MessageFont),
    Control("Yes", ControlKind::Button, "Yes", 1680, 1680, 1095, 375, FontStyle::MessageFont, Command::ConfirmFolder),
    Control("No", ControlKind::Button, "No", 3120, 1680, 1215, 375, FontStyle::MessageFont, Command::ChooseAgain),
    Control("Label1", ControlKind::Label, kLabel1Text, 480, 840, 5535, 735, FontStyle::ArialBold12),
    Control("Label2", ControlKind::Label, kLabel2Text, 360, 2400, 5895, 255, FontStyle::MessageFont),
};

struct GameFolderWindowState {
    GameFolderWindowState(HWND window, HINSTANCE instance)
        : instance(instance),
          controls(window, instance, ControlTable(kControls), kFolderWindowPath, WindowDpi(window)) {}
    HINSTANCE instance;
    FolderConfirmed confirmed;   // opens the next window
    std::string programFolder;
    std::string recordedFolder;  // what path.ini holds and Path shows
    ControlSet controls;         // made when the window is first shown
};

GameFolderWindowState* State(HWND window) { return WindowState<GameFolderWindowState>(window); }

// Sizes the window for `dpi` and places and dresses its controls.
void ApplyDpi(HWND window, GameFolderWindowState& state, UINT dpi, const RECT* suggested) {
    state.controls.SetDpi(dpi);
    FitWindowToClient(window, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi), dpi, suggested);
}

// The controls, made the first time the window is shown.
void MakeControls(GameFolderWindowState& state) {
    for (std::size_t i = 0; i < std::size(kControls); ++i) state.controls.Create(i);
}

// The file chooser: the full path the user confirmed, nothing when cancelled.
// A chooser that cannot open at all is reported and counts as cancelled.
std::optional<std::string> ChooseGameExecutable(HWND owner) {
    FileChooserRequest request;
    request.owner = owner;
    // One filter only: the game's executable.
    request.filter = L"stvoyHM.exe (stvoyHM.exe)\0stvoyHM.exe\0";
    request.title = kChooserTitle;
    request.fileName = "stvoyHM.exe";
    // Whatever path the user confirms is taken as it stands, even one of a file
    // or folder that does not exist (yet): the chooser tests nothing.
    request.flags = 0;
    return ShowFileChooser(request);
}

// Records the folder of `exePath` in path.ini. On failure the user is told why
// and path.ini keeps what it held.
std::optional<std::string> RecordFolderOf(HWND window, const GameFolderWindowState& state, const std::string& exePath) {
    const std::optional<std::string> folder = FolderFromExePath(exePath);
    if (!folder) return std::nullopt;
    SystemError error;
    if (!WriteGameFolder(state.programFolder, *folder, error)) {
        ShowVexlarMessage(window, GameFolderRecordFailureText(state.programFolder, *folder, error));
        return std::nullopt;
    }
    return folder;
}

void Ask(HWND window, GameFolderWindowState& state, const std::string& folder) {
    MakeControls(state);
    state.recordedFolder = folder;
    SetDlgItemTextW(window, kFolderWindowPath, Widen(folder).c_str());
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, kFolderWindowPath));
}

// Hands over to the next window, then discards this one. The program ends
// when the next window could not be opened (the opener has told the user why).
void HandOver(HWND window) {
    const FolderConfirmed confirmed = State(window)->confirmed;
    const bool opened = confirmed && confirmed(window);
    DestroyWindow(window);
    if (!opened) PostQuitMessage(1);
}

// The load step: the folder path.ini records, else the one of the game's
// registry entry, else the one of the executable the user picks; recorded at
// once, then put to the user.
void FindGameFolder(HWND window) {
    GameFolderWindowState& state = *State(window);
    GameFolderRead record = ReadGameFolder(state.programFolder);
    if (record.status == GameFolderStatus::FileNotFound) {
        SystemError error;
        if (!CreateGameFolderRecord(state.programFolder, error)) {
            ShowVexlarMessage(window, GameFolderRecordFailureText(state.programFolder, "", error));
            return HandOver(window);
        }
        record = ReadGameFolder(state.programFolder);
    }
    if (record.status != GameFolderStatus::Ok || !record.folder.empty()) return HandOver(window);

    std::string exePath = RegisteredExePath();
    if (exePath.empty()) {
        ShowVexlarMessage(window, kNotInRegistryText);
        std::optional<std::string> chosen = ChooseGameExecutable(window);
        if (!chosen) return HandOver(window);
        exePath = std::move(*chosen);
    }
    const std::optional<std::string> folder = RecordFolderOf(window, state, exePath);
    if (!folder) return HandOver(window);
    Ask(window, state, *folder);
}

void OnConfirmFolder(HWND window) { HandOver(window); }

void OnChooseAgain(HWND window) {
    GameFolderWindowState& state = *State(window);
    ShowWindow(window, SW_HIDE);
    ShowVexlarMessage(window, kLocateAgainText);
    std::optional<std::string> folder;
    if (std::optional<std::string> chosen = ChooseGameExecutable(window))
        folder = RecordFolderOf(window, state, *chosen);
    // Cancelled or not recorded: path.ini is unchanged; ask again about the folder it holds.
    Ask(window, state, folder ? *folder : state.recordedFolder);
}

void OnCommand(HWND window, const GameFolderWindowState& state, int id, HWND source) {
    const ControlSpec* entry = state.controls.EntryOf(source);
    if (entry && entry->command == Command::ConfirmFolder) return OnConfirmFolder(window);
    if (entry && entry->command == Command::ChooseAgain) return OnChooseAgain(window);
    // Enter (IDOK from the dialog navigation) presses the focused button.
    if (!source && id == IDOK) PressFocusedButton(window);
}

LRESULT GameFolderWindowProc(HWND window, GameFolderWindowState& state, UINT message, WPARAM wParam,
                             LPARAM lParam) {
    switch (message) {
        case WM_CREATE: ApplyDpi(window, state, state.controls.dpi(), nullptr); return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(window, state, LOWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_DPICHANGED:
            // Where the system suggests; the size follows from the client area at the new DPI.
            ApplyDpi(window, state, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            EndProgramIfLastWindow(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool LoadGameFolderWindow(HINSTANCE instance, FolderConfirmed confirmed) {
    // A game folder already recorded (or a record the load step would pass by
    // anyway) needs no window of its own: hand over at once.
    if (const GameFolderRead record = ReadGameFolder(ProgramFolder());
        record.status != GameFolderStatus::FileNotFound &&
        (record.status != GameFolderStatus::Ok || !record.folder.empty())) {
        if (!confirmed || !confirmed(nullptr)) PostQuitMessage(1);
        return true;
    }

    const auto cannotOpen = [] {
        ShowVexlarMessage(nullptr,
                          "Vexlar could not open its game folder window.\n\n" + SystemErrorText(LastSystemError()));
        return false;
    };
    if (!RegisterStateWindowClass<GameFolderWindowState, GameFolderWindowProc>(instance, kGameFolderWindowClass))
        return cannotOpen();

    HWND window = CreateStateWindow<GameFolderWindowState>(
        {.instance = instance, .className = kGameFolderWindowClass, .caption = kGameFolderWindowCaption,
         .style = kStyle, .exStyle = kExStyle},
        [instance](HWND made) { return new GameFolderWindowState(made, instance); });
    if (!window) return cannotOpen();
    GameFolderWindowState& state = *State(window);
    state.confirmed = std::move(confirmed);
    state.programFolder = ProgramFolder();
    FindGameFolder(window);
    return true;
}
