// The main window under Wine: real controls driven with real messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "platform/web_link.h"
#include "platform/message_loop.h"
#include "script/map_rotation.h"
#include "script/server_script_parts.h"
#include "script/settings_lines.h"
#include "setup/setting_fields.h"
#include "ui/rotation_lists_win32.h"
#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "support/default_script.h"
#include "support/main_window_fixture.h"
#include "support/temp_folder.h"
#include "ui/main_window_layout.h"
#include "ui/settings_model.h"

namespace {

// The fields of the settings, in window order: every field of the control
// table that the field table names (the Bots tab's belong to a line-up entry).
std::vector<const ControlSpec*> SettingFieldEntries() {
    std::vector<const ControlSpec*> fields;
    for (const ControlSpec& entry : MainWindowLayout())
        if (IsField(entry) && entry.kind != ControlKind::DropDownList && FindSettingField(entry.name))
            fields.push_back(&entry);
    return fields;
}

// The script ENGAGE! writes for the window's settings as they are now, with
// the rotation Assimilation alone.
std::string ScriptOfWindow(const MainWindowFixture& w) {
    std::string script;
    WriteServerSettingsLines(script, ReadServerSettings(w.form()));
    WriteMapRotation(script, {"Assimilation"});
    return script;
}

// Every option and the check box: selected at start or not.
const std::map<std::string, bool> kChoicesAtStart = {
    {"needpass_yes", false},       {"needpass_no", true},         {"Game1v1", false},
    {"GameDM", true},              {"GameTeamDM", false},         {"GameCTF", false},
    {"Dedicated_button", false},   {"NonDedicated_Button", true}, {"Player_Respawn_Yes", true},
    {"Player_Respawn_No", false},  {"warmup_yes", true},          {"warmup_no", false},
    {"kick_yes", false},           {"kick_no", true},             {"friendly_yes", false},
    {"friendly_no", true},         {"team_auto_join_yes", false}, {"team_auto_join_no", true},
    {"team_balance_yes", false},   {"team_balance_no", true},     {"Vote_Yes", false},
    {"Vote_No", true},             {"gamelogcheck", false},       {"holo_yes", false},
    {"holo_no", true},             {"adapt_respawn_yes", false},  {"adapt_respawn_no", true},
    {"download_yes", true},        {"download_no", false},        {"write_max_yes", false},
    {"write_max_no", true},        {"memory_yes", false},         {"memory_no", true},
    {"Cheats_yes", false},         {"Cheats_no", true},           {"Pure_yes", true},
    {"Pure_No", false},            {"flood_yes", true},           {"flood_no", false},
};

// The enabled state of every field and the selection of every choice.
std::map<std::string, int> Snapshot(const MainWindowFixture& w) {
    std::map<std::string, int> state;
    for (const ControlSpec* field : SettingFieldEntries())
        state[std::string(field->name)] = IsEffectivelyEnabled(w[field->name]);
    for (const auto& [name, checked] : kChoicesAtStart) state[name] = IsChecked(w[name]) ? 2 : 0;
    return state;
}

TEST(MainWindow, OpensWithEveryDefaultAndStartingState) {
    MainWindowFixture w;
    ASSERT_NE(w.form(), nullptr);
    // Each field of the settings opens with its row's default, length limit and enabled state.
    for (const ControlSpec* field : SettingFieldEntries()) {
        SCOPED_TRACE(field->name);
        HWND control = w[field->name];
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(WindowText(control), field->text);
        EXPECT_EQ(IsEffectivelyEnabled(control), field->enabled);
        const auto limit = static_cast<long long>(SendMessageW(control, EM_GETLIMITTEXT, 0, 0));
        if (field->maxLength) {
            EXPECT_EQ(limit, field->maxLength);
        } else {
            EXPECT_GT(limit, 30000);  // more than an edit control takes by default
        }
    }
    for (const auto& [name, checked] : kChoicesAtStart) {
        SCOPED_TRACE(name);
        ASSERT_NE(w[name], nullptr);
        EXPECT_EQ(IsChecked(w[name]), checked);
        EXPECT_EQ(IsEffectivelyEnabled(w[name]), name.rfind("needpass", 0) != 0);
    }
    // The passwords are masked; no other field is.
    for (const ControlSpec* field : SettingFieldEntries())
        EXPECT_EQ((GetWindowLongW(w[field->name], GWL_STYLE) & ES_PASSWORD) != 0,
                  field->name.find("Password") != std::string_view::npos)
            << field->name;
    EXPECT_FALSE(IsWindowEnabled(w["Frame8"]));
}

// The defaults, as written out by hand: the default script, and what the
// fields left out of it or written empty carry once switched on.
TEST(MainWindow, ItsDefaultsWriteTheDefaultScript) {
    MainWindowFixture w;
    EXPECT_EQ(ScriptOfWindow(w), DefaultScript());
    for (const char* on : {"kick_yes", "gamelogcheck", "write_max_yes", "memory_yes", "GameCTF"}) Click(w[on]);
    const std::string switchedOn = ScriptOfWindow(w);
    for (const char* line : {"seta g_inactivity 60\r\n", "seta g_log  \"C:\\HOLOMATCH_LOG.TXT\"\r\n",
                             "seta sv_maxRate \"7000\"\r\n", "seta com_hunkmegs \"24\"\r\n",
                             "seta capturelimit 0\r\n"})
        EXPECT_NE(switchedOn.find(line), std::string::npos) << line;
    // The one setting that only the window shows.
    EXPECT_EQ(WindowText(w["MaxPackets"]), "30");
}

TEST(MainWindow, WindowCaptionBorderTabsAndFocus) {
    MainWindowFixture w;
    EXPECT_EQ(WindowText(w.form()), "Vexlar     rure2.0");
    const LONG style = GetWindowLongW(w.form(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_NE(GetClassLongPtrW(w.form(), GCLP_HICON), 0);
    EXPECT_EQ(WindowText(w["Label26"]), "Vexlar");
    EXPECT_EQ(WindowText(w["Engage"]), "ENGAGE!");
    EXPECT_EQ(WindowText(w["Exitbutton"]), "Exit");

    HWND tabs = w["TAB_General"];
    const char* captions[] = {"Server Type", "Settings", "Players", "Advanced", "Maps", "Bots", "About"};
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 7);
    for (int i = 0; i < 7; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), std::wstring(captions[i], captions[i] + strlen(captions[i])));
    }

