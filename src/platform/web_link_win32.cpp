#include "platform/web_link.h"

#include <shellapi.h>

#include "platform/wide_text.h"

void OpenAddress(HWND owner, const std::string& address) {
    if (address.empty()) return;
    // Whatever the shell makes of it, the window stays as it is and nothing is shown.
    ShellExecuteW(owner, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
