/*
 * Keeps a list of handles to watch beside the message queue. RunMessageLoop waits on both, and
 * when a handle is signalled its watch is removed and its message posted. Each retrieved message
 * goes through DispatchProgramMessage. That offers page keys and Ctrl shortcuts to the top-level
 * window first, then dialog navigation, then ordinary dispatch. All of this runs on the loop's
 * thread, which owns the one Watches list.
 */
#include "platform/message_loop.h"

#include <algorithm>
#include <vector>

namespace {

struct SignalWatch {
    HANDLE handle;
    HWND window;
    UINT message;
    WPARAM wParam;
};

// The handles the loop waits for, besides messages (one thread, one loop).
std::vector<SignalWatch>& Watches() {
    static std::vector<SignalWatch> watches;
    return watches;
}

void Notify(std::size_t index) {
    // The watch is copied before erase, which would invalidate a reference into the list.
    const SignalWatch watch = Watches()[index];
    Watches().erase(Watches().begin() + static_cast<std::ptrdiff_t>(index));
    PostMessageW(watch.window, watch.message, watch.wParam, 0);
}

// Ctrl+Tab and Ctrl+PageDown turn to the next page, with Shift or PageUp to the previous one.
int PageStep(const MSG& msg) {
    // GetKeyState is negative while a key is down, so Ctrl must be held and Alt must not.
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
    // A key the root window does not claim, by returning 0, goes on to dialog navigation and
    // dispatch like any other.
    if (const int step = PageStep(msg); root && step &&
                                        SendMessageW(root, kTurnPageMessage, static_cast<WPARAM>(step), 0) != 0)
        return;
    if (const WPARAM key = ShortcutKey(msg); root && key && SendMessageW(root, kShortcutMessage, key, 0) != 0) return;
    if (root && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void NotifyWhenSignalled(HANDLE handle, HWND window, UINT message, WPARAM wParam) {
    // Replacing any earlier watch keeps at most one watch per handle.
    StopNotifying(handle);
    Watches().push_back({handle, window, message, wParam});
}

void StopNotifying(HANDLE handle) {
    std::erase_if(Watches(), [handle](const SignalWatch& watch) { return watch.handle == handle; });
}

void PostSignalledNotifications() {
    for (std::size_t i = 0; i < Watches().size();) {
        // After Notify the next watch has moved into slot i, so i advances only past unsignalled
        // ones.
        if (WaitForSingleObject(Watches()[i].handle, 0) == WAIT_OBJECT_0) Notify(i);
        else ++i;
    }
}

int RunMessageLoop() {
    MSG msg;
    for (;;) {
        if (Watches().empty()) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) return static_cast<int>(msg.wParam);
            if (got == -1) return 1;
            DispatchProgramMessage(msg);
            continue;
        }
        // A handle or a message, whichever comes first.
        std::vector<HANDLE> handles;
        for (const SignalWatch& watch : Watches()) handles.push_back(watch.handle);
        // The wait takes at most MAXIMUM_WAIT_OBJECTS - 1 handles, because the message queue takes
        // the last slot.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(handles.size(), MAXIMUM_WAIT_OBJECTS - 1));
        const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT,
                                                        MWMO_INPUTAVAILABLE);
        // Only the handle reported is notified on each wake; others signalled too end the next
        // wait at once. WAIT_OBJECT_0 + count means input arrived.
        if (woken < WAIT_OBJECT_0 + count) Notify(woken - WAIT_OBJECT_0);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            DispatchProgramMessage(msg);
        }
    }
}

void PumpPendingMessages() {
    PostSignalledNotifications();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the real loop
            return;
        }
        DispatchProgramMessage(msg);
    }
}