    ShowMainWindow(w.form());
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(w["Server_Name"]));
    EXPECT_FALSE(IsWindowVisible(w["GameMax"]));
    EXPECT_EQ(GetFocus(), w["Engage"]);
    // Engage comes first in the focus order: Tab from the last control lands on it.
    EXPECT_EQ(GetNextDlgTabItem(w.form(), nullptr, FALSE), w["Engage"]);

    // Another tab, chosen as the user does: its page shows, the first hides.
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(w.form(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_TRUE(IsWindowVisible(w["GameMax"]));
    EXPECT_FALSE(IsWindowVisible(w["Server_Name"]));
}

// A key pressed and released on a control (the focused one unless named),
// through the program's dialog navigation.
void PressKey(WPARAM key, HWND target = nullptr) {
    MSG down{};
    down.hwnd = target ? target : GetFocus();
    down.message = WM_KEYDOWN;
    down.wParam = key;
    down.lParam = 1;
    DispatchProgramMessage(down);
    MSG up = down;
    up.message = WM_KEYUP;
    up.lParam = static_cast<LPARAM>(0xC0000001);
    DispatchProgramMessage(up);
    DrainMessages();
}

TEST(MainWindow, TheTabKeyReachesTheRowOfTabsWhoseArrowKeysChangeThePage) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND tabs = w["TAB_General"];
    // From ENGAGE!, the Tab key goes through Exit, Open…, Save… and the page shown to the row of tabs.
    std::vector<HWND> visited;
    while (GetFocus() != tabs && visited.size() < 60) {
        visited.push_back(GetFocus());
        PressKey(VK_TAB);
    }
    ASSERT_EQ(GetFocus(), tabs);
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ(visited[0], w["Engage"]);
    EXPECT_EQ(visited[1], w["Exitbutton"]);
    EXPECT_EQ(visited[2], w["OpenSetup"]);
    EXPECT_EQ(visited[3], w["SaveSetup"]);
    EXPECT_EQ(visited[4], w["Server_Name"]);
    for (std::size_t i = 4; i < visited.size(); ++i)
        EXPECT_TRUE(IsChild(w["Page_ServerType"], visited[i])) << GetDlgCtrlID(visited[i]);

    PressKey(VK_RIGHT);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(w["GameMax"]));
    EXPECT_FALSE(IsWindowVisible(w["Server_Name"]));
    // Round again: after Save… comes the first field of the page now shown.
    for (HWND expected : {w["Engage"], w["Exitbutton"], w["OpenSetup"], w["SaveSetup"], w["GameMax"]}) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), expected) << GetDlgCtrlID(expected);
    }
}

TEST(MainWindow, EnterPressesTheFocusedButtonAndNothingElse) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND selected = w["SelectedMaps"];
    SelectListEntry(w["LoadedMaps"], 9);  // Siege

    SetFocus(w["GameMax"]);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(SendMessageW(selected, LB_GETCOUNT, 0, 0), 1) << "Enter in a field presses no button";
    EXPECT_TRUE(IsWindow(w.form()));

    SetFocus(w["b_add_map"]);
    PressKey(VK_RETURN);
    ASSERT_EQ(SendMessageW(selected, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(ListLabels(selected), (std::vector<std::string>{"Assimilation", "Siege"}));
}

struct TypingCase {
    const char* field;
    const wchar_t* start;  // nullptr: keep the default
    const wchar_t* typed;
    const char* expected;
};

TEST(MainWindow, TypingIntoFieldsFollowsTheDigitFilterAndMaximumLengths) {
    const TypingCase cases[] = {
        {"gamespeed", nullptr, L"a-. 5", "3005"},
        {"gamespeed", nullptr, L"51", "3005"},  // full at four
        {"MaxPlayers", L"", L"1234", "123"},
        {"Quad_Text", L"", L"987", "98"},
        {"Knockback_Text", nullptr, L"\b\b", "5"},  // Backspace deletes
        {"GameMax", nullptr, L"\r\x1b", "10"},      // Enter and Escape do nothing
        {"MinPlayers", nullptr, L"123456789", "0123456789"},
        {"Player_Respawn_Time", nullptr, L"x99999999", "199999999"},
        {"Ghost_Time", nullptr, L"+e1234567", "51234567"},
        {"Max_Ping", nullptr, L"\b7", "507"},
        {"Memory", L"", L"a-.x", "a-."},  // any character, three at most
        {"Server_Name", nullptr, L" #1-a.b!", "Vexlar Server #1-a.b!"},
        {"Console_Password", nullptr, L"s3cr et!", "s3cr et!"},
        {"Server_Quote_Text", L"", L"Go, go - \"now\"", "Go, go - \"now\""},
    };
    MainWindowFixture w;
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.field);
        HWND field = w[c.field];
        if (c.start) SetWindowTextW(field, c.start);
        TypeAtEnd(field, c.typed);
        EXPECT_EQ(WindowText(field), c.expected);
    }
    // A field without a maximum length still takes a digit when it holds 30000.
    SetWindowTextW(w["MinPlayers"], std::wstring(30000, L'7').c_str());
    TypeAtEnd(w["MinPlayers"], L"1");
    EXPECT_EQ(GetWindowTextLengthW(w["MinPlayers"]), 30001);
    // Disabled fields take digits too once enabled: kick_text has no limit.
    Click(w["kick_yes"]);
    TypeAtEnd(w["kick_text"], L"0a0000000");
    EXPECT_EQ(WindowText(w["kick_text"]), "6000000000");
}

struct RuleCase {
    const char* click;
    std::vector<const char*> fields;
    bool enabled;
};

TEST(MainWindow, EnablingRulesSwitchTheirFieldsBothWaysAndKeepTheirText) {
    const RuleCase cases[] = {
        {"kick_yes", {"kick_text"}, true},
        {"kick_no", {"kick_text"}, false},
        {"memory_yes", {"Memory"}, true},
        {"memory_no", {"Memory"}, false},
        {"write_max_yes", {"MaxRate"}, true},
        {"write_max_no", {"MaxRate"}, false},
        {"download_no", {"MaxPackets"}, false},
        {"download_yes", {"MaxPackets"}, true},
        {"warmup_no", {"WarmupTime"}, false},
        {"warmup_yes", {"WarmupTime"}, true},
        {"Player_Respawn_No", {"Player_Respawn_Time", "Ghost_Time"}, false},
        {"Player_Respawn_Yes", {"Player_Respawn_Time", "Ghost_Time"}, true},
        {"gamelogcheck", {"GameLogText"}, true},
        {"gamelogcheck", {"GameLogText"}, false},
    };
    MainWindowFixture w;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.click);
        std::map<std::string, int> expected = Snapshot(w);
        std::map<std::string, std::string> texts;
        for (const char* field : c.fields) texts[field] = WindowText(w[field]);
        Click(w[c.click]);
        // Exactly the rule's fields change, and the clicked choice; nothing else.
        for (const char* field : c.fields) expected[field] = c.enabled;
        const std::string name = c.click;
        std::string partner = name;
        for (auto [yes, no] : {std::pair{"_yes", "_no"}, std::pair{"_Yes", "_No"}}) {
            if (name.ends_with(yes)) partner = name.substr(0, name.size() - strlen(yes)) + no;
            else if (name.ends_with(no)) partner = name.substr(0, name.size() - strlen(no)) + yes;
        }
        expected[name] = 2 * (name == "gamelogcheck" ? c.enabled : true);
        if (partner != name) expected[partner] = 0;
        EXPECT_EQ(Snapshot(w), expected);
        for (const char* field : c.fields) EXPECT_EQ(WindowText(w[field]), texts[field]) << field;
    }
    // Text typed while enabled stays while disabled and shows again.
    Click(w["gamelogcheck"]);
    TypeAtEnd(w["GameLogText"], L".bak");
    Click(w["gamelogcheck"]);
    EXPECT_FALSE(IsWindowEnabled(w["GameLogText"]));
    Click(w["gamelogcheck"]);
    EXPECT_EQ(WindowText(w["GameLogText"]), "C:\\HOLOMATCH_LOG.TXT.bak");
}

