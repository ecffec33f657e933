// Vexlar starts with the game folder window; once the game folder is settled,
// the main window runs until Exit, its close box or a launched server ends the
// program. A server script named on the command line opens in the main window;
// with --engage its server starts without any window, with --watch it
// starts and the server window watches it, and --rcon sends its console a
// command. This file only wires these together.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/rcon_command.h"
#include "app/watch_command.h"
#include "launch/engage_command.h"

#include "install/game_folder_window.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/program_log.h"
#include "platform/system_error.h"
#include "platform/system_functions.h"
#include "platform/wide_text.h"
#include "ui/main_window.h"

namespace {

// The manifest already asks for per-monitor DPI awareness (v2); this covers a
// start without the manifest where the system offers the call.
void BecomePerMonitorDpiAware() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto set = SystemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext"))
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Whether anything but blanks follows the program's name (quoted, or up to
// the first blank) on the command line, as the system splits it.
bool HasArguments(const wchar_t* line) {
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {}
        if (*line) ++line;
    }
    while (*line && *line != L' ' && *line != L'\t') ++line;
    while (*line == L' ' || *line == L'\t') ++line;
    return *line != L'\0';
}

// The arguments after the program's name, UTF-8.
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    if (!HasArguments(GetCommandLineW())) return args;
    // The shell's splitting is loaded only for a start with arguments: a plain
    // start does without the shell library and all that it loads.
    using SplitCommandLine = LPWSTR*(WINAPI*)(LPCWSTR, int*);
    static const auto split = SystemFunction<SplitCommandLine>(L"shell32.dll", "CommandLineToArgvW");
    int count = 0;
    LPWSTR* words = split ? split(GetCommandLineW(), &count) : nullptr;
    if (!words) return args;
    for (int i = 1; i < count; ++i) args.push_back(Narrow(words[i]));
    LocalFree(words);
    return args;
}

// A file named on the command line as a full path, so that it names the same
// file whatever becomes the current folder later.
std::string FullPath(const std::string& file) {
    const std::wstring wide = Widen(file);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return file;
    std::wstring full(size, L'\0');
    const DWORD n = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= size) return file;
    full.resize(n);
    return Narrow(full);
}

// Opens the main window once the game folder is settled, with `file` opened
// in it when one is named. The program ends, after telling the user, when it
// cannot be created.
bool OpenMainWindow(HINSTANCE instance, HWND owner, const std::string& file) {
    HWND mainWindow = LoadMainWindow(instance);
    if (!mainWindow) {
        const SystemError error = LastSystemError();
        std::string text = "Vexlar could not open its main window.";
        if (error.number != 0) text += "\n\n" + SystemErrorText(error);
        ShowVexlarMessage(owner, text);
        return false;
    }
    ShowMainWindow(mainWindow);
    if (!file.empty()) OpenServerScriptInMainWindow(mainWindow, file);
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const CommandLine command = ReadCommandLine(Arguments());
    if (command.request == StartRequest::Refused) {
        ReportWithoutWindow(kUsageText);
        return 1;
    }
    if (command.request == StartRequest::Engage) return RunEngageCommand(FullPath(command.file));
    if (command.request == StartRequest::Rcon) return RunRconCommand(FullPath(command.file), command.command);
    const std::string file = command.request == StartRequest::OpenFile ? FullPath(command.file) : std::string();

    BecomePerMonitorDpiAware();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (command.request == StartRequest::Watch) return RunWatchCommand(instance, FullPath(command.file));

    int exitCode = 1;
    if (LoadGameFolderWindow(instance, [instance, &file](HWND owner) { return OpenMainWindow(instance, owner, file); }))
        exitCode = RunMessageLoop();

    return exitCode;
}
