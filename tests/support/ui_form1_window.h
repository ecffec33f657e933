#pragma once
// A loaded main window for one test, destroyed afterwards; its controls by name.
#include <string_view>

#include <windows.h>

#include "support/ui_driver.h"
#include "ui/Form1.h"

class Form1Window {
public:
    Form1Window() : form_(LoadForm1(GetModuleHandleW(nullptr))) {}
    ~Form1Window() {
        if (IsWindow(form_)) DestroyWindow(form_);
        DrainMessages();  // the quit message of the last window goes too
    }
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    HWND form() const { return form_; }
    HWND operator[](std::string_view name) const { return Form1Control(form_, name); }

private:
    HWND form_;
};