// A listen server is the host's own game window: only a dedicated server is watched.
TEST(MainWindow, WatchingCanBeChosenForADedicatedServerOnly) {
    MainWindowFixture w;
    HWND watch = w["WatchServer"];
    EXPECT_EQ(WindowText(watch), "Watch the server after ENGAGE!");
    EXPECT_FALSE(IsEffectivelyEnabled(watch));
    EXPECT_FALSE(IsChecked(watch));
    Click(w["Dedicated_button"]);
    EXPECT_TRUE(IsEffectivelyEnabled(watch));
    EXPECT_TRUE(GetWindowLongW(watch, GWL_STYLE) & WS_TABSTOP);
    Click(watch);
    EXPECT_TRUE(ReadServerSettings(w.form()).watchServer);
    Click(w["NonDedicated_Button"]);
    EXPECT_FALSE(IsEffectivelyEnabled(watch));
    EXPECT_TRUE(IsChecked(watch)) << "the choice stays for when Dedicated is chosen again";
    EXPECT_EQ(ReadServerSettings(w.form()).serverKind, ServerKind::NonDedicated);
}

// The daily restart belongs to a watched server: its field is on only while the server is watched.
TEST(MainWindow, TheDailyRestartIsOnOnlyWhileTheServerIsWatched) {
    MainWindowFixture w;
    HWND daily = w["DailyRestart"];
    EXPECT_FALSE(IsEffectivelyEnabled(daily));
    Click(w["Dedicated_button"]);
    EXPECT_FALSE(IsEffectivelyEnabled(daily)) << "not watched yet";
    Click(w["WatchServer"]);
    EXPECT_TRUE(IsEffectivelyEnabled(daily));
    TypeAtEnd(daily, L"04:30");
    EXPECT_EQ(ReadServerSettings(w.form()).dailyRestart, "04:30");
    Click(w["WatchServer"]);
    EXPECT_FALSE(IsEffectivelyEnabled(daily));
    Click(w["WatchServer"]);
    Click(w["NonDedicated_Button"]);
    EXPECT_FALSE(IsEffectivelyEnabled(daily)) << "a listen server is not watched";
}

// Only a dedicated server is announced to the master servers, and only then
// does the host name one.
TEST(MainWindow, AnInternetListingCanBeChosenForADedicatedServerOnly) {
    MainWindowFixture w;
    HWND internet = w["InternetServer"];
    HWND lan = w["LanServer"];
    HWND master = w["MasterServer"];
    EXPECT_EQ(WindowText(internet), "Internet (listed on master servers)");
    EXPECT_EQ(WindowText(lan), "LAN only");
    EXPECT_TRUE(IsChecked(lan));
    for (HWND control : {internet, lan, master}) EXPECT_FALSE(IsEffectivelyEnabled(control));
    Click(w["Dedicated_button"]);
    EXPECT_TRUE(IsEffectivelyEnabled(internet));
    EXPECT_TRUE(IsEffectivelyEnabled(lan));
    EXPECT_FALSE(IsEffectivelyEnabled(master));
    Click(internet);
    EXPECT_FALSE(IsChecked(lan));
    EXPECT_TRUE(IsChecked(w["Dedicated_button"])) << "a group of its own";
    EXPECT_TRUE(IsEffectivelyEnabled(master));
    TypeAtEnd(master, L"master.example.org");
    EXPECT_TRUE(ReadServerSettings(w.form()).internetServer);
    EXPECT_EQ(ReadServerSettings(w.form()).MasterServer, "master.example.org");
    Click(w["NonDedicated_Button"]);
    for (HWND control : {internet, lan, master}) EXPECT_FALSE(IsEffectivelyEnabled(control));
    EXPECT_EQ(WindowText(master), "master.example.org") << "kept for when Dedicated is chosen again";
    Click(w["Dedicated_button"]);
    EXPECT_TRUE(IsEffectivelyEnabled(master));
    Click(lan);
    EXPECT_FALSE(IsEffectivelyEnabled(master));
}

TEST(MainWindow, ChoicesWithoutARuleChangeOnlyTheirOwnPair) {
    const std::pair<const char*, const char*> pairs[] = {
        {"flood_no", "flood_yes"},           {"Pure_No", "Pure_yes"},
        {"Cheats_yes", "Cheats_no"},         {"adapt_respawn_yes", "adapt_respawn_no"},
        {"holo_yes", "holo_no"},             {"friendly_yes", "friendly_no"},
        {"team_auto_join_yes", "team_auto_join_no"}, {"team_balance_yes", "team_balance_no"},
        {"Vote_Yes", "Vote_No"},             {"Dedicated_button", "NonDedicated_Button"},
    };
    MainWindowFixture w;
    for (auto [chosen, other] : pairs) {
        SCOPED_TRACE(chosen);
        std::map<std::string, int> expected = Snapshot(w);
        Click(w[chosen]);
        expected[chosen] = 2;
        expected[other] = 0;
        EXPECT_EQ(Snapshot(w), expected);
        EXPECT_TRUE(IsWindowEnabled(w["weapon_respawn_time"]));
        Click(w[other]);
        expected[chosen] = 0;
        expected[other] = 2;
        EXPECT_EQ(Snapshot(w), expected);
    }
    // The four game types form one group; choosing one clears the others only.
    const char* types[] = {"Game1v1", "GameDM", "GameTeamDM", "GameCTF"};
    for (const char* type : types) {
        std::map<std::string, int> expected = Snapshot(w);
        Click(w[type]);
        for (const char* each : types) expected[each] = each == type ? 2 : 0;
        EXPECT_EQ(Snapshot(w), expected) << type;
    }
}

TEST(MainWindow, TheNeedPasswordChoiceCannotBeChanged) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND yes = w["needpass_yes"];
    HWND no = w["needpass_no"];
    Click(yes);
    SendMessageW(yes, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(yes, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Keyboard: arrows and space through the program's own dialog navigation.
    for (HWND target : {no, yes})
        for (WPARAM key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE}) PressKey(key, target);
    EXPECT_FALSE(IsChecked(yes));
    EXPECT_TRUE(IsChecked(no));
    // No Tab stop of the window lies inside Frame8.
    HWND start = GetNextDlgTabItem(w.form(), nullptr, FALSE);
    HWND at = start;
    int steps = 0;
    do {
        EXPECT_FALSE(IsChild(w["Frame8"], at)) << GetDlgCtrlID(at);
        at = GetNextDlgTabItem(w.form(), at, FALSE);
    } while (at && at != start && ++steps < 200);
    EXPECT_NE(GetFocus(), yes);
    EXPECT_EQ(ReadServerSettings(w.form()).needpass_yes, false);
}

