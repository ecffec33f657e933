/*
 * Shared setup for the end-to-end tests. Every fixture clears the game's registry entry before and
 * after a test and makes game folders under a temporary folder. StandInGameTest copies the program
 * VEXLAR_STAND_IN_GAME names into its folder as stvoyHM.exe and points VEXLAR_STAND_IN_REPORT at a
 * report file. UnwritableFolder sets the Linux immutable flag through chattr under Wine and waits
 * until it takes effect. Further helpers check the game folder window's layout and find
 * main-window controls by name, bringing their tab forward with arrow keys first.
 */
#include "support/e2e_app.h"

#include "install/game_folder_window.h"

#include <commctrl.h>

#include "support/stand_in_report.h"
#include "ui/main_window.h"
#include "ui/main_window_layout.h"

namespace fs = std::filesystem;

// The registry entry is removed both before and after each test, so neither a test's own entry nor
// one left by an earlier run reaches the next test.
void E2eTest::SetUp() { RemoveGameRegistryEntry(); }

void E2eTest::TearDown() { RemoveGameRegistryEntry(); }

fs::path E2eTest::ProgramExe() { return fs::path(VEXLAR_PROGRAM_EXE); }

fs::path E2eTest::MakeGameFolder(const std::string& name) {
    const fs::path folder = games_.path() / fs::path(std::u8string(name.begin(), name.end()));
    fs::create_directories(folder / "BaseEF");
    WriteAll(folder / "stvoyHM.exe", "");
    return folder;
}

// Order matters here. The base SetUp clears the registry first, and the folder must exist before
// the executable is copied in. The report path is set in the environment before any program is
// started, so processes started later inherit it.
void StandInGameTest::SetUp() {
    E2eTest::SetUp();
    game_ = MakeGameFolder("Elite Force");
    PutStandInGame();
    report_ = games_.path() / "stand-in-report.txt";
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report_.c_str());
}

void StandInGameTest::TearDown() {
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    // The stand-in may still hold its file for a moment.
    RemoveWhenFree(game_ / "stvoyHM.exe");
    E2eTest::TearDown();
}

void StandInGameTest::PutStandInGame() {
    // overwrite_existing is needed because MakeGameFolder already wrote an empty stvoyHM.exe, and
    // this method may run again during a test.
    fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe", fs::copy_options::overwrite_existing);
}

