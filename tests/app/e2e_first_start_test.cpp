// The real vexlar.exe, copied into a fresh program folder and driven from
// outside: which window comes first, the game folder window's question, the
// file chooser, path.ini, and how the program ends.
#include <gtest/gtest.h>

#include <set>

#include "install/game_folder_window.h"
#include "platform/system_error.h"
#include "platform/wide_text.h"
#include "support/e2e_app.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kNotInRegistry[] =
    L"Vexlar was unable to find the game's executable (stvoyHM.exe) location in the registry.  Please Locate "
    L"stvoyHM.exe:";
constexpr wchar_t kLocateAgain[] = L"Please locate the game's executable (stvoyHM.exe)";

class FirstStart : public E2eTest {};

// Everything that hands over at once: the main window is the first and only
// window on screen, and path.ini is left exactly as it was.
TEST_F(FirstStart, KnownOrUnreadableRecordOpensTheMainWindowFirstAndAlone) {
    struct Case {
        const char* name;
        std::string pathIni;
        bool registryEntry;
    };
    const Case cases[] = {
        {"set record", "C:\\Games\\EF\\\r\n", false},
        {"set record and a registry entry", "C:\\Games\\EF\\\r\nsecond line\r\n", true},
        {"zero-byte path.ini", "", false},
        {"zero-byte path.ini and a registry entry", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveGameRegistryEntry();
        if (c.registryEntry) SetGameRegistryEntry("C:\\Registered\\stvoyHM.exe");
        TempFolder folder;
        WriteAll(folder.path() / "path.ini", c.pathIni);
        ProgramUnderTest vexlar(ProgramExe(), folder.path());
        vexlar.Start();

        std::set<std::wstring> seen;
        HWND form1 = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (HWND window : TopWindows(vexlar.id(), true)) {
                seen.insert(ClassOf(window) + L" \"" + TextOf(window) + L"\"");
                if (ClassOf(window) == kMainWindowClass) form1 = window;
            }
            return form1 != nullptr;
        })) << "the main window did not open";
        EXPECT_EQ(TextOf(form1), kMainWindowCaption);
        EXPECT_EQ(seen, (std::set<std::wstring>{std::wstring(kMainWindowClass) + L" \"" + kMainWindowCaption + L"\""}));
        EXPECT_EQ(WaitForWindow(vexlar.id(), kGameFolderWindowClass, nullptr, false, std::chrono::milliseconds(0)), nullptr)
            << "the game folder window is gone";
        EXPECT_EQ(ReadAll(folder.path() / "path.ini"), c.pathIni);

        CloseByCloseBox(form1);
        EXPECT_TRUE(vexlar.HasExited()) << "closing the main window ends the program";
        EXPECT_EQ(vexlar.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(folder.path() / "path.ini"), c.pathIni);
    }
}

// Nothing looks for another running copy: two copies beside the same path.ini
// run at the same time, each with its own main window.
TEST_F(FirstStart, TwoCopiesRunAtTheSameTime) {
    WriteAll(program_.path() / "path.ini", "C:\\Games\\EF\\\r\n");
    ProgramUnderTest first(ProgramExe(), program_.path());
    ProgramUnderTest second(ProgramExe(), program_.path());  // the same vexlar.exe
    first.Start();
    HWND form1First = WaitForWindow(first.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1First, nullptr);
    second.Start();
    HWND form1Second = WaitForWindow(second.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1Second, nullptr) << "the second copy did not open its main window";
    EXPECT_FALSE(first.HasExited(std::chrono::milliseconds(0)));

    CloseByCloseBox(form1First);
    EXPECT_TRUE(first.HasExited());
    EXPECT_FALSE(second.HasExited(std::chrono::milliseconds(0))) << "closing one copy leaves the other running";
    CloseByCloseBox(form1Second);
    EXPECT_TRUE(second.HasExited());
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "C:\\Games\\EF\\\r\n");
}

