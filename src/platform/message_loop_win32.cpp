#include "platform/message_loop.h"

namespace {

// Ctrl+Tab and Ctrl+PageDown turn to the next page, with Shift or PageUp to the previous one.
int PageStep(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return 0;
    switch (msg.wParam) {
        case VK_TAB: return GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        case VK_NEXT: return 1;
        case VK_PRIOR: return -1;
        default: return 0;
    }
}

// Ctrl plus a letter, without Alt or Shift: the letter, or 0.
WPARAM ShortcutKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 ||
        GetKeyState(VK_SHIFT) < 0)
        return 0;
    return msg.wParam >= 'A' && msg.wParam <= 'Z' ? msg.wParam : 0;
}

}  // namespace

void DispatchProgramMessage(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (const int step = PageStep(msg); root && step &&
                                        SendMessageW(root, kTurnPageMessage, static_cast<WPARAM>(step), 0) != 0)
        return;
    if (const WPARAM key = ShortcutKey(msg); root && key && SendMessageW(root, kShortcutMessage, key, 0) != 0) return;
    if (root && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int RunMessageLoop() {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        DispatchProgramMessage(msg);
    }
    return static_cast<int>(msg.wParam);
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the real loop
            return;
        }
        DispatchProgramMessage(msg);
    }
}