TEST(MainWindow, ReadServerSettingsTakesEveryChangedFieldAsTyped) {
    MainWindowFixture w;
    // Server Type
    SetText(w["Server_Name"], "  My \"Best\" Server ");
    TypeAtEnd(w["Console_Password"], L"rc0n!");
    Click(w["GameCTF"]);
    Click(w["Dedicated_button"]);
    // Settings
    SetText(w["capture"], "");
    TypeAtEnd(w["capture"], L"8");
    SetText(w["GameTime"], "");
    Click(w["warmup_no"]);
    Click(w["friendly_yes"]);
    Click(w["holo_yes"]);
    Click(w["Pure_No"]);
    // Players
    TypeAtEnd(w["MaxPlayers"], L"1");
    Click(w["kick_yes"]);
    TypeAtEnd(w["kick_text"], L"0");
    Click(w["Vote_Yes"]);
    // Advanced
    Click(w["gamelogcheck"]);
    SetText(w["GameLogText"], "D:\\logs\\ef.log");
    Click(w["memory_yes"]);
    SetText(w["Memory"], "64");
    Click(w["write_max_yes"]);
    Click(w["flood_no"]);

    ServerSettings expected;
    expected.Server_Name = "  My \"Best\" Server ";
    expected.Console_Password = "rc0n!";
    expected.gameType = GameType::GameCTF;
    expected.serverKind = ServerKind::Dedicated;
    expected.capture = "8";
    expected.GameTime = "";
    expected.warmup_yes = false;
    expected.friendly_yes = true;
    expected.holo_yes = true;
    expected.Pure_yes = false;
    expected.MaxPlayers = "81";
    expected.kick_yes = true;
    expected.kick_text = "600";
    expected.Vote_Yes = true;
    expected.gamelogcheck = true;
    expected.GameLogText = "D:\\logs\\ef.log";
    expected.memory_yes = true;
    expected.Memory = "64";
    expected.write_max_yes = true;
    expected.flood_yes = false;

    const ServerSettings read = ReadServerSettings(w.form());
    EXPECT_EQ(read, expected);
    std::string fromWindow;
    WriteServerSettingsLines(fromWindow, read);
    for (const char* line : {"seta sv_hostname \"  My \"Best\" Server \"\r\n", "seta rconpassword \"rc0n!\"\r\n",
                             "set g_gametype 4\r\n", "seta timelimit \r\n", "seta g_doWarmup 0\r\n",
                             "seta g_inactivity 600\r\n", "seta g_log  \"D:\\logs\\ef.log\"\r\n",
                             "seta sv_maxRate \"7000\"\r\n", "seta sv_maxclients \"81\"\r\n",
                             "seta sv_floodProtect \"0\"\r\n", "seta g_allowvote \"1\"\r\n"})
        EXPECT_NE(fromWindow.find(line), std::string::npos) << line;

    // A fresh window reads the defaults: the settings lines of the default script.
    MainWindowFixture fresh;
    std::string defaults;
    WriteServerSettingsLines(defaults, ReadServerSettings(fresh.form()));
    const std::string script = ReadAll(VEXLAR_TEST_DATA "/script/fixtures/default_script.cfg");
    EXPECT_EQ(defaults, script.substr(0, script.find("Set m1 ")));
}

struct Placement {
    const char* name;
    const char* reference;  // "" : the window's client area
    int left, top, width, height;  // twips
};

// A sample of controls on the window, on tabs, in frames and in sub-frames.
const Placement kPlacements[] = {
    {"Label26", "", 1800, 0, 5295, 375},
    {"TAB_General", "", 45, 480, 9015, 6240},
    {"Engage", "", 3000, 6840, 3015, 495},
    {"Exitbutton", "", 7080, 6960, 1815, 375},
    {"ServerTitle", "TAB_General", 240, 600, 3015, 855},
    {"GameModsFrame", "TAB_General", 240, 2460, 5535, 1035},
    {"Passwords", "TAB_General", 5880, 600, 2895, 5520},
    {"Frame8", "Passwords", 195, 2985, 2535, 2025},
    {"GamePoints", "TAB_General", 120, 480, 2775, 3015},
    {"Frame3", "Teams", 240, 1080, 2295, 855},
    {"Kick", "TAB_General", 2880, 3840, 3495, 1335},
    {"srv_max_rate", "TAB_General", 5640, 3720, 3255, 2415},
    {"LoadedMaps", "TAB_General", 120, 720, 1695, 3765},
    {"b_add_map", "TAB_General", 2280, 1740, 375, 375},
    {"SelectedMaps", "TAB_General", 3120, 720, 1695, 3765},
    {"i_unknown", "TAB_General", 5040, 540, 3855, 3855},
    {"i_honor", "TAB_General", 5040, 540, 3855, 3855},
    {"MapText2", "TAB_General", 5280, 4740, 3375, 375},
    {"Label97", "TAB_General", 6600, 5400, 2175, 255},
};

int Scaled(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

void ExpectPlacements(const MainWindowFixture& w, int dpi) {
    POINT client{0, 0};
    ClientToScreen(w.form(), &client);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(dpi));
        RECT r;
        if (*p.reference) {
            r = RectFrom(w[p.name], w[p.reference]);
        } else {
            GetWindowRect(w[p.name], &r);
            OffsetRect(&r, -client.x, -client.y);
        }
        EXPECT_EQ(r.left, Scaled(p.left, dpi));
        EXPECT_EQ(r.top, Scaled(p.top, dpi));
        EXPECT_EQ(r.right - r.left, Scaled(p.width, dpi));
        EXPECT_EQ(r.bottom - r.top, Scaled(p.height, dpi));
    }
    RECT area;
    GetClientRect(w.form(), &area);
    EXPECT_EQ(area.right, Scaled(9105, dpi));
    EXPECT_EQ(area.bottom, Scaled(7365, dpi));
}

