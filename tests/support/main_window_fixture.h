#pragma once
// A loaded main window for one test, destroyed afterwards; its controls by name.
#include <filesystem>
#include <string>
#include <string_view>

#include <windows.h>

#include "support/temp_folder.h"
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

    // ENGAGE!, with the stand-in game's report going to `report` and the
    // test's current folder kept; the script written to `script` ("" when none).
    std::string EngageAndReadScript(const std::filesystem::path& report, const std::filesystem::path& script) const {
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report.wstring().c_str());
        const std::filesystem::path folder = std::filesystem::current_path();
        Click((*this)["Engage"]);
        std::filesystem::current_path(folder);
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
        return ReadAll(script);
    }

private:
    HWND form_;
};