TEST_F(FirstStart, RegistryEntryIsRecordedBeforeTheQuestionAndYesOpensTheMainWindow) {
    SetGameRegistryEntry("C:\\Games\\EF\\stvoyHM.exe");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();

    HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
    ASSERT_NE(form2, nullptr);
    // Recorded before the window was shown.
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "C:\\Games\\EF\\\r\n");
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), L"C:\\Games\\EF\\");
    EXPECT_EQ(TopWindows(vexlar.id(), true), std::vector<HWND>{form2}) << "no message, no chooser, no main window";
    ExpectForm2Layout(form2);

    // What the user types into Path is not read: Yes writes nothing.
    TypeInto(GetDlgItem(form2, kFolderWindowPath), L"D:\\Typed\\Elsewhere\\");
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), L"D:\\Typed\\Elsewhere\\");
    Click(GetDlgItem(form2, kFolderWindowYes));
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form2); })) << "the game folder window is discarded";
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "C:\\Games\\EF\\\r\n");

    CloseByCloseBox(form1);
    EXPECT_TRUE(vexlar.HasExited());
}

// The keyboard alone: Tab from Path to Yes, then Enter presses it.
TEST_F(FirstStart, TabAndEnterConfirmTheFolder) {
    SetGameRegistryEntry("C:\\Games\\EF\\stvoyHM.exe");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();
    HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
    ASSERT_NE(form2, nullptr);

    const auto key = [](HWND target, WPARAM vk) {
        PostMessageW(target, WM_KEYDOWN, vk, 1);
        PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
    };
    key(GetDlgItem(form2, kFolderWindowPath), VK_TAB);  // the focus starts in Path
    key(GetDlgItem(form2, kFolderWindowYes), VK_RETURN);
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "C:\\Games\\EF\\\r\n");
    CloseByCloseBox(form1);
    EXPECT_TRUE(vexlar.HasExited());
}

// No registry entry: the message, then the chooser; each confirmed file
// records its folder, No replaces it, a cancelled chooser changes nothing; the
// close box ends the program and the next start goes straight to the main window.
TEST_F(FirstStart, ChooserRecordsTheFolderAndNoReplacesIt) {
    const fs::path first = MakeGameFolder("First Game");
    const fs::path second = MakeGameFolder("Second Game");
    WriteAll(second / "readme.txt", "any file will do");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();

    EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kNotInRegistry);
    std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->fileName, L"stvoyHM.exe");
    EXPECT_EQ(chooser->fileType, L"stvoyHM.exe (stvoyHM.exe)");
    EXPECT_EQ(chooser->fileTypes, std::vector<std::wstring>{L"stvoyHM.exe (stvoyHM.exe)"}) << "one filter only";
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "\r\n\r\n") << "created unset before anything was chosen";
    ChooseFile(*chooser, (first / "stvoyHM.exe").wstring());

    HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
    ASSERT_NE(form2, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(first));
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(first)) + "\r\n");

    // No, then any file: its folder replaces the record; the main window stays closed.
    Click(GetDlgItem(form2, kFolderWindowNo));
    EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kLocateAgain);
    EXPECT_FALSE(IsWindowVisible(form2)) << "hidden while the user locates the game again";
    chooser = WaitForChooser(vexlar.id(), kChooserTitle);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->fileName, L"stvoyHM.exe");
    EXPECT_EQ(chooser->fileTypes, std::vector<std::wstring>{L"stvoyHM.exe (stvoyHM.exe)"}) << "one filter only";
    ChooseFile(*chooser, (second / "readme.txt").wstring());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(form2); }));
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(second));
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(second)) + "\r\n");
    EXPECT_EQ(WaitForWindow(vexlar.id(), kMainWindowClass, nullptr, false, std::chrono::milliseconds(0)), nullptr);

    // No, then cancel: the record and the question stay as they were.
    TypeInto(GetDlgItem(form2, kFolderWindowPath), L"typed over");
    Click(GetDlgItem(form2, kFolderWindowNo));
    EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kLocateAgain);
    chooser = WaitForChooser(vexlar.id(), kChooserTitle);
    ASSERT_TRUE(chooser);
    CancelChooser(*chooser);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(form2); }));
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(second));
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(second)) + "\r\n");

    // The close box while asking ends the program.
    CloseByCloseBox(form2);
    ASSERT_TRUE(vexlar.HasExited()) << "closing the game folder window ends the program";
    EXPECT_EQ(vexlar.ExitCode(), 0u);
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(second)) + "\r\n");

    ProgramUnderTest again(ProgramExe(), program_.path());
    again.Start();
    HWND form1 = WaitForWindow(again.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr) << "the next start goes straight to the main window";
    EXPECT_EQ(TopWindows(again.id(), true), std::vector<HWND>{form1});
    CloseByCloseBox(form1);
    EXPECT_TRUE(again.HasExited());
}