TEST(MainWindow, ControlsStandAtTheirPixelPositionsAndFollowADpiChange) {
    MainWindowFixture w;
    ASSERT_EQ(GetDpiForWindow(w.form()), 96u);
    ExpectPlacements(w, 96);
    // At 96 DPI the sample falls on whole pixels: 15 twips a pixel.
    RECT engage;
    GetClientRect(w["Engage"], &engage);
    EXPECT_EQ(engage.right, 201);
    EXPECT_EQ(engage.bottom, 33);

    for (int dpi : {144, 120, 96}) {
        RECT suggested{40, 30, 40 + Scaled(9105, dpi), 30 + Scaled(7365, dpi)};
        SendMessageW(w.form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        ExpectPlacements(w, dpi);
        // Fonts follow: ENGAGE!'s bold Arial 9.75 pt is 13 pixels high at 96 DPI.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(w["Engage"], WM_GETFONT, 0, 0));
        LOGFONTW logFont{};
        GetObjectW(font, sizeof(logFont), &logFont);
        EXPECT_EQ(-logFont.lfHeight, (975 * dpi + 3600) / 7200) << dpi;
        EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    }
}

// At one DPI, the texts of the labels, options and check box inside frames that do not fit their boxes.
struct Clipped {
    int dpi;
    std::vector<std::string> texts;
};

BOOL CALLBACK FindClippedText(HWND control, LPARAM param) {
    auto& found = *reinterpret_cast<Clipped*>(param);
    wchar_t className[32] = {}, parentClass[32] = {};
    GetClassNameW(control, className, 32);
    GetClassNameW(GetParent(control), parentClass, 32);
    const bool isLabel = lstrcmpiW(className, L"Static") == 0;
    const bool isButton = lstrcmpiW(className, L"Button") == 0;
    if ((!isLabel && !isButton) || lstrcmpW(parentClass, L"VexlarFrame") != 0) return TRUE;
    const std::string text = WindowText(control);
    if (text.empty()) return TRUE;

    RECT box;
    GetClientRect(control, &box);
    // A control that shows no text of its own: a label of no size that names
    // the field after it, or a check box that draws only its box.
    const int index = GetDlgCtrlID(control) - MainWindowControlId(MainWindowLayout().front().name);
    const bool boxOnly = index >= 0 && index < static_cast<int>(MainWindowLayout().size()) &&
                         MainWindowLayout()[static_cast<std::size_t>(index)].boxOnly;
    if (box.right == 0 || box.bottom == 0 || boxOnly) return TRUE;
    // An option or check box draws its round or square mark before the text.
    const int room = box.right - (isButton ? MulDiv(20, found.dpi, 96) : 0);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(GetWindowTextW(control, wide.data(), static_cast<int>(wide.size()))));
    RECT needed{0, 0, room, 0};
    DrawTextW(dc, wide.c_str(), -1, &needed,
              DT_CALCRECT | DT_NOPREFIX | (isButton ? DT_SINGLELINE : DT_WORDBREAK));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (needed.right > room || needed.bottom > box.bottom) found.texts.push_back(text);
    return TRUE;
}

TEST(MainWindow, EveryTextInTheFramesShowsWholeAtEachDpi) {
    MainWindowFixture w;
    // Every page, not only the one shown first.
    for (const TabCaption& tab : MainWindowTabs()) ASSERT_NE(w[tab.page], nullptr);
    for (int dpi : {96, 120, 144, 192}) {
        RECT suggested{0, 0, Scaled(9105, dpi), Scaled(7365, dpi)};
        SendMessageW(w.form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Clipped clipped{dpi, {}};
        EnumChildWindows(w.form(), FindClippedText, reinterpret_cast<LPARAM>(&clipped));
        EXPECT_EQ(clipped.texts, std::vector<std::string>{}) << dpi << " DPI";
    }
}

TEST(MainWindow, LinkLabelsShowTheirAddressesAndAnEmptyOneDoesNothing) {
    MessageBoxCatcher boxes;
    MainWindowFixture w;
    EXPECT_EQ(WindowText(w["Label96"]), kWebAddress);
    EXPECT_EQ(WindowText(w["Label97"]), kMailAddress);
    // A link shows only when the build set its address.
    EXPECT_EQ((GetWindowLongW(w["Label96"], GWL_STYLE) & WS_VISIBLE) != 0, kWebAddress[0] != '\0');
    EXPECT_EQ((GetWindowLongW(w["Label97"], GWL_STYLE) & WS_VISIBLE) != 0, kMailAddress[0] != '\0');
    for (const char* link : {"Label96", "Label97"}) {
        HWND label = w[link];
        EXPECT_TRUE(GetWindowLongW(label, GWL_STYLE) & SS_NOTIFY) << link;
        // A click as the label reports it; with no address set nothing happens.
        SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED),
                     reinterpret_cast<LPARAM>(label));
    }
    EXPECT_TRUE(IsWindow(w.form()));
    EXPECT_TRUE(boxes.Take().empty());
}

TEST(MainWindow, TheAboutTabNamesTheProgramAndTheVersionOfItsResource) {
    MainWindowFixture w;
    EXPECT_EQ(WindowText(w["AboutVersion"]), "Vexlar " VEXLAR_VERSION);
}

TEST(MainWindow, ExitClosesTheWindow) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    Click(w["Exitbutton"]);
    EXPECT_FALSE(IsWindow(w.form()));
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(MainWindow, ClosingByTheCloseBoxEndsTheProgramWithoutAQuestion) {
    MessageBoxCatcher boxes;
    MainWindowFixture w;
    ShowMainWindow(w.form());
    SendMessageW(w.form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(w.form()));
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(boxes.Take().empty());
}

}  // namespace

namespace fs = std::filesystem;

namespace {

// The main window's control with this ID, if it was made (without making its page).
HWND MadeControl(HWND form, const char* name) {
    struct Search {
        int id;
        HWND found = nullptr;
    } search{MainWindowControlId(name)};
    EnumChildWindows(
        form,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(child) == s->id) s->found = child;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Sends a key pressed with Ctrl (and Shift) held, as the keyboard would.
void PressWithControl(WPARAM key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PressKey(key);
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

}  // namespace

TEST(MainWindow, APageNeverOpenedStillGivesItsDefaults) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    TypeAtEnd(w["Server_Name"], L" II");
    // Only the first page was ever shown: the others have no controls yet.
    for (const char* name : {"GameMax", "MaxPlayers", "GameLogText", "LoadedMaps", "Label96"})
        EXPECT_EQ(MadeControl(w.form(), name), nullptr) << name;
    ServerSettings expected;
    expected.Server_Name = "Vexlar Server II";
    EXPECT_EQ(ReadServerSettings(w.form()), expected);
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 2);
}

