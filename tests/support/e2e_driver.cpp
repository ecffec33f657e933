/*
 * Drives the real program from outside for the tests. ProgramUnderTest copies vexlar.exe into a
 * program folder and starts it, optionally sending standard error and output to files, and ends it
 * on destruction. The window helpers list a process's top windows, poll with WaitUntil until one
 * of a given class and caption appears, and read or drive controls through timeout-bounded
 * messages. Message boxes and file choosers are read, then answered by posting button commands.
 * The registry helpers write and remove the game's install entry in the 32-bit view.
 */
#include "support/e2e_driver.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stdexcept>
#include <thread>

#include "install/game_registry_entry.h"

namespace fs = std::filesystem;

namespace {

// Polling interval for WaitUntil: a one-second timeout means roughly forty checks.
constexpr std::chrono::milliseconds kPollStep{25};
// Every message to the program is bounded to ten seconds and abandoned at once if the target
// hangs, so a hung program fails the test instead of blocking it.
constexpr DWORD kSendTimeoutMs = 10000;

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The OK button of a message box, or a dialog's default button by its ID.
HWND DialogButton(HWND dialog, int id) {
    // GetDlgItem searches only direct children; ControlById also reaches nested ones.
    HWND button = GetDlgItem(dialog, id);
    return button ? button : ControlById(dialog, id);
}

void PressDialogButton(HWND dialog, int id) {
    HWND button = DialogButton(dialog, id);
    // The command is posted rather than sent, so the call returns before the dialog acts on the
    // press.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The chooser's name box: the combo box cmb13 (0x47C) of the Explorer-style
// dialog, or the edit edt1 (0x480).
HWND ChooserNameBox(HWND dialog) {
    if (HWND box = ControlById(dialog, 0x47C)) return box;
    return ControlById(dialog, 0x480);
}

}  // namespace

// Checks once more after the deadline, so a condition met during the last sleep still counts; a
// zero timeout gives two checks.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(kPollStep);
    }
}

namespace {

// Whether two files hold the same bytes.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Any filesystem error, or a missing b, counts as different, which makes the constructor copy.
    if (!fs::exists(b, error) || fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second));
}

}  // namespace

ProgramUnderTest::ProgramUnderTest(const fs::path& programExe, const fs::path& programFolder)
    : exe_(programFolder / "vexlar.exe") {
    std::error_code notThere;
    // A copy already in place stays: the system may still hold the image of a
    // copy that has just ended, and writing over it can make the next start fail.
    if (!fs::equivalent(programExe, exe_, notThere) && !SameBytes(programExe, exe_))
        fs::copy_file(programExe, exe_, fs::copy_options::overwrite_existing);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (!info_.hProcess) return;
    // A program still running is ended with exit code 99 and given ten seconds to go before its
    // handles are closed.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

void ProgramUnderTest::Start(const std::wstring& arguments) {
    // The path is quoted so folders with spaces survive, and the program runs with its own folder
    // as working directory.
    std::wstring commandLine = L"\"" + exe_.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const std::wstring folder = exe_.parent_path().wstring();
    // Failure throws so a test cannot go on without a process; on success info_ holds the handles
    // the other members use.
    if (!CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info_))
        throw std::runtime_error("vexlar.exe could not be started: error " + std::to_string(GetLastError()));
}

void ProgramUnderTest::Start(const std::wstring& arguments, const fs::path& standardError,
                             const fs::path& standardOutput) {
    // The handles are made inheritable and CreateProcessW is told to inherit them, so the child
    // writes into the files. The parent's copies are closed once the child has started.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE error = CreateFileW(standardError.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (error == INVALID_HANDLE_VALUE) throw std::runtime_error("the standard error file could not be made");
    HANDLE output = nullptr;
    if (!standardOutput.empty()) {
        output = CreateFileW(standardOutput.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE) throw std::runtime_error("the standard output file could not be made");
    }
    std::wstring commandLine = L"\"" + exe_.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Standard input is left null, and standard output stays null too when no file is given.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = error;
    startup.hStdOutput = output;
    const std::wstring folder = exe_.parent_path().wstring();
    const BOOL started = CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                       folder.c_str(), &startup, &info_);
    CloseHandle(error);
    if (output) CloseHandle(output);
    if (!started) throw std::runtime_error("vexlar.exe could not be started: error " + std::to_string(GetLastError()));
}