// The chooser takes the path the user confirms as it stands: a file that is
// not there, even in a folder that is not there, records that folder.
TEST_F(FirstStart, ChooserTakesAConfirmedPathThatDoesNotExist) {
    const fs::path game = MakeGameFolder("Game");
    const fs::path notInstalled = games_.path() / "Not Installed";
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();

    EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kNotInRegistry);
    std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
    ASSERT_TRUE(chooser);
    ChooseFile(*chooser, (notInstalled / "stvoyHM.exe").wstring());
    HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
    ASSERT_NE(form2, nullptr) << "the chooser refused a path of a folder that does not exist";
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(notInstalled));
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(notInstalled)) + "\r\n");
    EXPECT_FALSE(fs::exists(notInstalled)) << "nothing is created";

    Click(GetDlgItem(form2, kFolderWindowNo));
    EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kLocateAgain);
    chooser = WaitForChooser(vexlar.id(), kChooserTitle);
    ASSERT_TRUE(chooser);
    ChooseFile(*chooser, (game / "not here.exe").wstring());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(form2); })) << "the chooser refused a file that does not exist";
    EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(game));
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(game)) + "\r\n");

    CloseByCloseBox(form2);
    EXPECT_TRUE(vexlar.HasExited());
}

// A chooser cancelled at first start records nothing: the main window opens
// with path.ini unset, and the next start asks again.
TEST_F(FirstStart, CancelledChooserAtFirstStartWritesNothing) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start();
        EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kNotInRegistry);
        std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
        ASSERT_TRUE(chooser);
        CancelChooser(*chooser);
        HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form1, nullptr);
        EXPECT_EQ(WaitForWindow(vexlar.id(), kGameFolderWindowClass, nullptr, false, std::chrono::milliseconds(0)), nullptr);
        EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "\r\n\r\n");
        CloseByCloseBox(form1);
        EXPECT_TRUE(vexlar.HasExited());
    }
}

// The one report of a path.ini that cannot be created or written: it names
// path.ini and the program folder, gives the system's reason and says what to do.
void ExpectRecordFailureReport(const std::optional<std::wstring>& message, const std::wstring& firstLine,
                               const fs::path& programFolder, std::uint32_t error) {
    ASSERT_TRUE(message) << "the failure was not reported";
    const std::wstring reason = L"\n\n" + Widen(SystemErrorFromNumber(error).description) + L" (error " +
                                std::to_wstring(error) + L")\n\n";
    const std::wstring advice = L"Vexlar keeps path.ini beside vexlar.exe, in\n" + programFolder.wstring() +
                                L"\nso it must run from a folder you can write to. Move Vexlar to such a folder (not "
                                L"under Program Files) and start it again.";
    EXPECT_EQ(*message, firstLine + reason + advice) << Utf8Of(*message);
}

// A path.ini that cannot be written (another program holds it open, readable
// but not replaceable) stops nothing: the user is told why the folder was not
// recorded, the main window opens, and the file keeps what it held.
TEST_F(FirstStart, ARecordThatCannotBeWrittenIsReportedAndTheMainWindowOpens) {
    SetGameRegistryEntry("C:\\Games\\EF\\stvoyHM.exe");
    const fs::path record = program_.path() / "path.ini";
    WriteAll(record, "\r\n\r\n");
    HANDLE held = CreateFileW(record.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();

    ExpectRecordFailureReport(ConfirmVexlarMessage(vexlar.id()),
                              L"Vexlar could not record the game folder C:\\Games\\EF\\ in path.ini.", program_.path(),
                              ERROR_ACCESS_DENIED);
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    EXPECT_NE(form1, nullptr);
    EXPECT_EQ(WaitForWindow(vexlar.id(), kGameFolderWindowClass, nullptr, false, std::chrono::milliseconds(0)), nullptr);
    CloseHandle(held);
    EXPECT_EQ(ReadAll(record), "\r\n\r\n");
    if (form1) CloseByCloseBox(form1);
    EXPECT_TRUE(vexlar.HasExited());
}

// A program folder that cannot be written (as Program Files is for an
// ordinary user): path.ini cannot be created at first start. The user is told
// so once, in the same words as for a failed write, and the main window opens;
// the next start asks again.
TEST_F(FirstStart, AnUnwritableProgramFolderIsReportedOnceAndTheMainWindowOpens) {
    SetGameRegistryEntry("C:\\Games\\EF\\stvoyHM.exe");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    UnwritableFolder unwritable(program_.path());
    if (!unwritable.made()) GTEST_SKIP() << "this system cannot make a folder unwritable for Wine (chattr +i)";
    vexlar.Start();

    ExpectRecordFailureReport(ConfirmVexlarMessage(vexlar.id()), L"Vexlar could not create path.ini.", program_.path(),
                              ERROR_ACCESS_DENIED);
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr) << "the main window did not open";
    EXPECT_EQ(WaitForWindow(vexlar.id(), kGameFolderWindowClass, nullptr, false, std::chrono::milliseconds(0)), nullptr);
    EXPECT_EQ(TopWindows(vexlar.id(), true), std::vector<HWND>{form1}) << "one message only, then the main window";
    EXPECT_FALSE(fs::exists(program_.path() / "path.ini"));
    CloseByCloseBox(form1);
    EXPECT_TRUE(vexlar.HasExited());
    EXPECT_EQ(vexlar.ExitCode(), 0u);
}