TEST(MainWindow, EveryFieldAndChoiceReachesItsOwnSetting) {
    // Every field a value of its own and every choice the other way, as a
    // user would type and click them: compared as one whole record, so that
    // two settings wired to each other's fields cannot pass.
    struct FieldValue {
        const char* field;
        const wchar_t* typed;
        std::string ServerSettings::*member;
    };
    const FieldValue fields[] = {
        {"Server_Name", L"n1", &ServerSettings::Server_Name},
        {"Server_Quote_Text", L"q2", &ServerSettings::Server_Quote_Text},
        {"Console_Password", L"c3", &ServerSettings::Console_Password},
        {"Private_Password", L"p4", &ServerSettings::Private_Password},
        {"Private_Slots", L"36", &ServerSettings::Private_Slots},
        {"Server_Password", L"s37", &ServerSettings::Server_Password},
        {"MaxPlayers", L"15", &ServerSettings::MaxPlayers},
        {"MinPlayers", L"16", &ServerSettings::MinPlayers},
        {"GameMax", L"17", &ServerSettings::GameMax},
        {"GameTime", L"18", &ServerSettings::GameTime},
        {"capture", L"19", &ServerSettings::capture},
        {"Quad_Text", L"20", &ServerSettings::Quad_Text},
        {"Knockback_Text", L"21", &ServerSettings::Knockback_Text},
        {"Player_Respawn_Time", L"22", &ServerSettings::Player_Respawn_Time},
        {"Ghost_Time", L"23", &ServerSettings::Ghost_Time},
        {"WarmupTime", L"24", &ServerSettings::WarmupTime},
        {"kick_text", L"25", &ServerSettings::kick_text},
        {"GameLogText", L"l26", &ServerSettings::GameLogText},
        {"inter_time", L"27", &ServerSettings::inter_time},
        {"game_gravity", L"28", &ServerSettings::game_gravity},
        {"weapon_respawn_time", L"29", &ServerSettings::weapon_respawn_time},
        {"MaxPackets", L"30", &ServerSettings::MaxPackets},
        {"Max_Ping", L"31", &ServerSettings::Max_Ping},
        {"Min_Ping", L"32", &ServerSettings::Min_Ping},
        {"MaxRate", L"33", &ServerSettings::MaxRate},
        {"Memory", L"m34", &ServerSettings::Memory},
        {"gamespeed", L"35", &ServerSettings::gamespeed},
        {"MasterServer", L"m38", &ServerSettings::MasterServer},
    };
    struct Flip {
        const char* click;
        bool ServerSettings::*member;
        bool value;
    };
    const Flip flips[] = {
        {"Player_Respawn_No", &ServerSettings::Player_Respawn_Yes, false},
        {"warmup_no", &ServerSettings::warmup_yes, false},
        {"kick_yes", &ServerSettings::kick_yes, true},
        {"friendly_yes", &ServerSettings::friendly_yes, true},
        {"team_auto_join_yes", &ServerSettings::team_auto_join_yes, true},
        {"team_balance_yes", &ServerSettings::team_balance_yes, true},
        {"Vote_Yes", &ServerSettings::Vote_Yes, true},
        {"gamelogcheck", &ServerSettings::gamelogcheck, true},
        {"holo_yes", &ServerSettings::holo_yes, true},
        {"adapt_respawn_yes", &ServerSettings::adapt_respawn_yes, true},
        {"download_no", &ServerSettings::download_yes, false},
        {"write_max_yes", &ServerSettings::write_max_yes, true},
        {"memory_yes", &ServerSettings::memory_yes, true},
        {"Cheats_yes", &ServerSettings::Cheats_yes, true},
        {"Pure_No", &ServerSettings::Pure_yes, false},
        {"flood_no", &ServerSettings::flood_yes, false},
        {"InternetServer", &ServerSettings::internetServer, true},
    };
    MainWindowFixture w;
    ServerSettings expected;
    // Dedicated first: the listing and its master server are on with it only.
    Click(w["Dedicated_button"]);
    expected.serverKind = ServerKind::Dedicated;
    // Switches that turn fields on come first and those that turn fields off
    // last, so that every field takes typing.
    const auto turnsOff = [](const Flip& flip) { return !flip.value && std::string(flip.click) != "Pure_No" &&
                                                        std::string(flip.click) != "flood_no"; };
    for (const Flip& flip : flips) {
        if (turnsOff(flip)) continue;
        Click(w[flip.click]);
        expected.*flip.member = flip.value;
    }
    for (const FieldValue& field : fields) {
        SetText(w[field.field], "");
        TypeAtEnd(w[field.field], field.typed);
        expected.*field.member = Narrow(field.typed);
    }
    for (const Flip& flip : flips) {
        if (!turnsOff(flip)) continue;
        Click(w[flip.click]);
        expected.*flip.member = flip.value;
    }
    expected.needpass_yes = true;  // follows the Server Password typed
    Click(w["Game1v1"]);
    expected.gameType = GameType::Game1v1;
    EXPECT_EQ(ReadServerSettings(w.form()), expected);
}

TEST(MainWindow, SwitchedFieldsFollowTheirChoiceOnPagesMadeLater) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    // The Advanced page is made only now; its fields show the choices made so far.
    HWND tabs = w["TAB_General"];
    for (int i = 0; i < 3; ++i) PressWithControl(VK_NEXT);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 3);
    EXPECT_FALSE(IsEffectivelyEnabled(w["GameLogText"]));
    EXPECT_TRUE(IsEffectivelyEnabled(w["MaxPackets"]));
    Click(w["gamelogcheck"]);
    Click(w["download_no"]);
    EXPECT_TRUE(IsEffectivelyEnabled(w["GameLogText"]));
    EXPECT_FALSE(IsEffectivelyEnabled(w["MaxPackets"]));
}

TEST(MainWindow, ControlTabAndControlPageKeysTurnThePagesFromAnywhere) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND tabs = w["TAB_General"];
    SetFocus(w["Server_Name"]);
    const struct {
        WPARAM key;
        bool shift;
        int page;
    } steps[] = {{VK_TAB, false, 1}, {VK_NEXT, false, 2}, {VK_PRIOR, false, 1}, {VK_TAB, true, 0},
                 {VK_TAB, true, 6},  {VK_NEXT, false, 0}};
    for (const auto& step : steps) {
        PressWithControl(step.key, step.shift);
        EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), step.page);
        const char* page = MainWindowTabs()[static_cast<std::size_t>(step.page)].page.data();
        EXPECT_TRUE(IsWindowVisible(w[page])) << page;
        HWND focus = GetFocus();
        EXPECT_TRUE(focus && IsWindowVisible(focus)) << "the focus stays on something the user sees";
    }
}

TEST(MainWindow, TextTheCodePageCannotHoldStopsEngageBeforeAnythingIsWritten) {
    TempFolder game;
    fs::create_directory(game.path() / "BaseEF");
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    WriteAll(record, game.text() + "\\\r\n");
    {
        MessageBoxCatcher boxes;
        MainWindowFixture w;
        ShowMainWindow(w.form());
        TypeAtEnd(w["Console_Password"], L"пароль");
        TypeAtEnd(w["Server_Name"], L" \u0141\u00e9");  // Ł lacks in 1252, é does not
        Click(w["Engage"]);
        const std::vector<std::string> texts = boxes.Take();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("Console Password:  п а р о л ь"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("Server Title:  Ł\n"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("Nothing was written and the server was not started."), std::string::npos);
        EXPECT_TRUE(IsWindow(w.form())) << "the window stays open";
        EXPECT_FALSE(fs::exists(game.path() / "BaseEF" / "vexlar.cfg"));
        EXPECT_EQ(WindowText(w["Console_Password"]), "пароль") << "the text stays as typed";
    }
    fs::remove(record);
}

namespace {

// The control's own picture of itself, as it paints it now: `message`
// (WM_PRINTCLIENT or WM_PAINT) with a bitmap filled with `background` as the DC.
std::vector<COLORREF> Picture(HWND control, UINT message = WM_PRINTCLIENT, LPARAM flags = PRF_CLIENT | PRF_ERASEBKGND,
                              COLORREF background = RGB(255, 255, 255)) {
    RECT area;
    GetClientRect(control, &area);
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH fill = CreateSolidBrush(background);
    FillRect(memory, &area, fill);
    DeleteObject(fill);
    SendMessageW(control, message, reinterpret_cast<WPARAM>(memory), flags);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < area.bottom; ++y)
        for (int x = 0; x < area.right; ++x) pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return pixels;
}

}  // namespace

