#include "ui/main_window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <commctrl.h>
#include <shellapi.h>

#include "gui/control_set.h"
#include "gui/dpi.h"
#include "gui/window_class_win32.h"
#include "launch/engage_win32.h"
#include "script/server_script_file.h"
#include "script/server_script_reader.h"
#include "script/script_refusal.h"
#include "setup/setting_fields.h"
#include "install/game_folder_record.h"
#include "gamedata/bot_roster.h"
#include "gamedata/game_maps.h"
#include "gamedata/map_catalogue.h"
#include "gamedata/map_list.h"
#include "platform/close_all_windows.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/program_messages.h"
#include "platform/program_folder.h"
#include "platform/program_version.h"
#include "platform/system_functions.h"
#include "platform/wave_cue.h"
#include "platform/web_link.h"
#include "platform/wide_text.h"
#include "ui/bots_page_win32.h"
#include "ui/input_rules.h"
#include "ui/main_window_layout.h"
#include "ui/maps_page_win32.h"
#include "ui/server_script_chooser.h"
#include "ui/settings_model.h"
#include "ui/watched_engage.h"

namespace {

constexpr int kFirstControlId = 1000;
constexpr DWORD kMainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Files may be dropped on it (WM_DROPFILES).
constexpr DWORD kMainWindowExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
constexpr std::string_view kTabControl = "TAB_General";
constexpr std::string_view kBotPicture = "i_bot";
// The pages that carry out the commands of their own controls.
constexpr std::string_view kMapsPage = "Page_Maps";
constexpr std::string_view kBotsPage = "Page_Bots";

// What the main window keeps: its settings, and the controls that show them.
struct MainWindowState {
    MainWindowState(HWND window, HINSTANCE instance)
        : instance(instance), controls(window, instance, MainWindowTable(), kFirstControlId, WindowDpi(window)) {
        mapsPage.preview.module = instance;
        mapsPage.preview.dpi = controls.dpi();
        controls.SetTabSize(1200, kTabHeight);
    }
    HINSTANCE instance;
    ControlSet controls;
    SettingsModel model = DefaultSettingsModel();
    std::vector<bool> pageMade = std::vector<bool>(MainWindowTabs().size(), false);
    MapsPage mapsPage;
    BotsPage botsPage;
    bool scanned = false;                 // the game folder read, when the Maps or Bots page is first made
    GameMapIndex mapIndex;                // the game folder's maps and bots
    MapList maps = StockMapList();        // what the Map List offers
    HWND lastFocus = nullptr;
};

// The window's state, attached at WM_NCCREATE: calls with a window that is
// not the main window find none.
MainWindowState* State(HWND window) { return WindowState<MainWindowState>(window); }

HWND Control(const MainWindowState& state, std::string_view name) { return state.controls.Get(name); }

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsChosen(const MainWindowState& state, std::string_view name) {
    const int index = ControlIndex(name);
    return index >= 0 && state.model.chosen[static_cast<std::size_t>(index)];
}

// Capture The Flag: only its maps may join the rotation.
bool CtfGame(const MainWindowState& state) { return IsChosen(state, "GameCTF"); }

// Team Death Match and Capture The Flag: the games where a bot's team counts.
bool TeamGame(const MainWindowState& state) { return IsChosen(state, "GameTeamDM") || IsChosen(state, "GameCTF"); }

// The fields of the Bots tab belong to the selected line-up entry, not to the settings.
bool IsBotField(const ControlSpec& entry) {
    return entry.command == MainWindowCommand::EditBotName || entry.command == MainWindowCommand::EditBotDelay ||
           entry.command == MainWindowCommand::BotClass;
}

// The Bots tab's rules: whether a bot's team counts (returned) and whether its class does.
bool BotRules(MainWindowState& state) {
    state.botsPage.specialties = IsChosen(state, "pModSpecialties");
    return TeamGame(state);
}

// A team's race as its list shows it: "Any" (an empty value), then the races
// of the game folder's player models, and the race the setup holds when the
// game folder has no such model.
void ShowRaceChoice(MainWindowState& state, std::size_t index) {
    HWND list = state.controls.Get(index);
    if (!list) return;
    const std::string& race = state.model.text[index];
    std::vector<std::string> races = state.mapIndex.races;
    if (!race.empty() && std::find(races.begin(), races.end(), race) == races.end()) races.push_back(race);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Any"));
    for (const std::string& name : races)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    const auto at = std::find(races.begin(), races.end(), race);
    SendMessageW(list, CB_SETCURSEL, race.empty() ? 0 : static_cast<WPARAM>(1 + (at - races.begin())), 0);
}

// The race chosen in a team's list: empty for "Any".
void KeepRaceChoice(MainWindowState& state, std::size_t index, HWND list) {
    const LRESULT chosen = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (chosen < 0) return;
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(SendMessageW(list, CB_GETLBTEXTLEN, chosen, 0), 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text.data()));
    SetFieldText(state.model, index, chosen == 0 ? std::string() : Narrow(text));
}