namespace {

// Runs chattr on `folder` with `flag` ("+i", "-i"). Wine starts a Linux
// program on its own and does not say when it is done: the caller waits for
// the flag to take effect.
bool RunChattr(const fs::path& folder, const wchar_t* flag) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    // The Wine export is looked up at run time; outside Wine it is absent and the function returns
    // false.
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Under Wine's usual drive mapping, Z: is the Linux root, so this checks that /usr/bin/chattr
    // exists.
    if (!unixName || GetFileAttributesW(L"Z:\\usr\\bin\\chattr") == INVALID_FILE_ATTRIBUTES) return false;
    char* name = unixName(folder.c_str());
    if (!name) return false;
    std::wstring commandLine = L"chattr " + std::wstring(flag) + L" \"" + fs::path(name).wstring() + L"\"";
    HeapFree(GetProcessHeap(), 0, name);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The process is not waited on: true means chattr was started, not that the flag is set.
    if (!CreateProcessW(L"Z:\\usr\\bin\\chattr", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Whether a new file can be made in `folder` now (the try leaves nothing behind).
bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / "writable-probe";
    DeleteFileW(probe.c_str());  // one the flag caught before it could be removed
    // CREATE_NEW fails on an existing file, which is why any leftover probe is deleted first.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(probe.c_str());
    return true;
}

}  // namespace

UnwritableFolder::UnwritableFolder(const fs::path& folder) : folder_(folder) {
    if (!RunChattr(folder_, L"+i")) return;
    // made_ is true only if, within ten seconds, a new file can no longer be created in the
    // folder.
    made_ = WaitUntil([&] { return !CanCreateIn(folder_); }, std::chrono::seconds(10));
}

UnwritableFolder::~UnwritableFolder() {
    // The flag is cleared even when made_ is false, and the outcome of the wait is ignored.
    RunChattr(folder_, L"-i");
    WaitUntil([&] { return CanCreateIn(folder_); }, std::chrono::seconds(10));
}

std::wstring FolderText(const fs::path& folder) { return folder.wstring() + L"\\"; }

std::string Utf8Of(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

void CloseByCloseBox(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void ExpectForm2Layout(HWND form2) {
    EXPECT_EQ(TextOf(form2), L"Form2");
    const int dpi = static_cast<int>(GetDpiForWindow(form2));
    // Layout values are in twips, 1440 per inch. At 96 dpi the client width 6285 becomes
    // MulDiv(6285, 96, 1440) = 419 pixels, and the height 2760 becomes 184.
    const auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    RECT client{};
    GetClientRect(form2, &client);
    EXPECT_EQ(client.right, px(6285));
    EXPECT_EQ(client.bottom, px(2760));

    struct Expected {
        int id;
        const wchar_t* cls;
        const wchar_t* text;  // nullptr: not checked (Path holds the folder)
        int left, top, width, height;
        bool tabStop;
    };
    const Expected expected[] = {
        {kFolderWindowPath, L"Edit", nullptr, 1080, 240, 4335, 375, true},
        {kFolderWindowYes, L"Button", L"Yes", 1680, 1680, 1095, 375, true},
        {kFolderWindowNo, L"Button", L"No", 3120, 1680, 1215, 375, true},
        {kFolderWindowLabel1, L"Static",
         L"Is the above path the correct location of your \"Star Trek Voyager Elite Force\" Game Folder?", 480, 840,
         5535, 735, false},
        {kFolderWindowLabel2, L"Static",
         L"default instal path is:  \"C:\\Program Files\\Raven\\Star Trek Voyager Elite Force\\\"", 360, 2400, 5895,
         255, false},
    };
    // Tab order is the order of the children.
    HWND child = GetWindow(form2, GW_CHILD);
    // Siblings are walked from GW_CHILD with GW_HWNDNEXT, so the table must list the controls in
    // that order, and any extra control fails the final check.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), e.id);
        EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), e.cls), 0) << Utf8Of(ClassOf(child));
        if (e.text) {
            EXPECT_EQ(TextOf(child), e.text);
        }
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, form2, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, px(e.left));
        EXPECT_EQ(r.top, px(e.top));
        EXPECT_EQ(r.right - r.left, px(e.width));
        EXPECT_EQ(r.bottom - r.top, px(e.height));
        EXPECT_EQ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0, e.tabStop);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "no further controls";
}

namespace {

// The tab a control of the main window lies on, or -1 for the window's own controls.
int TabOf(const char* name) {
    // Walks up the spec's parent chain until an entry is a tab page, so a control nested in
    // intermediate containers still finds its page.
    for (const ControlSpec* entry = FindControlSpec(name); entry; entry = FindControlSpec(entry->parent))
        for (std::size_t i = 0; i < MainWindowTabs().size(); ++i)
            if (MainWindowTabs()[i].page == entry->name) return static_cast<int>(i);
    return -1;
}

// Brings a tab to the front as the keyboard does: arrow keys on the row of tabs.
void OpenTab(HWND form1, int tab) {
    HWND tabs = ControlById(form1, MainWindowControlId("TAB_General"));
    ASSERT_NE(tabs, nullptr);
    for (int step = 0; step < 8; ++step) {
        DWORD_PTR current = 0;
        SendMessageTimeoutW(tabs, TCM_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 10000, &current);
        if (static_cast<int>(current) == tab) return;
        const WPARAM key = static_cast<int>(current) < tab ? VK_RIGHT : VK_LEFT;
        SendMessageTimeoutW(tabs, WM_KEYDOWN, key, 1, SMTO_ABORTIFHUNG, 10000, nullptr);
        // The key-up lParam sets a repeat count of 1 plus the previous-state and transition bits
        // that mark a release.
        SendMessageTimeoutW(tabs, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), SMTO_ABORTIFHUNG, 10000, nullptr);
    }
    ADD_FAILURE() << "tab " << tab << " did not come to the front";
}

}  // namespace

// A control of the main window by its name; its tab is brought to the front first.
HWND Control(HWND form1, const char* name) {
    const int id = MainWindowControlId(name);
    EXPECT_NE(id, 0) << name;
    if (const int tab = TabOf(name); tab >= 0) OpenTab(form1, tab);
    HWND control = ControlById(form1, id);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

bool Checked(HWND button) {
    DWORD_PTR state = 0;
    // If the message times out, state stays 0 and the button reads as unchecked.
    SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 10000, &state);
    return state == BST_CHECKED;
}

