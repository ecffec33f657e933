// The Bots tab through the real window: the roster of a game folder's bots,
// the line-up and each entry's settings, the addbot lines that ENGAGE! writes
// and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "ui/rotation_lists_win32.h"
#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "ui/main_window.h"
#include "support/game_folder_maker.h"
#include "support/main_window_fixture.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The client width: what the list shows without scrolling.
int ListWidth(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    return client.right;
}

// The horizontal extent the list was given, 0 when none; compared with ListWidth to tell whether
// sideways scrolling is offered.
int ScrollWidth(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0)); }

// A game folder with the demo's bots and a pak of its own, recorded in path.ini.
class BotsTab : public ::testing::Test {
protected:
    // pak0 holds the demo bots; pak1 adds a bot without an icon and with a long shown name, an
    // entry whose name has a space, which the roster leaves out, and a map with its arena. The
    // record written last points the program at the game folder, with a trailing backslash and
    // CRLF.
    BotsTab() {
        game.Archive("pak0.pk3", DemoBotPackFiles());
        game.Archive("pak1.pk3", {{"scripts/more.bot",
                                   "{ name Iconless funname \"A Bot Whose Shown Name Is Longer Than Its List\" }\n"
                                   "{ name \"Bad Name\" }\n"},
                                  {"maps/tender.bsp", "t"},
                                  {"scripts/tender.arena", "{ map tender longname \"Aggressive Tender Loving Care\" }"}});
        // Copies the program file given by VEXLAR_STAND_IN_GAME into the game folder under the
        // name ENGAGE! starts.
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game.root.path() / "stvoyHM.exe");
        WriteAll(record, game.root.text() + "\\\r\n");
    }
    // path.ini lies in the shared program folder, so it goes with each test; BotsTabWithoutBots
    // expects none at first.
    ~BotsTab() override {
        fs::remove(record);
        // The stand-in may still hold its file for a moment.
        RemoveWhenFree(game.root.path() / "stvoyHM.exe");
    }

    // Add takes the roster entry selected here, and the new line-up entry is selected at once,
    // which later clicks on settings rely on.
    void Add(int rosterEntry) {
        SelectListEntry(w["LoadedBots"], rosterEntry);
        Click(w["b_add_bot"]);
    }

    // ENGAGE!, and the script it wrote ("" when none).
    std::string Engage() { return w.EngageAndReadScript(game.root.path() / "report.txt", game.baseEf / "vexlar.cfg"); }

    // Members are made in order, so the game folder and path.ini exist before the window scans
    // them, and the catcher runs before the window can raise a box.
    BaseEfMaker game;
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    MessageBoxCatcher boxes;
    // The Bots page, and with it the scan of the game folder, is made on first use, after path.ini.
    MainWindowFixture w;
};

