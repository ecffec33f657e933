// Vexlar starts with the game folder window; once the game folder is settled,
// the main window runs until Exit, its close box or a launched server ends the
// program. Command-line arguments are not read. This file only wires the two
// windows together.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "install/game_folder_window.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/system_error.h"
#include "platform/system_functions.h"
#include "ui/main_window.h"

namespace {

// The manifest already asks for per-monitor DPI awareness (v2); this covers a
// start without the manifest where the system offers the call.
void BecomePerMonitorDpiAware() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto set = SystemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext"))
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Opens the main window once the game folder is settled. The program ends,
// after telling the user, when it cannot be created.
bool OpenMainWindow(HINSTANCE instance, HWND owner) {
    HWND mainWindow = LoadMainWindow(instance);
    if (!mainWindow) {
        const SystemError error = LastSystemError();
        std::string text = "Vexlar could not open its main window.";
        if (error.number != 0) text += "\n\n" + error.description + " (error " + std::to_string(error.number) + ")";
        ShowVexlarMessage(owner, text);
        return false;
    }
    ShowMainWindow(mainWindow);
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    BecomePerMonitorDpiAware();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    int exitCode = 1;
    if (LoadGameFolderWindow(instance, [instance](HWND owner) { return OpenMainWindow(instance, owner); }))
        exitCode = RunMessageLoop();

    return exitCode;
}
