// Keeping a server through the real main window: Save… and Open… by their
// shortcuts, a script dropped on the window, the message for what was left
// out, and the refusals Save shares with ENGAGE!. The choosers and message
// boxes, modal on the window's thread, are answered from a second thread.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/message_loop.h"
#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "ui/main_window.h"
#include "ui/server_script_chooser.h"
#include "support/replaced.h"
#include "support/default_script.h"
#include "support/e2e_driver.h"
#include "support/game_folder_maker.h"
#include "support/zip_writer.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kNoBox = std::chrono::milliseconds(1500);

// A loaded main window, and a game folder recorded in path.ini beside the test.
class KeptServerWindow : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(game_.path() / "BaseEF");
        WriteAll(record_, game_.text() + "\\\r\n");
    }
    void TearDown() override { fs::remove(record_); }

    static HWND Load() {
        HWND form = LoadMainWindow(GetModuleHandleW(nullptr));
        ShowMainWindow(form);
        return form;
    }
    static void Close(HWND form) {
        DestroyWindow(form);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
    static HWND Field(HWND form, const char* name) { return MainWindowControl(form, name); }

    // Ctrl plus `key`, pressed on the focused control as the keyboard would.
    static void PressWithControl(WPARAM key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        MSG down{};
        down.hwnd = GetFocus();
        down.message = WM_KEYDOWN;
        down.wParam = key;
        down.lParam = 1;
        DispatchProgramMessage(down);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        PumpPendingMessages();
    }

    // Runs `act` on this thread while another answers the chooser titled
    // `title` with `file`; whether a chooser came.
    static bool WithChooser(const wchar_t* title, const std::wstring& file, const std::function<void()>& act,
                            std::chrono::milliseconds wait = kNoBox * 4) {
        auto answered = std::async(std::launch::async, [title, file, wait] {
            const std::optional<ChooserView> chooser = WaitForChooser(GetCurrentProcessId(), title, wait);
            if (chooser) ChooseFile(*chooser, file);
            return chooser.has_value();
        });
        act();
        return answered.get();
    }

    // Runs `act` while another thread notes the text of the message box it shows.
    static std::optional<std::wstring> WithMessage(const std::function<void()>& act) {
        auto answered =
            std::async(std::launch::async, [] { return ConfirmVexlarMessage(GetCurrentProcessId(), kNoBox * 4); });
        act();
        return answered.get();
    }

    TempFolder game_;
    fs::path record_ = fs::path(Widen(ProgramFolder())) / "path.ini";
};