// ---- key and mouse hooks of single controls --------------------------------

// Pastes the digits of the clipboard's text into a number field, and nothing else.
void PasteDigits(HWND field) {
    std::wstring digits;
    if (!OpenClipboard(field)) return;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
            for (std::size_t i = 0; i < size && text[i] != L'\0'; ++i)
                if (text[i] >= L'0' && text[i] <= L'9') digits += text[i];
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
}

// The number fields: a typed character that is neither a digit nor an editing
// control character is discarded, and of pasted text only the digits arrive.
LRESULT CALLBACK FilterDigits(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CHAR && !DigitFilterPasses(static_cast<char32_t>(wParam))) return 0;
    if (message == WM_PASTE) {
        PasteDigits(hwnd);
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The options of Frame8 take no click, key or focus: only the program sets
// them (kSetLockedCheckMessage), as Server_Password changes.
LRESULT CALLBACK KeepLocked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case kSetLockedCheckMessage: return DefSubclassProc(hwnd, BM_SETCHECK, wParam, 0);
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

// ---- pages ------------------------------------------------------------------

// The tab page each layout entry lies on (a page lies on itself), or -1 for
// the window's own controls; worked out once.
const std::vector<int>& PagesOfLayout() {
    static const std::vector<int> pages = [] {
        const ControlTable table = MainWindowTable();
        const auto tabs = MainWindowTabs();
        std::vector<int> found(table.size(), -1);
        for (std::size_t i = 0; i < table.size(); ++i)
            for (const ControlSpec* up = &table[i]; up && found[i] < 0; up = table.Find(up->parent))
                for (std::size_t t = 0; t < tabs.size(); ++t)
                    if (up->kind == ControlKind::TabPage && tabs[t].page == up->name) found[i] = static_cast<int>(t);
        return found;
    }();
    return pages;
}

int PageOf(std::size_t index) {
    const std::vector<int>& pages = PagesOfLayout();
    return index < pages.size() ? pages[index] : -1;
}

// The place among the tabs of the page named `page`.
int TabOf(std::string_view page) {
    const auto tabs = MainWindowTabs();
    for (std::size_t t = 0; t < tabs.size(); ++t)
        if (tabs[t].page == page) return static_cast<int>(t);
    return -1;
}

bool IsPageMade(const MainWindowState& state, std::string_view page) {
    return state.pageMade[static_cast<std::size_t>(TabOf(page))];
}

std::wstring LinkText(const ControlSpec& entry) {
    if (entry.command == MainWindowCommand::OpenWebLink) return Widen(kWebAddress);
    if (entry.command == MainWindowCommand::OpenMailLink) return Widen(kMailAddress);
    return {};
}

// The About tab's name and version line: "Vexlar 2.0.0".
std::wstring NameAndVersion() {
    const std::string version = ProgramVersion();
    return Widen(version.empty() ? std::string("Vexlar") : "Vexlar " + version);
}

// What the enabling rules switch: the fields, the check boxes, and the
// options of a choice that is on only with another.
bool IsSwitchable(const ControlSpec& entry) {
    if (IsField(entry) || entry.kind == ControlKind::CheckBox) return true;
    const SettingField* field = entry.kind == ControlKind::Option ? FindSettingField(entry.name) : nullptr;
    return field && !field->onlyWith.empty();
}

// Every field made so far, switched on or off as the model's choices say.
void ApplyEnablingRules(MainWindowState& state) {
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        HWND control = state.controls.Get(i);
        if (control && IsSwitchable(layout[i]) && !IsBotField(layout[i]))
            EnableWindow(control, IsFieldEnabled(state.model, i) ? TRUE : FALSE);
    }
}

