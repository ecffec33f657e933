// Vexlar starts with the game folder window; once that has handed over, the
// main window runs until Exit, its close box or a launched server ends the
// program. Command-line arguments are not read.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "app/message_loop.h"
#include "install/Form2.h"

namespace {

// The manifest already asks for per-monitor DPI awareness (v2); this covers a
// start without the manifest where the system offers the call.
void BecomePerMonitorDpiAware() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (set) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    BecomePerMonitorDpiAware();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The map previews are decoded through OLE, and the file chooser wants a
    // single-threaded apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    int exitCode = 1;
    if (LoadForm2(instance)) exitCode = RunMessageLoop();

    if (SUCCEEDED(com)) CoUninitialize();
    return exitCode;
}
