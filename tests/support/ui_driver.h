#pragma once
// Driving real windows from tests with real messages: typing, clicking,
// selecting list entries, answering the program's message boxes.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <windows.h>

// The window's text, UTF-8.
std::string WindowText(HWND hwnd);

// Types each character as the keyboard would deliver it (WM_CHAR), with the
// caret at the end of the field's text.
void TypeAtEnd(HWND field, std::wstring_view characters);

// Replaces the text of a field (as a program would, not by typing).
void SetText(HWND field, std::string_view text);

// A press of a button (BM_CLICK: the button's own mouse-down/up handling).
void Click(HWND button);

// Selects entry `index` of a list box (-1: none) and sends the selection-change
// notification the list sends when the user clicks.
void SelectListEntry(HWND list, int index);

bool IsChecked(HWND button);

// Enabled itself and inside enabled containers: whether the user can reach it.
bool IsEffectivelyEnabled(HWND hwnd);

// The rectangle of `hwnd` in pixels, measured from the top left corner of `reference`.
RECT RectFrom(HWND hwnd, HWND reference);

// The colour at the centre of the bitmap a picture control shows;
// CLR_INVALID when it shows none.
COLORREF CentreColour(HWND picture);

// Handles every message already queued for this thread, WM_QUIT included.
void DrainMessages();

// Handles this thread's messages, and the notices of the handles the
// program's message loop waits for, until `done` holds or `timeout` passes;
// its last answer.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Answers this process's visible "Vexlar" message box with `button`, from
// another thread, pressing it until it is gone. `before` runs once the box is
// there, before it is answered, and gets the box's text (UTF-8).
std::thread AnswerVexlarBox(int button, std::function<void(const std::string&)> before = {});

// Watches for the program's "Vexlar" message boxes on another thread, notes
// each one's text and presses its OK button.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // The texts of the boxes answered so far, and forgets them.
    std::vector<std::string> Take();

private:
    void Watch();
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};
