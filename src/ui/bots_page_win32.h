#pragma once
// The Bots tab: the roster of the game folder's bots ("Bots", LoadedBots),
// the line-up that joins the server ("Bots on the server", SelectedBots, in
// joining order), the settings of the selected line-up entry, and the picture
// of the bot last clicked. The line-up itself is kept by the caller; the page
// shows it and changes it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "setup/server_setup.h"
#include "gamedata/game_maps.h"

struct BotsPage {
    std::function<HWND(std::string_view name)> control;  // the page's controls by name
    const GameMapIndex* index = nullptr;                 // the roster and the icons
    UINT dpi = 96;
    // The icons by lower-case model, each read and decoded the first time its
    // bot is shown; nullptr for a model the game has no icon of.
    std::map<std::string, HBITMAP> icons;
    HBITMAP placeholder = nullptr;  // a plain picture for a bot without an icon
    const GameBot* shown = nullptr;  // the bot whose picture is shown, and the name shown under it
    std::string shownName;
    bool showing = false;           // the page is writing its own fields
};

// Fills both lists from the roster and the line-up, nothing selected, and the
// fields of no entry; the note says what was found.
void FillBotLists(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame);

// A press of ">>": appends the roster bot selected in LoadedBots to the
// line-up and selects it, or tells the user (a message box owned by `owner`)
// that no bot is selected.
void AddBotToLineup(HWND owner, BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame);

// A press of "<<": deletes the selected line-up entry; nothing is selected
// afterwards. Does nothing when nothing is selected.
void RemoveBotFromLineup(BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame);

// A click into either list: the bot's picture and names, and for a line-up
// entry its settings.
void ShowClickedBot(BotsPage& page, HWND list, const std::vector<BotLineupEntry>& lineup, bool teamGame);

// Switches the entry fields on for a selected line-up entry (the team only in
// team games) and off otherwise.
void EnableBotFields(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame);

// The user changed a field of the selected line-up entry: keeps it.
void KeepBotSkill(BotsPage& page, std::vector<BotLineupEntry>& lineup, int skill);
void KeepBotTeam(BotsPage& page, std::vector<BotLineupEntry>& lineup, BotTeam team);
void KeepBotShownName(BotsPage& page, std::vector<BotLineupEntry>& lineup);
void KeepBotJoinSeconds(BotsPage& page, std::vector<BotLineupEntry>& lineup);

// Decoded pictures are for one DPI: drops them, and shows the current one again at `dpi`.
void SetBotPicturesDpi(BotsPage& page, UINT dpi);

// Frees every decoded picture.
void ReleaseBotPictures(BotsPage& page);