// The maps of the game folder beyond the stock ones, for the Map List, and
// its bots, for the Bots tab: read once, when either page is first made.
// Without a game folder nothing is read, and the Maps tab's note keeps saying so.
void ScanGameFolder(MainWindowState& state) {
    if (state.scanned) return;
    state.scanned = true;
    const std::optional<std::string> gameFolder = RecordedGameFolder(ProgramFolder());
    if (!gameFolder) return;
    state.mapIndex = ScanGameMaps(BaseEfFolder(*gameFolder));
    state.maps = BuildMapList(state.mapIndex);
}

// The picture control of one preview, made the first time that preview is shown.
HWND MakePicture(MainWindowState& state, std::string_view name) {
    const int index = ControlIndex(name);
    if (index < 0 || MainWindowLayout()[static_cast<std::size_t>(index)].kind != ControlKind::Picture) return nullptr;
    if (HWND made = Control(state, name)) return made;
    HWND control = state.controls.Create(static_cast<std::size_t>(index));
    if (!control) return nullptr;
    // Above the texts under it, as the pictures made with the page are.
    SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    state.mapsPage.preview.pictures.push_back({std::string(name), control, nullptr});
    return control;
}

// The Maps page's own step once its controls are made: the game folder read,
// and the lists and the preview filled.
void OnMapsPageMade(MainWindowState& state) {
    ScanGameFolder(state);
    OnMapsPageMade(state.mapsPage, state.controls, state.mapIndex, state.maps, state.model.rotation,
                   [&state](std::string_view name) { return MakePicture(state, name); });
}

// The Bots page's own step once its controls are made: the game folder read,
// and the lists filled.
void OnBotsPageMade(MainWindowState& state) {
    ScanGameFolder(state);
    OnBotsPageMade(state.botsPage, state.controls, state.mapIndex, state.model.bots, BotRules(state));
}

// Makes the controls of page `page` as the model holds them now, then runs
// the page's own step, once. Of the stacked map pictures only the placeholder
// is made now: the others follow when their map is first shown.
void MakePage(MainWindowState& state, int page) {
    if (page < 0 || state.pageMade[static_cast<std::size_t>(page)]) return;
    state.pageMade[static_cast<std::size_t>(page)] = true;
    const std::string_view pageName = MainWindowTabs()[static_cast<std::size_t>(page)].page;
    HWND pageWindow = state.controls.Create(static_cast<std::size_t>(ControlIndex(pageName)));
    // Every page lies just over the row of tabs, whenever it is made.
    HWND row = Control(state, kTabControl);
    if (HWND above = GetWindow(row, GW_HWNDPREV); pageWindow && above != pageWindow)
        SetWindowPos(pageWindow, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlSpec& entry = layout[i];
        if (entry.kind == ControlKind::TabPage || PageOf(i) != page) continue;
        if (entry.kind == ControlKind::Picture) {
            if (entry.name == kUnknownPicture) MakePicture(state, entry.name);
            if (entry.name == kBotPicture) state.controls.Create(i);
            continue;
        }
        std::optional<std::wstring> text;
        if (IsField(entry)) text = Widen(state.model.text[i]);
        if (entry.kind == ControlKind::LinkLabel) text = LinkText(entry);
        if (entry.name == "AboutVersion") text = NameAndVersion();
        HWND control = state.controls.Create(i, text);
        if (!control) continue;
        // A link whose address the build left empty is not shown.
        if (entry.kind == ControlKind::LinkLabel && text->empty()) ShowWindow(control, SW_HIDE);
        // Made with the table's check; only a model that differs changes it.
        if ((entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox) &&
            state.model.chosen[i] != entry.checked)
            SendMessageW(control, BM_SETCHECK, state.model.chosen[i] ? BST_CHECKED : BST_UNCHECKED, 0);
        // A number field takes digits only, whatever it holds.
        if (entry.kind == ControlKind::NumberField) SetWindowSubclass(control, FilterDigits, 1, 0);
        if (entry.command == MainWindowCommand::Locked) SetWindowSubclass(control, KeepLocked, 1, 0);
        if (entry.command == MainWindowCommand::ChooseRace) {
            ScanGameFolder(state);
            ShowRaceChoice(state, i);
        }
    }
    ApplyEnablingRules(state);
    if (page == TabOf(kMapsPage)) OnMapsPageMade(state);
    if (page == TabOf(kBotsPage)) OnBotsPageMade(state);
}

