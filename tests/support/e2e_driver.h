#pragma once
// Driving the real vexlar.exe from outside, as a person would: a copy of the
// program in its own folder, started as a separate process, its windows found
// by class and caption, buttons clicked, text typed, dialogs answered. Every
// wait is bounded polling.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::chrono::milliseconds kWindowTimeout{20000};

// Polls `done` until it holds or `timeout` has passed; its last answer.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWindowTimeout);

// A copy of the program in `programFolder` (or the program itself, when it is
// already there as vexlar.exe), started once by Start().
class ProgramUnderTest {
public:
    ProgramUnderTest(const std::filesystem::path& programExe, const std::filesystem::path& programFolder);
    ~ProgramUnderTest();  // ends the process if it still runs
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Starts the copy with `arguments` after its name, working in the program folder.
    void Start(const std::wstring& arguments = L"");
    // The same, with its standard error going to the file `standardError`,
    // and its standard output to `standardOutput` when one is named.
    void Start(const std::wstring& arguments, const std::filesystem::path& standardError,
               const std::filesystem::path& standardOutput = {});
    DWORD id() const { return info_.dwProcessId; }
    bool HasExited(std::chrono::milliseconds timeout = kWindowTimeout) const;
    // The copy's exit code once it has ended.
    DWORD ExitCode() const;

private:
    std::filesystem::path exe_;
    PROCESS_INFORMATION info_{};
};

// Top-level windows of a process (0: of every process), in z-order.
std::vector<HWND> TopWindows(DWORD process, bool visibleOnly);

// The first top-level window of `process` (0: of any process) with this class and caption
// (nullptr: any caption) that is visible (when asked), within the timeout.
HWND WaitForWindow(DWORD process, const wchar_t* windowClass, const wchar_t* caption, bool visible,
                   std::chrono::milliseconds timeout = kWindowTimeout);

std::wstring ClassOf(HWND window);
// A window's text read through WM_GETTEXT (works for other processes' controls).
std::wstring TextOf(HWND window);
// Text in the system's ANSI code page, as path.ini holds it (converted here, not by the program's own code).
std::string Ansi(const std::wstring& text);
// A descendant control by its ID, at any depth.
HWND ControlById(HWND root, int id);

// A press of a button (posted, so that a modal dialog it opens does not block the driver).
void Click(HWND button);
// Replaces the text of an edit control as typed: select all, then one WM_CHAR per character.
void TypeInto(HWND edit, const std::wstring& text);
// Selects an entry of a list box and sends the notification its parent gets from a click.
void SelectListEntry(HWND list, int index);
int ListCount(HWND list);
// The text of one list entry, as the list box gives it.
std::wstring ListEntry(HWND list, int index);

// The program's message box ("Vexlar", OK only): waits for it, reads its text,
// presses OK. nullopt when none came in time.
std::optional<std::wstring> ConfirmVexlarMessage(DWORD process, std::chrono::milliseconds timeout = kWindowTimeout);
// The same for any message box by its title; `process` 0 looks in every process.
// `button` is the one pressed (IDOK, IDYES, IDNO, ...).
std::optional<std::wstring> ConfirmMessageBox(DWORD process, const wchar_t* title,
                                              std::chrono::milliseconds timeout = kWindowTimeout, int button = IDOK);

// The file chooser as it is first shown.
struct ChooserView {
    HWND dialog = nullptr;
    std::wstring fileName;  // the name box
    std::wstring fileType;                // the chosen entry of the file-type list
    std::vector<std::wstring> fileTypes;  // every entry of the file-type list
};
std::optional<ChooserView> WaitForChooser(DWORD process, const wchar_t* title,
                                          std::chrono::milliseconds timeout = kWindowTimeout);
// Types `path` into the chooser's name box and confirms it.
void ChooseFile(const ChooserView& chooser, const std::wstring& path);
void CancelChooser(const ChooserView& chooser);

// Writes or removes the game's install entry in the registry's 32-bit view.
void SetGameRegistryEntry(const std::string& exePath);
void RemoveGameRegistryEntry();
