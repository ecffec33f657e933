#include "platform/message_box.h"

#include "platform/wide_text.h"

void ShowVexlarMessage(HWND owner, const std::string& text) {
    // A NUL (from odd bytes in path.ini, say) would end the text there and hide
    // the rest of the message: it is shown as the replacement character.
    std::wstring wide = Widen(text);
    for (wchar_t& c : wide)
        if (c == L'\0') c = L'\xFFFD';
    MessageBoxW(owner, wide.c_str(), L"Vexlar", MB_OK);
}
