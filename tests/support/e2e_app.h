#pragma once
// The shared set-up of the end-to-end tests: a fresh program folder for the
// real vexlar.exe, game folders to point it at, no game registry entry unless
// a test writes one, and a few checks of what is on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/e2e_driver.h"
#include "support/temp_folder.h"

class E2eTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program as built (the vexlar target's file).
    static std::filesystem::path ProgramExe();
    // A game folder named `name` (UTF-8) holding an empty stvoyHM.exe and a BaseEF folder.
    std::filesystem::path MakeGameFolder(const std::string& name);

    TempFolder program_;
    TempFolder games_;
};

// An end-to-end test whose game folder ("Elite Force") holds the stand-in
// game; while the test runs, the stand-in writes its report of each start to
// report_.
class StandInGameTest : public E2eTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the stand-in in place as the game folder's stvoyHM.exe (again).
    void PutStandInGame();

    std::filesystem::path game_;
    std::filesystem::path report_;
};

// Makes a folder unwritable, even for Wine's root user, while it lives, as a
// folder under Program Files is for an ordinary user: the Linux immutable flag,
// set and cleared with chattr outside Wine. made() is false where the flag
// cannot be set (no chattr, no right to set it, a file system without it).
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::filesystem::path& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool made() const { return made_; }

private:
    std::filesystem::path folder_;
    bool made_ = false;
};

// A folder as the program shows and records it: its full path and a trailing backslash.
std::wstring FolderText(const std::filesystem::path& folder);
std::string Utf8Of(const std::wstring& text);
// A click on a window's close box.
void CloseByCloseBox(HWND window);
// The game folder window's caption, size, controls, texts and tab order.
void ExpectForm2Layout(HWND form2);

// A control of the main window by its name; its tab is brought to the front
// first, with the arrow keys on the row of tabs, as the keyboard does.
HWND Control(HWND form1, const char* name);
// Whether an option button or check box of another process is checked.
bool Checked(HWND button);