// A folder that path.ini cannot hold in the ANSI code page is refused with a
// message that says why, and nothing is recorded: at first start the main
// window opens; under No the question comes back with the folder recorded before.
TEST_F(FirstStart, FolderOutsideTheCodePageIsRefusedWithAMessage) {
    const fs::path cyrillic = MakeGameFolder("\xD0\xA1\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82");
    const std::wstring exe = (cyrillic / "stvoyHM.exe").wstring();
    const auto refused = [](const std::optional<std::wstring>& text) {
        return text && text->find(L"could not record the game folder") != std::wstring::npos &&
               text->find(L"code page") != std::wstring::npos;
    };
    {
        SCOPED_TRACE("first start");
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start();
        EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kNotInRegistry);
        std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
        ASSERT_TRUE(chooser);
        ChooseFile(*chooser, exe);
        const std::optional<std::wstring> message = ConfirmVexlarMessage(vexlar.id());
        EXPECT_TRUE(refused(message)) << (message ? Utf8Of(*message) : "no message");
        HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form1, nullptr);
        EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "\r\n\r\n");
        CloseByCloseBox(form1);
        EXPECT_TRUE(vexlar.HasExited());
    }
    {
        // The registry holds Unicode text: a path the code page cannot hold is
        // refused, not recorded as some look-alike folder.
        SCOPED_TRACE("from the registry");
        SetGameRegistryEntry("C:\\\xCE\xA9\\stvoyHM.exe");  // "C:\Ω\stvoyHM.exe"
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start();
        const std::optional<std::wstring> message = ConfirmVexlarMessage(vexlar.id());
        EXPECT_TRUE(refused(message)) << (message ? Utf8Of(*message) : "no message");
        if (message) {
            EXPECT_NE(message->find(L"C:\\\u03A9\\"), std::wstring::npos) << Utf8Of(*message);
        }
        HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form1, nullptr);
        EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "\r\n\r\n") << "nothing recorded, not even \"C:\\O\\\"";
        CloseByCloseBox(form1);
        EXPECT_TRUE(vexlar.HasExited());
    }
    {
        SCOPED_TRACE("under No");
        SetGameRegistryEntry("C:\\Games\\EF\\stvoyHM.exe");
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start();
        HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
        ASSERT_NE(form2, nullptr);
        Click(GetDlgItem(form2, kFolderWindowNo));
        EXPECT_EQ(ConfirmVexlarMessage(vexlar.id()), kLocateAgain);
        std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
        ASSERT_TRUE(chooser);
        ChooseFile(*chooser, exe);
        const std::optional<std::wstring> message = ConfirmVexlarMessage(vexlar.id());
        EXPECT_TRUE(refused(message)) << (message ? Utf8Of(*message) : "no message");
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(form2); }));
        EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), L"C:\\Games\\EF\\");
        EXPECT_EQ(ReadAll(program_.path() / "path.ini"), "C:\\Games\\EF\\\r\n");
        CloseByCloseBox(form2);
        EXPECT_TRUE(vexlar.HasExited());
    }
}

}  // namespace