// The row of tabs, painted as the system asks it to (WM_PAINT), draws the
// tabs and the edge around the page shown exactly as it draws itself whole,
// and leaves alone the middle that the page covers.
TEST(MainWindow, TheRowOfTabsPaintsOnlyAroundThePageShown) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND tabs = w["TAB_General"];
    RECT area;
    GetClientRect(tabs, &area);
    constexpr COLORREF kUntouched = RGB(1, 2, 3);
    // Pages reach into the row of tabs by different amounts.
    for (int tab : {0, 4, 6}) {
        const char* pageName = MainWindowTabs()[static_cast<std::size_t>(tab)].page.data();
        SCOPED_TRACE(pageName);
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(w.form(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
        const RECT page = RectFrom(w[pageName], tabs);

        const std::vector<COLORREF> whole = Picture(tabs, WM_PRINTCLIENT, PRF_CLIENT, kUntouched);
        const std::vector<COLORREF> painted = Picture(tabs, WM_PAINT, 0, kUntouched);
        int covered = 0, around = 0, differing = 0, paintedUnder = 0;
        for (int y = 0; y < area.bottom; ++y) {
            for (int x = 0; x < area.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(area.right) +
                                      static_cast<std::size_t>(x);
                if (PtInRect(&page, POINT{x, y})) {
                    ++covered;
                    if (painted[i] != kUntouched) ++paintedUnder;
                } else {
                    ++around;
                    if (painted[i] != whole[i]) ++differing;
                }
            }
        }
        EXPECT_GT(around, 0);
        EXPECT_GT(covered, around) << "the page covers most of the tab control";
        EXPECT_EQ(differing, 0) << "of " << around << " pixels around the page";
        EXPECT_EQ(paintedUnder, 0) << "of " << covered << " pixels under the page";
    }
}

TEST(MainWindow, TheLogCheckBoxIsNamedByItsCaptionAndShowsItsFocus) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND box = w["gamelogcheck"];
    // Assistive technology names a check box by its text; the caption itself
    // stands in the red label beside it, so the box draws no text of its own.
    EXPECT_EQ(WindowText(box), "Create a Server Log File?");
    SendMessageW(w.form(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(w["Engage"]);
    const std::vector<COLORREF> unfocused = Picture(box);
    SetFocus(box);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_NE(Picture(box), unfocused) << "the focus shows around the box";
    Click(box);
    EXPECT_TRUE(IsChecked(box));
    EXPECT_TRUE(IsEffectivelyEnabled(w["GameLogText"]));
}

namespace {

struct PasswordCase {
    const char* console;
    const char* privatePassword;
    const char* slots;
    const char* server;
    // Lines of the default script and what replaces each; or the refusal.
    std::vector<std::pair<std::string, std::string>> lines;
    const char* refusal = nullptr;
};

}  // namespace

TEST(MainWindow, PasswordsReachTheirScriptLinesOrAreRefusedBeforeAnythingIsWritten) {
    const PasswordCase cases[] = {
        {"", "", "0", "", {}},
        {"rc0n", "", "0", "", {{"seta rconpassword \"\"", "seta rconpassword \"rc0n\""}}},
        {"", "pp", "2", "",
         {{"seta sv_privatePassword \"\"", "seta sv_privatePassword \"pp\""},
          {"seta sv_privateClients \"0\"", "seta sv_privateClients \"2\""}}},
        {"", "", "0", "join",
         {{"seta g_password \"\"", "seta g_password \"join\""}, {"seta g_needpass \"0\"", "seta g_needpass \"1\""}}},
        {"rc", "pp", "7", "pp",
         {{"seta rconpassword \"\"", "seta rconpassword \"rc\""},
          {"seta sv_privatePassword \"\"", "seta sv_privatePassword \"pp\""},
          {"seta sv_privateClients \"0\"", "seta sv_privateClients \"7\""},
          {"seta g_password \"\"", "seta g_password \"pp\""},
          {"seta g_needpass \"0\"", "seta g_needpass \"1\""}}},
        {"", "pp", "0", "", {}, "The Private Client Password keeps no slot: Private Slots is 0."},
        {"rc", "pp", "8", "jj", {}, "Private Slots (8) must be fewer than Maximum Players (8)"},
        {"", "", "2", "", {}, "Private Slots keeps 2 slots for the Private Client Password, but no password is typed"},
        // One password reaches the game: a private one that is not the join password is turned away.
        {"rc", "pp", "2", "jj", {}, "leave the private slots unusable"},
    };
    TempFolder game;
    fs::create_directory(game.path() / "BaseEF");
    const fs::path script = game.path() / "BaseEF" / "vexlar.cfg";
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    WriteAll(record, game.text() + "\\\r\n");
    struct RemovedAtEnd {
        fs::path path;
        ~RemovedAtEnd() {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } recordGoes{record};
    std::string defaultLines = ReadAll(VEXLAR_TEST_DATA "/script/fixtures/default_script.cfg");
    defaultLines.resize(defaultLines.find("Set m1 "));
    {
        MessageBoxCatcher boxes;
        MainWindowFixture w;
        ShowMainWindow(w.form());
        // An empty rotation: ENGAGE! writes the settings lines, says so and stays.
        SelectListEntry(w["SelectedMaps"], 0);
        Click(w["b_del_map"]);
        for (const PasswordCase& c : cases) {
            SCOPED_TRACE(std::string(c.console) + " / " + c.privatePassword + " / " + c.slots + " / " + c.server);
            SetText(w["Console_Password"], c.console);
            SetText(w["Private_Password"], c.privatePassword);
            SetText(w["Private_Slots"], c.slots);
            SetText(w["Server_Password"], c.server);
            fs::remove(script);
            Click(w["Engage"]);
            const std::vector<std::string> texts = boxes.Take();
            ASSERT_EQ(texts.size(), 1u);
            ASSERT_TRUE(IsWindow(w.form()));
            if (c.refusal) {
                EXPECT_NE(texts[0].find(c.refusal), std::string::npos) << texts[0];
                EXPECT_FALSE(fs::exists(script)) << "nothing is written";
                continue;
            }
            EXPECT_EQ(texts[0], "ERROR:  No Maps Selected!");
            std::string expected = defaultLines;
            for (const auto& [line, replacement] : c.lines)
                expected.replace(expected.find(line + "\r\n"), line.size(), replacement);
            EXPECT_EQ(ReadAll(script), expected);
        }
        // The three password fields keep their secret on the screen.
        for (const char* name : {"Console_Password", "Private_Password", "Server_Password"})
            EXPECT_NE(SendMessageW(w[name], EM_GETPASSWORDCHAR, 0, 0), 0) << name;
    }
}

TEST(MainWindow, ThePasswordQuestionFollowsTheServerPasswordAndStaysLocked) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND yes = w["needpass_yes"];
    HWND no = w["needpass_no"];
    TypeAtEnd(w["Server_Password"], L"ab");
    EXPECT_TRUE(IsChecked(yes));
    EXPECT_FALSE(IsChecked(no));
    EXPECT_TRUE(ReadServerSettings(w.form()).needpass_yes);
    // Still the user's to answer only through the password: a click changes nothing.
    Click(no);
    EXPECT_TRUE(IsChecked(yes));
    EXPECT_FALSE(IsEffectivelyEnabled(no));
    SetText(w["Server_Password"], "");
    EXPECT_FALSE(IsChecked(yes));
    EXPECT_TRUE(IsChecked(no));
    EXPECT_FALSE(ReadServerSettings(w.form()).needpass_yes);
}

namespace {

// What the game's Create Server menu offers, written out by hand, by the
// boxes' order: Assimilation, Specialties, Disintegration, Elimination, Action Hero.
constexpr const char* kModBoxes[] = {"pModAssimilation", "pModSpecialties", "pModDisintegration", "pModElimination",
                                     "pModActionHero"};
constexpr const char kModLetters[] = "ASDEH";

std::string Letters(const MainWindowFixture& w, bool (*property)(HWND)) {
    std::string letters;
    for (std::size_t i = 0; i < 5; ++i)
        if (property(w[kModBoxes[i]])) letters += kModLetters[i];
    return letters;
}

bool Enabled(HWND control) { return IsEffectivelyEnabled(control); }
bool Checked(HWND control) { return IsChecked(control); }

}  // namespace

// Each game type x each modification x each one that may exclude it, through
// the window: a box is on only while the game type allows it and no checked
// box excludes it, as the game's menu greys them.
TEST(MainWindow, GameModificationsFollowTheGamesMenuRules) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    const struct {
        const char* gameType;
        const char* offered;
        // For each box checked alone (in the order of kModBoxes, offered ones only): the boxes then on.
        std::map<char, const char*> with;
    } cases[] = {
        {"Game1v1", "SDEH", {{'S', "SE"}, {'D', "DE"}, {'E', "SDE"}, {'H', "H"}}},
        {"GameDM", "SDEH", {{'S', "SE"}, {'D', "DE"}, {'E', "SDE"}, {'H', "H"}}},
        {"GameTeamDM", "ASDE", {{'A', "A"}, {'S', "SE"}, {'D', "DE"}, {'E', "SDE"}}},
        {"GameCTF", "SD", {{'S', "S"}, {'D', "D"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        Click(w[c.gameType]);
        EXPECT_EQ(Letters(w, Checked), "");
        EXPECT_EQ(Letters(w, Enabled), c.offered);
        for (const auto& [letter, on] : c.with) {
            HWND box = w[kModBoxes[std::string_view(kModLetters).find(letter)]];
            Click(box);
            EXPECT_EQ(Letters(w, Checked), std::string(1, letter));
            EXPECT_EQ(Letters(w, Enabled), on) << letter;
            Click(box);
        }
    }
    // Elimination with Disintegration, then Specialties is greyed; the two times follow their modifications.
    Click(w["GameTeamDM"]);
    EXPECT_FALSE(IsEffectivelyEnabled(w["ClassChangeTime"]));
    EXPECT_FALSE(IsEffectivelyEnabled(w["LateJoinTime"]));
    Click(w["pModElimination"]);
    EXPECT_TRUE(IsEffectivelyEnabled(w["LateJoinTime"]));
    Click(w["pModSpecialties"]);
    EXPECT_TRUE(IsEffectivelyEnabled(w["ClassChangeTime"]));
    EXPECT_EQ(Letters(w, Enabled), "SE");
    // A game type that does not allow a checked one unchecks it: Elimination goes in Capture The Flag.
    Click(w["GameCTF"]);
    EXPECT_EQ(Letters(w, Checked), "S");
    EXPECT_FALSE(IsEffectivelyEnabled(w["LateJoinTime"]));
    EXPECT_EQ(Letters(w, Enabled), "S");
    const std::string script = ScriptOfWindow(w);
    EXPECT_NE(script.find("set g_gametype 4\r\nset g_pModSpecialties 1\r\nseta g_classChangeDebounceTime \"180\"\r\n"),
              std::string::npos) << script;
    EXPECT_EQ(script.find("g_pModElimination"), std::string::npos);
    // Assimilation in Team Death Match, then Death Match unchecks it.
    Click(w["pModSpecialties"]);
    Click(w["GameTeamDM"]);
    Click(w["pModAssimilation"]);
    EXPECT_EQ(Letters(w, Enabled), "A");
    EXPECT_TRUE(IsEffectivelyEnabled(w["LateJoinTime"]));
    Click(w["GameDM"]);
    EXPECT_EQ(Letters(w, Checked), "");
    EXPECT_EQ(ScriptOfWindow(w), DefaultScript());
}

// The keyboard reaches the boxes as any other check box: the space bar checks the focused one.
TEST(MainWindow, AModificationBoxTakesTheSpaceBar) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    HWND box = w["pModDisintegration"];
    SetFocus(box);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(WindowText(box), "Disintegration");
    PressKey(VK_SPACE, box);
    EXPECT_TRUE(IsChecked(box));
    EXPECT_FALSE(IsEffectivelyEnabled(w["pModSpecialties"]));
}

// Damage Multiplier, written only when not 1; a team's race, "Any" or a race.
TEST(MainWindow, DamageMultiplierAndTeamRacesReachTheScript) {
    MainWindowFixture w;
    ShowMainWindow(w.form());
    SetText(w["DamageMultiplier"], "1");
    EXPECT_EQ(ScriptOfWindow(w), DefaultScript());
    SetText(w["DamageMultiplier"], "3");
    EXPECT_NE(ScriptOfWindow(w).find("seta g_knockback \"500\"\r\nseta g_dmgmult \"3\"\r\n"), std::string::npos);
    SetText(w["DamageMultiplier"], "1");
    HWND tabs = w["TAB_General"];
    SendMessageW(tabs, TCM_SETCURSEL, 2, 0);  // Players, where the race lists are
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(w.form(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    HWND red = w["RedTeamRace"];
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(WindowText(red), "Any");
    EXPECT_EQ(ScriptOfWindow(w), DefaultScript());
    // Without a game folder the list offers Any alone; an opened setup's race joins it.
    EXPECT_EQ(SendMessageW(red, CB_GETCOUNT, 0, 0), 1);
}

