// Shows the main window and brings each of its seven tabs to the front in
// turn, for scripts/screenshots. For tab N it writes "<folder>/tabN.ready"
// holding the window's screen rectangle "left top width height", then waits
// until the script has taken its picture and deleted the file.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/message_loop.h"
#include "ui/main_window.h"

namespace {

void PumpFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        PumpPendingMessages();
        Sleep(10);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path folder = argv[1];
    HWND form1 = LoadMainWindow(GetModuleHandleW(nullptr));
    if (!form1) return 1;
    SetWindowPos(form1, nullptr, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowMainWindow(form1);
    HWND tabs = MainWindowControl(form1, "TAB_General");
    for (int tab = 0; tab < 7; ++tab) {
        SendMessageW(tabs, TCM_SETCURSEL, tab, 0);
        NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(form1, WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
        SetFocus(MainWindowControl(form1, "Engage"));
        RedrawWindow(form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(std::chrono::milliseconds(800));
        RECT r;
        GetWindowRect(form1, &r);
        const auto ready = folder / ("tab" + std::to_string(tab) + ".ready");
        {
            std::ofstream out(folder / "next.tmp");
            out << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' ' << (r.bottom - r.top) << '\n';
        }
        std::filesystem::rename(folder / "next.tmp", ready);
        for (int waited = 0; std::filesystem::exists(ready) && waited < 6000; ++waited) PumpFor(std::chrono::milliseconds(10));
    }
    DestroyWindow(form1);
    return 0;
}
