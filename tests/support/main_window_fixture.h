#pragma once
// A loaded main window for one test, destroyed afterwards; its controls by name.
#include <string_view>

#include <windows.h>

#include "support/ui_driver.h"
#include "ui/main_window.h"

class MainWindowFixture {
public:
    MainWindowFixture() : form_(LoadMainWindow(GetModuleHandleW(nullptr))) {}
    ~MainWindowFixture() {
        if (IsWindow(form_)) DestroyWindow(form_);
        DrainMessages();  // the quit message of the last window goes too
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    HWND form() const { return form_; }
    HWND operator[](std::string_view name) const { return MainWindowControl(form_, name); }

private:
    HWND form_;
};
