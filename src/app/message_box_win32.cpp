/*
 * Shows UTF-8 text in an OK-only box titled Vexlar, over owner.
 */
#include "app/message_box.h"

#include "platform/wide_text.h"

void ShowVexlarMessage(HWND owner, const std::string& text) {
    MessageBoxW(owner, Widen(text).c_str(), L"Vexlar", MB_OK);
}
