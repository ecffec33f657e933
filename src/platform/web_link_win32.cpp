#include "platform/web_link.h"

#include "platform/system_functions.h"
#include "platform/wide_text.h"

void OpenAddress(HWND owner, const std::string& address) {
    if (address.empty()) return;
    // Whatever the shell makes of it, the window stays as it is and nothing is shown.
    // The shell library is loaded by the first link opened, not by every start.
    using OpenWithShell = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto open = SystemFunction<OpenWithShell>(L"shell32.dll", "ShellExecuteW");
    if (open) open(owner, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