void ShowPage(MainWindowState& state, int selected) {
    MakePage(state, selected);
    const auto tabs = MainWindowTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        HWND page = Control(state, tabs[i].page);
        const bool shown = (GetWindowLongPtrW(page, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != (static_cast<int>(i) == selected)) ShowWindow(page, shown ? SW_HIDE : SW_SHOW);
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp: the next or the previous page, round.
void TurnPage(HWND window, MainWindowState& state, int step) {
    HWND tabs = Control(state, kTabControl);
    const int count = static_cast<int>(MainWindowTabs().size());
    const int current = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    const int next = ((current < 0 ? 0 : current) + step + count) % count;
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
    ShowPage(state, next);
    // The focus must not stay on a page that is no longer shown.
    HWND focus = GetFocus();
    if (!focus || !IsChild(window, focus) || !IsWindowVisible(focus)) SetFocus(tabs);
}

// ---- the main window's events ------------------------------------------------

// The setup as the window holds it now.
ServerSetup ReadServerSetup(const MainWindowState& state) {
    ServerSetup setup;
    setup.settings = ReadServerSettings(state.model);
    setup.rotation = state.model.rotation;
    setup.bots = state.model.bots;
    return setup;
}

// Settings that cannot be written as asked are refused before anything is
// written; the window stays as it is.
void OnEngage(HWND window, MainWindowState& state) {
    const ServerSetup setup = ReadServerSetup(state);
    // The script is made once: checked, then written.
    const ScriptParts script = AssembleServerScript(setup, state.maps);
    if (const std::optional<std::string> refusal = ScriptRefusal(setup, script, EmptyRotation::Written)) {
        ShowVexlarMessage(window, *refusal);
        return;
    }
    const ServerSettings& settings = setup.settings;
    if (settings.watchServer && settings.serverKind == ServerKind::Dedicated)
        EngageAndWatch(window, state.instance, setup, state.maps, script);
    else
        Engage(window, setup, script);
}

// The game's BaseEF folder, where the choosers start; "" while no game folder is recorded.
std::string ServerScriptFolder() {
    const std::optional<std::string> gameFolder = RecordedGameFolder(ProgramFolder());
    return gameFolder ? BaseEfFolder(*gameFolder) : std::string();
}

// Every control made so far shows what the model holds.
void ShowModel(MainWindowState& state) {
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        HWND control = state.controls.Get(i);
        if (!control) continue;
        if (layout[i].command == MainWindowCommand::ChooseRace) ShowRaceChoice(state, i);
        else if (IsField(layout[i]) && layout[i].kind != ControlKind::DropDownList)
            SetWindowTextW(control, Widen(state.model.text[i]).c_str());
        if (layout[i].kind == ControlKind::Option || layout[i].kind == ControlKind::CheckBox)
            SendMessageW(control, BM_SETCHECK, state.model.chosen[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ApplyEnablingRules(state);
    if (IsPageMade(state, kMapsPage)) ShowRotation(state.mapsPage, state.model.rotation);
    if (IsPageMade(state, kBotsPage)) FillBotLists(state.botsPage, state.model.bots, BotRules(state));
}

// Replaces the window's setup with the one the server script at `path` holds.
// Nothing in it runs and nothing is written; what Vexlar cannot take is left
// out and listed.
void OpenSetupFile(HWND window, MainWindowState& state, const std::string& path) {
    const OpenedServerScript opened = OpenServerScript(path, [&state]() -> const GameMapIndex* {
        ScanGameFolder(state);
        return state.mapIndex.baseEf.empty() ? nullptr : &state.mapIndex;
    });
    if (!opened.failure.empty()) {
        ShowVexlarMessage(window, opened.failure);
        return;
    }
    const ServerScriptRead& read = opened.read;
    SettingsModel model = DefaultSettingsModel();
    SetServerSettings(model, read.setup.settings);
    model.rotation = read.setup.rotation;
    model.bots = read.setup.bots;
    state.model = std::move(model);
    ShowModel(state);
    if (!read.leftOut.empty())
        ShowVexlarMessage(window, LeftOutMessage(path, read.leftOut) + "\n\nEverything else was opened.");
}

void OnOpenSetup(HWND window, MainWindowState& state) {
    if (const std::optional<std::string> path = ChooseServerScriptToOpen(window, ServerScriptFolder()))
        OpenSetupFile(window, state, *path);
}

// Save… keeps the setup as the script ENGAGE! would write, after the same refusals.
void OnSaveSetup(HWND window, MainWindowState& state) {
    const ServerSetup setup = ReadServerSetup(state);
    if (const std::optional<std::string> refusal = ScriptRefusal(setup, state.maps, EmptyRotation::Refused)) {
        ShowVexlarMessage(window, *refusal);
        return;
    }
    const std::optional<std::string> path = ChooseServerScriptToSave(window, ServerScriptFolder());
    if (!path) return;
    SystemError error;
    if (!SaveServerScript(*path, setup, state.maps, error)) ShowVexlarMessage(window, SaveFailureText(*path, error));
}

bool IsServerScriptName(const std::wstring& file) {
    return file.size() >= 4 && CompareStringOrdinal(file.c_str() + file.size() - 4, 4, L".cfg", 4, TRUE) == CSTR_EQUAL;
}

// A file dropped on the window opens as Open… would open it.
void OnDropFiles(HWND window, MainWindowState& state, HDROP drop) {
    // The shell library is loaded by the first drop, not by every start.
    using QueryDroppedFile = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
    static const auto DragQueryFileW = SystemFunction<QueryDroppedFile>(L"shell32.dll", "DragQueryFileW");
    static const auto DragFinish = SystemFunction<void(WINAPI*)(HDROP)>(L"shell32.dll", "DragFinish");
    if (!DragQueryFileW || !DragFinish) return;
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring file(length + 1, L'\0');
    DragQueryFileW(drop, 0, file.data(), length + 1);
    file.resize(length);
    DragFinish(drop);
    if (!IsServerScriptName(file)) {
        ShowVexlarMessage(window, "Vexlar opens server scripts: drop a .cfg file on its window.\n\n" + Narrow(file));
        return;
    }
    OpenSetupFile(window, state, Narrow(file));
}

void OnExit() {
    PlayWave(ProgramFolder() + "\\mbye.wav");
    CloseAllWindows();
}

void OpenLink(HWND window, MainWindowCommand command) {
    if (command == MainWindowCommand::OpenWebLink && kWebAddress[0] != '\0') OpenAddress(window, kWebAddress);
    if (command == MainWindowCommand::OpenMailLink && kMailAddress[0] != '\0')
        OpenAddress(window, std::string("mailto:") + kMailAddress);
}

// The password question as the model answers it, on the page if it is made.
void ShowNeedPassword(const MainWindowState& state) {
    for (std::string_view name : {kNeedPasswordYes, kNeedPasswordNo})
        if (HWND option = Control(state, name))
            SendMessageW(option, kSetLockedCheckMessage,
                         state.model.chosen[static_cast<std::size_t>(ControlIndex(name))] ? BST_CHECKED : BST_UNCHECKED,
                         0);
}

void OnControl(HWND window, MainWindowState& state, std::size_t index, int code, HWND source) {
    const ControlSpec& entry = MainWindowLayout()[index];
    // The Maps and Bots pages carry out their own controls' commands.
    const int page = PageOf(index);
    if (page == TabOf(kMapsPage))
        return OnMapsPageCommand(state.mapsPage, window, entry, code, source, state.model.rotation, CtfGame(state));
    if (page == TabOf(kBotsPage))
        return OnBotsPageCommand(state.botsPage, window, entry, code, source, state.model.bots, BotRules(state));
    switch (CommandOf(entry)) {
        case MainWindowCommand::Engage:
            if (code == BN_CLICKED) OnEngage(window, state);
            break;
        case MainWindowCommand::Exit:
            if (code == BN_CLICKED) OnExit();
            break;
        case MainWindowCommand::OpenSetup:
            if (code == BN_CLICKED) OnOpenSetup(window, state);
            break;
        case MainWindowCommand::SaveSetup:
            if (code == BN_CLICKED) OnSaveSetup(window, state);
            break;
        case MainWindowCommand::OpenWebLink:
        case MainWindowCommand::OpenMailLink:
            if (code == STN_CLICKED) OpenLink(window, CommandOf(entry));
            break;
        case MainWindowCommand::Choose:
        case MainWindowCommand::SwitchFields:
            if (code != BN_CLICKED) break;
            // An option counts when it becomes selected; the check box follows its state.
            if (entry.kind == ControlKind::CheckBox) Choose(state.model, index, IsChecked(source));
            else if (IsChecked(source)) Choose(state.model, index);
            // A new game type may have turned modifications off.
            for (std::size_t i = 0; i < MainWindowLayout().size(); ++i)
                if (HWND box = state.controls.Get(i); box && MainWindowLayout()[i].kind == ControlKind::CheckBox)
                    SendMessageW(box, BM_SETCHECK, state.model.chosen[i] ? BST_CHECKED : BST_UNCHECKED, 0);
            if (entry.command == MainWindowCommand::SwitchFields) ApplyEnablingRules(state);
            // The game type decides whether a bot's team counts, Specialties whether its class does.
            if (IsPageMade(state, kBotsPage)) EnableBotFields(state.botsPage, state.model.bots, BotRules(state));
            break;
        case MainWindowCommand::ChooseRace:
            if (code == CBN_SELCHANGE) KeepRaceChoice(state, index, source);
            break;
        case MainWindowCommand::EditText:
            if (code != EN_CHANGE) break;
            SetFieldText(state.model, index, Narrow(WindowTextOf(source)));
            if (entry.name == kServerPasswordField) ShowNeedPassword(state);
            break;
        default: break;
    }
}

void OnCommand(HWND window, MainWindowState& state, int id, HWND source, UINT code) {
    const int index = id - kFirstControlId;
    if (index >= 0 && index < static_cast<int>(MainWindowLayout().size()) && source &&
        state.controls.Get(static_cast<std::size_t>(index)) == source) {
        OnControl(window, state, static_cast<std::size_t>(index), static_cast<int>(code), source);
        return;
    }
    // Enter (IDOK from the dialog navigation) presses the focused push button;
    // elsewhere, and Escape, it does nothing.
    if (id == IDOK) PressFocusedButton(window);
}

LRESULT OnNotify(MainWindowState& state, const NMHDR* header) {
    if (header->code == NM_CUSTOMDRAW) return state.controls.CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(header));
    if (header->code == TCN_SELCHANGE && header->hwndFrom == Control(state, kTabControl))
        ShowPage(state, static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
}

void ApplyDpi(HWND window, MainWindowState& state, UINT dpi, const RECT* suggested) {
    state.controls.SetDpi(dpi);
    SetMapsPageDpi(state.mapsPage, dpi);
    SetBotsPageDpi(state.botsPage, dpi);
    FitWindowToClient(window, TwipsToPixels(kMainWindowClientWidth, dpi), TwipsToPixels(kMainWindowClientHeight, dpi),
                      dpi, suggested);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Keeps the focused control across switches to other programs. True when it
// put the focus back itself.
bool OnActivate(HWND window, MainWindowState& state, bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) state.lastFocus = focus;
        return false;
    }
    if (!state.lastFocus || !IsWindow(state.lastFocus)) return false;
    SetFocus(state.lastFocus);
    return true;
}

// The window's state goes after this (see window_class_win32.h); the pictures first.
void OnNcDestroy(MainWindowState& state) {
    ReleasePreviewPictures(state.mapsPage.preview);
    ReleaseBotPictures(state.botsPage);
}

LRESULT MainWindowProc(HWND window, MainWindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(window, state, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY: return OnNotify(state, reinterpret_cast<const NMHDR*>(lParam));
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (const LRESULT brush =
                    state.controls.Colour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return brush;
            break;
        case kTurnPageMessage:
            TurnPage(window, state, static_cast<int>(wParam) < 0 ? -1 : 1);
            return 1;
        case kShortcutMessage:
            if (wParam == 'O') OnOpenSetup(window, state);
            else if (wParam == 'S') OnSaveSetup(window, state);
            else return 0;
            return 1;
        case WM_DROPFILES: OnDropFiles(window, state, reinterpret_cast<HDROP>(wParam)); return 0;
        case WM_ACTIVATE:
            if (OnActivate(window, state, LOWORD(wParam) != WA_INACTIVE)) return 0;
            break;
        case WM_DPICHANGED: ApplyDpi(window, state, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_DESTROY: EndProgramIfLastWindow(window); return 0;
        case WM_NCDESTROY: OnNcDestroy(state); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterMainWindowClass(HINSTANCE instance) {
    RegisterStateWindowClass<MainWindowState, MainWindowProc>(instance, kMainWindowClass,
                                                                static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The window's own controls and the row of tabs; each page is made when it is
// first shown.
void MakeFrameOfPages(MainWindowState& state) {
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (PageOf(i) < 0) state.controls.Create(i);
    HWND tabs = Control(state, kTabControl);
    int position = 0;
    for (const TabCaption& tab : MainWindowTabs()) {
        std::wstring caption = Widen(tab.caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(position++), reinterpret_cast<LPARAM>(&item));
    }
    // Last in the focus order and under the pages: Tab goes from ENGAGE! and Exit through the
    // page shown to the row of tabs, where the arrow keys change the page. The pages are
    // measured against the row of tabs, which is complete only now.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

HWND LoadMainWindow(HINSTANCE instance) {
    // The start-up cue plays while the window is built; the window is shown
    // only once both are done.
    const std::string cuePath = ProgramFolder() + "\\cfiles.wav";
    std::thread cue;
    if (IsPlayableWavePath(cuePath)) cue = std::thread([cuePath] { PlayWave(cuePath); });

    INITCOMMONCONTROLSEX common{sizeof(common), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    RegisterMainWindowClass(instance);
    const UINT systemDpi = SystemDpi();
    const SIZE size = WindowSizeForClient(TwipsToPixels(kMainWindowClientWidth, systemDpi),
                                          TwipsToPixels(kMainWindowClientHeight, systemDpi), kMainWindowStyle,
                                          kMainWindowExStyle, systemDpi);
    HWND window = CreateStateWindow<MainWindowState>(
        {.instance = instance, .className = kMainWindowClass, .caption = kMainWindowCaption, .style = kMainWindowStyle,
         .exStyle = kMainWindowExStyle, .width = size.cx, .height = size.cy},
        [instance](HWND made) { return new MainWindowState(made, instance); });
    if (MainWindowState* state = State(window)) {
        MakeFrameOfPages(*state);
        // The controls are made at the window's DPI; only the window's own size may
        // still need to follow it.
        const UINT dpi = state->controls.dpi();
        FitWindowToClient(window, TwipsToPixels(kMainWindowClientWidth, dpi), TwipsToPixels(kMainWindowClientHeight, dpi),
                          dpi, nullptr);
        ShowPage(*state, 0);
    }
    if (cue.joinable()) cue.join();
    return window;
}

void ShowMainWindow(HWND window) {
    MainWindowState* state = State(window);
    if (!state) return;
    SendMessageW(Control(*state, kTabControl), TCM_SETCURSEL, 0, 0);
    ShowPage(*state, 0);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(Control(*state, "Engage"));
}

int MainWindowControlId(std::string_view name) {
    const int index = ControlIndex(name);
    return index < 0 ? 0 : kFirstControlId + index;
}

HWND MainWindowControl(HWND window, std::string_view name) {
    MainWindowState* state = State(window);
    const ControlSpec* entry = FindControlSpec(name);
    if (!state || !entry) return nullptr;
    MakePage(*state, PageOf(static_cast<std::size_t>(ControlIndex(name))));
    if (entry->kind == ControlKind::Picture && name != kBotPicture) return MakePicture(*state, name);
    return Control(*state, name);
}

int MainWindowNextMapSlot(HWND window) {
    const MainWindowState* state = State(window);
    return state ? NextMapSlot(state->model) : 0;
}

ServerSettings ReadServerSettings(HWND window) {
    const MainWindowState* state = State(window);
    return state ? ReadServerSettings(state->model) : ServerSettings{};
}

void OpenServerScriptInMainWindow(HWND window, const std::string& path) {
    if (MainWindowState* state = State(window)) OpenSetupFile(window, *state, path);
}