bool ProgramUnderTest::HasExited(std::chrono::milliseconds timeout) const {
    return WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

DWORD ProgramUnderTest::ExitCode() const {
    // While the process runs, STILL_ACTIVE (259) is what GetExitCodeProcess reports.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

// Process 0 matches windows of every process. The captureless lambda serves as the enumeration
// callback, with the Search passed through lParam.
std::vector<HWND> TopWindows(DWORD process, bool visibleOnly) {
    struct Search {
        DWORD process;
        bool visibleOnly;
        std::vector<HWND> found;
    } search{process, visibleOnly, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if ((s.process == 0 || owner == s.process) && (!s.visibleOnly || IsWindowVisible(window))) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Returns the first top window of the class whose caption matches (any caption when caption is
// nullptr), or nullptr after the timeout.
HWND WaitForWindow(DWORD process, const wchar_t* windowClass, const wchar_t* caption, bool visible,
                   std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopWindows(process, visible))
                if (ClassOf(window) == windowClass && (!caption || TextOf(window) == caption)) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring TextOf(HWND window) {
    const LRESULT length = Send(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra character leaves room for the terminating null. The string is then cut to the
    // count actually copied, which is 0, and so empty, on a timeout.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// Measures with the first call and converts with the second, into the system's ANSI code page.
std::string Ansi(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

HWND ControlById(HWND root, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    // EnumChildWindows also visits nested children, and returning FALSE stops at the first match.
    EnumChildWindows(
        root,
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != s.id) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void TypeInto(HWND edit, const std::wstring& text) {
    // Selecting all first makes the typed characters replace the box's text, as a user selecting
    // and typing would.
    Send(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : text) Send(edit, WM_CHAR, c, 1);
}

void SelectListEntry(HWND list, int index) {
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a user's click would send is
    // posted by hand.
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

int ListCount(HWND list) { return static_cast<int>(Send(list, LB_GETCOUNT, 0, 0)); }

std::wstring ListEntry(HWND list, int index) {
    const LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_ERR (-1) for an index out of range gives an empty string.
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = Send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return text;
}

std::optional<std::wstring> ConfirmVexlarMessage(DWORD process, std::chrono::milliseconds timeout) {
    return ConfirmMessageBox(process, L"Vexlar", timeout);
}

std::optional<std::wstring> ConfirmMessageBox(DWORD process, const wchar_t* title, std::chrono::milliseconds timeout,
                                              int button) {
    HWND box = WaitForWindow(process, L"#32770", title, true, timeout);
    if (!box) return std::nullopt;
    std::wstring text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            // Static controls with empty text are skipped, and the last non-empty one is kept as
            // the message.
            if (ClassOf(child) == L"Static") {
                std::wstring t = TextOf(child);
                if (!t.empty()) *reinterpret_cast<std::wstring*>(data) = t;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    PressDialogButton(box, button);
    // The box is gone once its button has been taken.
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    return text;
}

std::optional<ChooserView> WaitForChooser(DWORD process, const wchar_t* title, std::chrono::milliseconds timeout) {
    ChooserView view;
    view.dialog = WaitForWindow(process, L"#32770", title, true, timeout);
    if (!view.dialog) return std::nullopt;
    // The name box is filled while the dialog initialises; wait for it.
    WaitUntil([&] { return ChooserNameBox(view.dialog) && ControlById(view.dialog, 0x470); }, timeout);
    if (HWND box = ChooserNameBox(view.dialog)) view.fileName = TextOf(box);
    // The combo box 0x470 supplies the current type text and all its entries, each read with the
    // same length-then-text pattern as list entries.
    if (HWND types = ControlById(view.dialog, 0x470)) {
        view.fileType = TextOf(types);
        const LRESULT count = Send(types, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            const LRESULT length = Send(types, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            std::wstring entry(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
            const LRESULT got = Send(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.data()));
            entry.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
            view.fileTypes.push_back(entry);
        }
    }
    return view;
}

void ChooseFile(const ChooserView& chooser, const std::wstring& path) {
    HWND box = ChooserNameBox(chooser.dialog);
    // The whole path goes into the name box and OK is posted, so the dialog resolves the path
    // itself.
    Send(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PressDialogButton(chooser.dialog, IDOK);
}

void CancelChooser(const ChooserView& chooser) { PressDialogButton(chooser.dialog, IDCANCEL); }

void SetGameRegistryEntry(const std::string& exePath) {
    HKEY key = nullptr;
    // KEY_WOW64_32KEY writes to the 32-bit registry view, the one 32-bit programs see, even from a
    // 64-bit test.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("the game's registry key cannot be created");
    // Stored as Unicode text, as an installer stores it: exePath is UTF-8.
    const int n = MultiByteToWideChar(CP_UTF8, 0, exePath.data(), static_cast<int>(exePath.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, exePath.data(), static_cast<int>(exePath.size()), wide.data(), n);
    // kGameRegistryValue is a char array: its chars are widened one by one, and sizeof minus one
    // leaves out its terminating null.
    const std::wstring name(kGameRegistryValue, kGameRegistryValue + sizeof kGameRegistryValue - 1);
    const LONG set = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (set != ERROR_SUCCESS) throw std::runtime_error("the game's registry value cannot be written");
}

void RemoveGameRegistryEntry() {
    HKEY software = nullptr;
    // A missing SOFTWARE key in the 32-bit view ends the call quietly.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &software) !=
        ERROR_SUCCESS)
        return;
    // The whole Activision subtree is removed, whatever else it holds.
    RegDeleteTreeA(software, "Activision");
    RegCloseKey(software);
}