// A file dropped on the window, as the shell hands it over.
HDROP DropOf(const fs::path& file) {
    const std::wstring path = file.wstring();
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(KeptServerWindow, ControlSSavesIntoBaseEfAndControlOOpensItInAnotherWindow) {
    HWND form = Load();
    TypeInto(Field(form, "Server_Name"), L"Night Shift; vstr m1 // x");
    TypeInto(Field(form, "ServerPort"), L"27961");
    SendMessageW(Field(form, "Dedicated_button"), BM_CLICK, 0, 0);
    SendMessageW(Field(form, "InternetServer"), BM_CLICK, 0, 0);
    TypeInto(Field(form, "MasterServer"), L"master.example.org:27953");
    SetFocus(Field(form, "GameMax"));  // any control: the shortcut works from anywhere
    // A bare name lands in the folder the chooser starts in: the game's BaseEF.
    ASSERT_TRUE(WithChooser(kSaveChooserTitle, L"night", [] { PressWithControl('S'); }));
    Close(form);
    const fs::path saved = game_.path() / "BaseEF" / "night.cfg";
    ASSERT_TRUE(fs::exists(saved));
    std::string expected = Replaced(DefaultScript(), "seta sv_hostname \"Vexlar Server\"",
                                    "seta sv_hostname \"Night Shift; vstr m1 // x\"");
    expected = Replaced(expected, "seta g_allowvote \"0\"\r\n",
                        "seta g_allowvote \"0\"\r\nseta sv_master1 \"master.example.org:27953\"\r\n");
    expected.insert(expected.find("\r\n") + 2,
                    "//Server Type: Dedicated\r\n//Server Port: 27961\r\n//Server Listing: Internet\r\n");
    EXPECT_EQ(ReadAll(saved), expected);

    form = Load();
    ASSERT_TRUE(WithChooser(kOpenChooserTitle, saved.wstring(), [] { PressWithControl('O'); }));
    EXPECT_EQ(Narrow(TextOf(Field(form, "Server_Name"))), "Night Shift; vstr m1 // x");
    EXPECT_EQ(TextOf(Field(form, "ServerPort")), L"27961");
    EXPECT_EQ(SendMessageW(Field(form, "Dedicated_button"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Field(form, "NonDedicated_Button"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(Field(form, "InternetServer"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Field(form, "LanServer"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(TextOf(Field(form, "MasterServer")), L"master.example.org:27953");
    EXPECT_TRUE(IsWindowEnabled(Field(form, "MasterServer")));
    ServerSettings settings;
    settings.Server_Name = "Night Shift; vstr m1 // x";
    settings.ServerPort = "27961";
    settings.serverKind = ServerKind::Dedicated;
    settings.internetServer = true;
    settings.MasterServer = "master.example.org:27953";
    EXPECT_EQ(ReadServerSettings(form), settings);
    Close(form);
}

TEST_F(KeptServerWindow, ADroppedScriptOpensAndOneMessageListsWhatWasLeftOut) {
    const fs::path script = game_.path() / "hand.cfg";
    WriteAll(script, "seta sv_hostname \"Dropped\"\r\nseta sv_fps 20\r\nseta sv_maxclients \"1234\"\r\n"
                     "set g_gametype 3\r\nSet m1 \"map hm_cam; set nextmap vstr m2\"\r\n"
                     "Set m2 \"map zz_gone; set nextmap vstr m1\"\r\nvstr m1\r\n");
    HWND form = Load();
    HWND selected = Field(form, "SelectedMaps");
    const std::optional<std::wstring> message =
        WithMessage([&] { SendMessageW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(script)), 0); });
    ASSERT_TRUE(message);
    EXPECT_EQ(Narrow(*message), "Vexlar left out what it could not use from\n" + Narrow(script.wstring()) +
                                    ":\n\nline 6: map zz_gone is not in the game folder\n\n"
                                    "Everything else was opened.");
    EXPECT_EQ(TextOf(Field(form, "Server_Name")), L"Dropped");
    // A value longer than its field takes stays the host's own line.
    EXPECT_EQ(TextOf(Field(form, "Other_Commands")), L"seta sv_fps 20\r\nseta sv_maxclients \"1234\"");
    EXPECT_EQ(TextOf(Field(form, "MaxPlayers")), L"8");
    EXPECT_EQ(SendMessageW(Field(form, "GameTeamDM"), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_EQ(SendMessageW(selected, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(MainWindowNextMapSlot(form), 2);

    // Anything but a server script is not read at all.
    const fs::path picture = game_.path() / "shot.jpg";
    WriteAll(picture, "not a script");
    const std::optional<std::wstring> refused =
        WithMessage([&] { SendMessageW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(picture)), 0); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(Narrow(*refused).rfind("Vexlar opens server scripts: drop a .cfg file on its window.", 0), 0u);
    EXPECT_EQ(TextOf(Field(form, "Server_Name")), L"Dropped");
    Close(form);
}

TEST_F(KeptServerWindow, SaveRefusesWhatEngageRefusesBeforeAskingForAName) {
    struct Case {
        const char* field;
        std::wstring text;
        const char* message;
        std::vector<const char*> clicks = {};  // first
    };
    const Case cases[] = {
        {"ServerPort", L"0", "The Server Port \"0\" is not a port the server can listen on"},
        {"Server_Name", L"\u0141", "Server Title:  \u0141"},
        {"Other_Commands", L"say \u0141", "Other Commands:  \u0141"},
        {"Server_Name", L"a\";quit;\"b", "These settings hold a double quote, which the server script cannot carry"},
        {"GameTime", L"a-", "These number fields hold more than digits, so the game would not read them as typed:"
                            "\n\nGame Time Limit:  a-"},
        // The game's console cuts a line after 1,023 characters.
        {"Server_Name", std::wstring(1005, L'x'), "Server Title:  a line of 1,024 characters"},
        {"MasterServer", L"master.example.org:0", "The Master Server \"master.example.org:0\" is not an address",
         {"Dedicated_button", "InternetServer"}},
    };
    for (const Case& c : cases) {
        HWND form = Load();
        for (const char* click : c.clicks) SendMessageW(Field(form, click), BM_CLICK, 0, 0);
        // Typed, or for a number field put in whole, as only a program could: its keys take digits alone.
        if (std::string_view(c.field) == "GameTime") SetWindowTextW(Field(form, c.field), c.text.c_str());
        else TypeInto(Field(form, c.field), c.text.c_str());
        bool chooser = true;
        const std::optional<std::wstring> message =
            WithMessage([&] { chooser = WithChooser(kSaveChooserTitle, L"refused", [] { PressWithControl('S'); }, kNoBox); });
        ASSERT_TRUE(message) << c.field;
        EXPECT_NE(Narrow(*message).find(c.message), std::string::npos) << Narrow(*message);
        EXPECT_FALSE(chooser);
        EXPECT_FALSE(fs::exists(game_.path() / "BaseEF" / "refused.cfg"));
        Close(form);
    }
}

// A host's own script: what Vexlar has fields for goes into them, the rest
// into Other Commands, in the order of the file; Save writes it all back, and
// what the host types there reaches the script.
TEST_F(KeptServerWindow, AHostsScriptOpensWholeAndSavesWhatItOpened) {
    const fs::path script = game_.path() / "host.cfg";
    WriteAll(script,
             "// CTF nights\n"
             "seta sv_hostname \"^1Red ^7Alert\"\n"
             "seta sv_fps 20\n"
             "set g_gametype 0\n"
             "set bot_nochat 1; exec bots.cfg\n"
             "set a1 \"map hm_borg1; set nextmap vstr a2\"\n"
             "set a2 \"map hm_cam; set nextmap vstr a1\"\n"
             "set b1 \"map hm_kln1; set nextmap vstr b1\"\n"
             "vstr a1\n"
             "addbot rook 3\n");
    WriteAll(game_.path() / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    HWND form = Load();
    ASSERT_TRUE(WithChooser(kOpenChooserTitle, script.wstring(), [] { PressWithControl('O'); }));
    EXPECT_EQ(Narrow(TextOf(Field(form, "Server_Name"))), "^1Red ^7Alert");
    EXPECT_EQ(SendMessageW(Field(form, "GameDM"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(Field(form, "Other_Commands")),
              L"// CTF nights\r\nseta sv_fps 20\r\nset bot_nochat 1; exec bots.cfg\r\n"
              L"set b1 \"map hm_kln1; set nextmap vstr b1\"");
    ASSERT_EQ(SendMessageW(Field(form, "SelectedMaps"), LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(SendMessageW(Field(form, "SelectedBots"), LB_GETCOUNT, 0, 0), 1);

    // Typed by the host: Enter, as the window's keyboard handling passes it on, and a line more.
    HWND other = Field(form, "Other_Commands");
    SetFocus(other);
    SendMessageW(other, EM_SETSEL, GetWindowTextLengthW(other), GetWindowTextLengthW(other));
    MSG enter{};
    enter.hwnd = other;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    enter.lParam = 1;
    DispatchProgramMessage(enter);
    PumpPendingMessages();
    for (wchar_t c : std::wstring(L"seta g_spawnprotect 2000")) SendMessageW(other, WM_CHAR, c, 1);
    const fs::path saved = game_.path() / "saved.cfg";
    ASSERT_TRUE(WithChooser(kSaveChooserTitle, saved.wstring(), [] { PressWithControl('S'); }));
    const std::string bytes = ReadAll(saved);
    const std::string others = "// CTF nights\r\nseta sv_fps 20\r\nset bot_nochat 1; exec bots.cfg\r\n"
                               "set b1 \"map hm_kln1; set nextmap vstr b1\"\r\nseta g_spawnprotect 2000\r\n";
    // After the settings, before the rotation.
    EXPECT_NE(bytes.find("seta g_allowvote \"0\"\r\n" + others + "Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\n"),
              std::string::npos)
        << bytes;
    const ServerSettings first = ReadServerSettings(form);
    Close(form);

    form = Load();
    ASSERT_TRUE(WithChooser(kOpenChooserTitle, saved.wstring(), [] { PressWithControl('O'); }));
    EXPECT_EQ(ReadServerSettings(form), first);
    ASSERT_EQ(SendMessageW(Field(form, "SelectedMaps"), LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(SendMessageW(Field(form, "SelectedBots"), LB_GETCOUNT, 0, 0), 1);
    const fs::path again = game_.path() / "again.cfg";
    ASSERT_TRUE(WithChooser(kSaveChooserTitle, again.wstring(), [] { PressWithControl('S'); }));
    EXPECT_EQ(ReadAll(again), bytes);
    Close(form);
}

// Of text pasted into a number field, only the digits arrive.
TEST_F(KeptServerWindow, ANumberFieldTakesOnlyTheDigitsOfPastedText) {
    HWND form = Load();
    HWND field = Field(form, "GameTime");
    ASSERT_TRUE(OpenClipboard(form));
    EmptyClipboard();
    const std::wstring text = L"a-15 min";
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SetWindowTextW(field, L"");
    SendMessageW(field, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(field), L"15");
    EXPECT_EQ(ReadServerSettings(form).GameTime, "15");
    Close(form);
}

}  // namespace