TEST_F(BotsTab, OffersTheRosterSortedByShownNameWithPicturesAndANote) {
    // Sorted by shown name with the bot's name in brackets; the space-named entry is absent.
    EXPECT_EQ(ListLabels(w["LoadedBots"]),
              (std::vector<std::string>{"A Bot Whose Shown Name Is Longer Than Its List (Iconless)", "Cmdr. Tal (Tal)",
                                        "Ensign Rook (Rook)", "Lt. Vesh (Vesh)"}));
    EXPECT_TRUE(ListLabels(w["SelectedBots"]).empty());
    const std::string note = WindowText(w["BotNote"]);
    // Four bots: the three from pak0 and Iconless from pak1.
    EXPECT_NE(note.find("Found 4 bots in 2 PK3 files of the BaseEF folder."), std::string::npos) << note;
    EXPECT_NE(note.find("cannot carry were left out, in: pak1.pk3."), std::string::npos) << note;

    // The drawn icons show the face at their centre; a bot without one, the plain placeholder.
    const COLORREF face = RGB(225, 180, 150);
    // Indexes are positions in the sorted roster: 0 the long-named bot, 1 Tal, 3 Vesh.
    const struct {
        int entry;
        COLORREF colour;
        const char* name;
        const char* source;
    } cases[] = {{1, face, "Cmdr. Tal", "pak0.pk3"}, {0, RGB(48, 48, 48), "A Bot Whose Shown Name Is Longer Than Its List", "pak1.pk3"},
                 {3, face, "Lt. Vesh", "pak0.pk3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectListEntry(w["LoadedBots"], c.entry);
        // Iconless shows the placeholder colour; the others their face colour.
        EXPECT_EQ(CentreColour(w["i_bot"]), c.colour);
        EXPECT_EQ(WindowText(w["BotText"]), c.name);
        EXPECT_EQ(WindowText(w["BotText2"]), c.source);
    }

    // The long names can be scrolled to, in the Map List too.
    EXPECT_GT(ScrollWidth(w["LoadedBots"]), ListWidth(w["LoadedBots"]));
    EXPECT_GT(ScrollWidth(w["LoadedMaps"]), ListWidth(w["LoadedMaps"]));
    // No box appeared while loading or selecting.
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(BotsTab, TheLineUpAndItsSettingsBecomeAddbotLines) {
    // With no roster entry selected, Add only shows a box, and the settings stay disabled.
    Click(w["b_add_bot"]);
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{"No Bot Selected!"});
    for (const char* field : {"bot_skill_1", "bot_team_red", "BotShownName", "BotJoinSeconds"})
        EXPECT_FALSE(IsEffectivelyEnabled(w[field])) << field << ": no line-up entry is selected";

    // Index 3 is Vesh in the sorted roster.
    Add(3);  // Vesh, selected in the line-up at once
    Click(w["bot_skill_4"]);
    TypeAtEnd(w["BotShownName"], L"Bubba");
    SetText(w["BotJoinSeconds"], "");
    // The x is dropped as it is typed, leaving 15.
    TypeAtEnd(w["BotJoinSeconds"], L"1x5");  // digits only
    EXPECT_EQ(WindowText(w["BotJoinSeconds"]), "15");
    EXPECT_FALSE(IsEffectivelyEnabled(w["bot_team_red"])) << "no teams in Death Match";
    Click(w["GameTeamDM"]);
    EXPECT_TRUE(IsEffectivelyEnabled(w["bot_team_red"]));
    Click(w["bot_team_red"]);
    Add(1);  // Tal
    Click(w["bot_team_blue"]);
    Add(2);  // Rook, then removed again
    // Removes the selected line-up entry, Rook, which Add had just selected.
    Click(w["b_del_bot"]);
    // Vesh appears under the shown name typed for it, Tal under the roster's shown name.
    EXPECT_EQ(ListLabels(w["SelectedBots"]), (std::vector<std::string>{"Bubba", "Cmdr. Tal"}));
    EXPECT_GT(ScrollWidth(w["SelectedBots"]), 0);
    EXPECT_LE(ScrollWidth(w["SelectedBots"]), ListWidth(w["SelectedBots"])) << "short names need no scrolling";
    EXPECT_FALSE(IsEffectivelyEnabled(w["BotShownName"])) << "nothing is selected after a removal";

    // Selecting an entry again shows its settings.
    SelectListEntry(w["SelectedBots"], 0);
    EXPECT_TRUE(IsChecked(w["bot_skill_4"]));
    EXPECT_TRUE(IsChecked(w["bot_team_red"]));
    EXPECT_EQ(WindowText(w["BotShownName"]), "Bubba");
    EXPECT_EQ(WindowText(w["BotJoinSeconds"]), "15");

    // Each line-up entry becomes one addbot line after vstr m1: name, skill, team, an empty field,
    // join delay in milliseconds (15 seconds give 15000) and shown name. Tal kept skill 2, the
    // value it had without any skill click.
    std::string script = Engage();
    const std::string teams = "vstr m1\r\naddbot \"Vesh\" 4 \"red\" \"\" 15000 \"Bubba\"\r\n"
                              "addbot \"Tal\" 2 \"blue\" \"\" 0 \"\"\r\n";
    ASSERT_GE(script.size(), teams.size());
    EXPECT_EQ(script.substr(script.size() - teams.size()), teams);
    EXPECT_TRUE(boxes.Take().empty());
}

// Each skill and team option, chosen for its own line-up entry after every
// other option of its frame, becomes what its addbot line says.
TEST_F(BotsTab, EachSkillAndTeamOptionBecomesItsAddbotValue) {
    // Every other option is clicked first and the wanted one last, so each line proves the last
    // click wins over earlier ones and the default.
    const struct {
        const char* skill;
        const char* team;
        const char* line;
    } entries[] = {
        {"bot_skill_1", "bot_team_auto", "addbot \"Tal\" 1 \"\" \"\" 0 \"\"\r\n"},
        {"bot_skill_2", "bot_team_red", "addbot \"Tal\" 2 \"red\" \"\" 0 \"\"\r\n"},
        {"bot_skill_3", "bot_team_blue", "addbot \"Tal\" 3 \"blue\" \"\" 0 \"\"\r\n"},
        {"bot_skill_4", "bot_team_auto", "addbot \"Tal\" 4 \"\" \"\" 0 \"\"\r\n"},
        {"bot_skill_5", "bot_team_red", "addbot \"Tal\" 5 \"red\" \"\" 0 \"\"\r\n"},
    };
    const char* const skills[] = {"bot_skill_1", "bot_skill_2", "bot_skill_3", "bot_skill_4", "bot_skill_5"};
    const char* const teams[] = {"bot_team_auto", "bot_team_red", "bot_team_blue"};
    // A team game, so team options are enabled and the team is written.
    Click(w["GameTeamDM"]);
    std::string lines = "vstr m1\r\n";
    for (const auto& entry : entries) {
        Add(1);  // Tal, selected in the line-up at once
        for (const char* skill : skills)
            if (std::string(skill) != entry.skill) Click(w[skill]);
        Click(w[entry.skill]);
        for (const char* team : teams)
            if (std::string(team) != entry.team) Click(w[team]);
        Click(w[entry.team]);
        lines += entry.line;
    }
    const std::string script = Engage();
    ASSERT_GE(script.size(), lines.size());
    EXPECT_EQ(script.substr(script.size() - lines.size()), lines);
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(BotsTab, AnOpenedScriptBringsItsLineUpOfBotsTheGameFolderHas) {
    // Lower-case vesh matches the roster's Vesh and is written back as read; Ghost is not in the
    // game folder, so it is dropped with one box.
    const std::string bots = "addbot \"vesh\" 3 \"blue\" \"\" 20000 \"Bubba\"\r\naddbot \"Ghost\" 2 \"\" \"\" 0 \"\"\r\n";
    const fs::path script = game.baseEf / "kept.cfg";
    // The script's game type is the team game the check below names Capture The Flag.
    WriteAll(script, "set g_gametype 4\r\nSet m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n" + bots);
    OpenServerScriptInMainWindow(w.form(), PathText(script));
    const std::vector<std::string> texts = boxes.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("bot Ghost is not in the game folder"), std::string::npos) << texts[0];
    EXPECT_EQ(ListLabels(w["SelectedBots"]), std::vector<std::string>{"Bubba"});
    SelectListEntry(w["SelectedBots"], 0);
    EXPECT_TRUE(IsChecked(w["bot_skill_3"]));
    EXPECT_TRUE(IsChecked(w["bot_team_blue"]));
    EXPECT_TRUE(IsEffectivelyEnabled(w["bot_team_blue"])) << "Capture The Flag";
    // 20000 ms in the script shows as 20 seconds.
    EXPECT_EQ(WindowText(w["BotJoinSeconds"]), "20");
    const std::string written = Engage();
    EXPECT_NE(written.find("vstr m1\r\naddbot \"vesh\" 3 \"blue\" \"\" 20000 \"Bubba\"\r\n"), std::string::npos);
}

TEST_F(BotsTab, OutsideTeamGamesTheTeamIsOffAndWrittenAsNone) {
    // The team is chosen during a team game, then the game type goes back to Death Match.
    Click(w["GameCTF"]);
    Add(1);
    Click(w["bot_team_blue"]);
    Click(w["GameDM"]);
    EXPECT_FALSE(IsEffectivelyEnabled(w["bot_team_blue"]));
    EXPECT_TRUE(IsChecked(w["bot_team_blue"])) << "the choice is kept for a team game";
    // Blue stays checked, yet the team field is written empty.
    const std::string script = Engage();
    const std::string end = "vstr m1\r\naddbot \"Tal\" 2 \"\" \"\" 0 \"\"\r\n";
    ASSERT_GE(script.size(), end.size());
    EXPECT_EQ(script.substr(script.size() - end.size()), end);
}

TEST_F(BotsTab, EngageRefusesALineUpItCannotWriteAndWritesNothing) {
    // Two bots with Maximum Players of 2 make ENGAGE! refuse with one box.
    SetText(w["MaxPlayers"], "2");
    Add(1);
    Add(2);
    Click(w["Engage"]);
    std::vector<std::string> texts = boxes.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("The line-up holds 2 bots and Maximum Players on the Players tab is 2"), std::string::npos)
        << texts[0];

    // Room again; now Rook, the entry selected after the last Add, gets a double quote in its
    // shown name, which is refused.
    SetText(w["MaxPlayers"], "8");
    TypeAtEnd(w["BotShownName"], L"Say \"hi\"");
    Click(w["Engage"]);
    texts = boxes.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Bot 2 (Rook), Shown Name:  a double quote"), std::string::npos) << texts[0];

    SetText(w["BotShownName"], "\xc5\x81ukasz");  // Ł lacks in code page 1252
    // A character outside code page 1252 is refused too, and the box quotes it.
    Click(w["Engage"]);
    texts = boxes.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Bot 2 (Rook), Shown Name:  \xc5\x81"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Nothing was written and the server was not started."), std::string::npos);
    // A refusal leaves the window open and no script file is written.
    EXPECT_TRUE(IsWindow(w.form()));
    EXPECT_FALSE(fs::exists(game.baseEf / "vexlar.cfg"));
}

// Each window lives in its own scope, so the bot scan runs again after path.ini changes: first
// with no record, then with a folder that holds only maps.
TEST(BotsTabWithoutBots, TheNoteSaysWhereVexlarLooked) {
    {
        MainWindowFixture w;
        EXPECT_TRUE(ListLabels(w["LoadedBots"]).empty());
        EXPECT_EQ(WindowText(w["BotNote"]),
                  "No bots: no game folder is recorded, so Vexlar had nowhere to look for the game's bot files.");
    }
    BaseEfMaker game;
    game.Archive("maps.pk3", MapPackFiles());
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    WriteAll(record, game.root.text() + "\\\r\n");
    {
        MainWindowFixture w;
        EXPECT_TRUE(ListLabels(w["LoadedBots"]).empty());
        EXPECT_EQ(WindowText(w["BotNote"]), "No bots found. Vexlar looked for scripts\\bots.txt and scripts\\*.bot in "
                                            "the PK3 files and the scripts folder of " + game.root.text() + "\\BaseEF.");
    }
    // path.ini is shared with other tests, so it is removed before the test ends.
    fs::remove(record);
}

}  // namespace
