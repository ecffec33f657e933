/*
 * Drives Win32 windows from tests by sending the messages that input or notifications would, reads
 * back text, check state, position and drawn colour, and pumps this thread's messages. Two helpers
 * watch for the program's message boxes on another thread: MessageBoxCatcher runs from
 * construction to destruction, noting each box's text under a mutex and pressing OK, while
 * AnswerVexlarBox returns a thread that presses one chosen button. Both find a box by the dialog
 * class, its title and this process's ID.
 */
#include "support/ui_driver.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/message_loop.h"
#include "platform/wide_text.h"

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    // The extra character leaves room for the terminator; the text is then cut to what was
    // actually copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return Narrow(text);
}

void TypeAtEnd(HWND field, std::wstring_view characters) {
    const LRESULT length = GetWindowTextLengthW(field);
    // An empty selection at the end puts the caret there, so WM_CHAR inserts after the text rather
    // than replacing a selection.
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(length), length);
    for (wchar_t c : characters) SendMessageW(field, WM_CHAR, c, 1);
}

void SetText(HWND field, std::string_view text) { SetWindowTextW(field, Widen(text).c_str()); }

void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

void SelectListEntry(HWND list, int index) {
    // LB_SETCURSEL sends no notification itself, so the parent is sent the LBN_SELCHANGE a click
    // would produce, with the list's ID and handle.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsEffectivelyEnabled(HWND hwnd) {
    // Checks the window and each parent up to the first window without WS_CHILD; going further
    // would reach an owner, not a container.
    for (HWND at = hwnd; at; at = (GetWindowLongW(at, GWL_STYLE) & WS_CHILD) ? GetParent(at) : nullptr)
        if (!IsWindowEnabled(at)) return false;
    return true;
}

RECT RectFrom(HWND hwnd, HWND reference) {
    RECT own{}, corner{};
    GetWindowRect(hwnd, &own);
    GetWindowRect(reference, &corner);
    // GetWindowRect gives screen coordinates including borders, so the result is measured from the
    // reference's outer corner.
    return RECT{own.left - corner.left, own.top - corner.top, own.right - corner.left, own.bottom - corner.top};
}

COLORREF CentreColour(HWND picture) {
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (!bitmap) return CLR_INVALID;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    // The old object is selected back before DeleteDC so the bitmap is no longer selected into a
    // deleted DC.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, info.bmWidth / 2, info.bmHeight / 2);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

void DrainMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is removed but not dispatched, so it does not linger for the next test.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

MessageBoxCatcher::MessageBoxCatcher() : thread_([this] { Watch(); }) {}

MessageBoxCatcher::~MessageBoxCatcher() {
    // Watch checks the flag once per pass, so the join can wait for a pass that is still waiting
    // up to two seconds for a box to close.
    stop_ = true;
    thread_.join();
}

std::vector<std::string> MessageBoxCatcher::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(texts_, {});
}

namespace {

struct Found {
    HWND box = nullptr;
};

BOOL CALLBACK FindVexlarBox(HWND hwnd, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // TRUE continues the enumeration; FALSE stops it once a match is stored.
    if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd)) return TRUE;
    wchar_t className[16] = {}, title[16] = {};
    GetClassNameW(hwnd, className, 16);
    GetWindowTextW(hwnd, title, 16);
    // With 16-character buffers, longer class names or titles are truncated, so they fail the
    // exact comparison.
    if (lstrcmpW(className, L"#32770") != 0 || lstrcmpW(title, L"Vexlar") != 0) return TRUE;
    reinterpret_cast<Found*>(param)->box = hwnd;
    return FALSE;
}

}  // namespace

void MessageBoxCatcher::Watch() {
    using namespace std::chrono_literals;
    while (!stop_) {
        Found found;
        EnumWindows(FindVexlarBox, reinterpret_cast<LPARAM>(&found));
        if (!found.box) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        wchar_t text[512] = {};
        GetDlgItemTextW(found.box, 0xFFFF, text, 512);  // the message box's text control
        {
            std::lock_guard lock(mutex_);
            texts_.push_back(Narrow(text));
        }
        // Posting rather than sending keeps this thread from waiting on the thread that runs the
        // box.
        PostMessageW(found.box, WM_COMMAND, IDOK, 0);
        // Up to 400 × 5 ms for the box to close, so the next pass does not note the same box
        // twice.
        for (int i = 0; i < 400 && IsWindow(found.box); ++i) std::this_thread::sleep_for(5ms);
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        PostSignalledNotifications();  // the program's message loop does this by itself
        DrainMessages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Waits at most 20 ms or until input arrives; done is checked before the deadline, so a
        // condition true at the deadline still counts.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::thread AnswerVexlarBox(int button, std::function<void(const std::string&)> before) {
    return std::thread([button, before] {
        // 800 passes of 25 ms give up after about 20 seconds without pressing anything.
        for (int i = 0; i < 800; ++i) {
            for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", L"Vexlar"));) {
                DWORD process = 0;
                GetWindowThreadProcessId(box, &process);
                if (process != GetCurrentProcessId() || !IsWindowVisible(box)) continue;
                if (before) before(WindowText(GetDlgItem(box, 0xFFFF)));  // the box's message
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                // Up to 40 × 25 ms for the box to close; if it stays, the search goes on, calling
                // before and pressing again.
                for (int wait = 0; wait < 40 && IsWindow(box); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
                if (!IsWindow(box)) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
}
