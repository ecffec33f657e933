#pragma once
// The Bots tab: the roster of the game folder's bots ("Bots", LoadedBots),
// the line-up that joins the server ("Bots on the server", SelectedBots, in
// joining order), the settings of the selected line-up entry, and the picture
// of the bot last clicked. The line-up itself is kept by the caller; the page
// shows it and changes it, and carries out the commands of its own controls.
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "gamedata/game_maps.h"
#include "gui/control_set.h"
#include "gui/control_spec.h"
#include "setup/server_setup.h"

// An option of the page and what it stands for: its value in the control table.
struct ValuedOption {
    HWND control = nullptr;
    int value = 0;
};

struct BotsPage {
    // The page's controls, found once when the page is made.
    HWND roster = nullptr;                   // LoadedBots
    HWND lineup = nullptr;                   // SelectedBots
    HWND skillFrame = nullptr;
    std::vector<ValuedOption> skillOptions;  // in table order; each stands for a skill
    HWND teamFrame = nullptr;
    std::vector<ValuedOption> teamOptions;   // in table order; each stands for a BotTeam
    HWND shownNameField = nullptr;           // the selected entry's shown name
    HWND joinSecondsField = nullptr;         // after how many seconds it joins
    HWND classList = nullptr;                // the class it plays under Specialties
    HWND picture = nullptr;                  // the icon of the bot last clicked
    HWND nameText = nullptr;                 // the name it is shown under
    HWND sourceText = nullptr;               // the file it comes from
    HWND note = nullptr;                     // what was found in the game folder

    const GameMapIndex* index = nullptr;  // the roster and the icons
    UINT dpi = 96;
    // The icons by lower-case model, each read and decoded the first time its
    // bot is shown; nullptr for a model the game has no icon of.
    std::map<std::string, HBITMAP> icons;
    HBITMAP placeholder = nullptr;   // a plain picture for a bot without an icon
    const GameBot* shown = nullptr;  // the bot whose picture is shown, and the name shown under it
    std::string shownName;
    bool showing = false;  // the page is writing its own fields
    bool specialties = false;  // Specialties is checked: a bot's class counts
};

// The classes a bot can play, as the class list names them, in the order of BotClass.
inline constexpr const char* kBotClassNames[] = {"Any", "Infiltrator", "Sniper", "Heavy Weapons", "Demolitions",
                                                 "Medic", "Technician"};

// The page's controls have just been made from the main window's table in
// `controls`: finds them once, then fills both lists from `index` and the
// line-up, nothing selected, and the fields of no entry; the note says what
// was found.
void OnBotsPageMade(BotsPage& page, const ControlSet& controls, const GameMapIndex& index,
                    const std::vector<BotLineupEntry>& lineup, bool teamGame);

// A notification from the page's control `source`, whose table entry is
// `entry`: ">>", "<<", a click into either list, or a change to a field of
// the selected line-up entry. Message boxes are owned by `owner`.
void OnBotsPageCommand(BotsPage& page, HWND owner, const ControlSpec& entry, int code, HWND source,
                       std::vector<BotLineupEntry>& lineup, bool teamGame);

// Fills both lists again from the roster and the line-up, as when the page was made.
void FillBotLists(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame);

// Switches the entry fields on for a selected line-up entry (the team only in
// team games, the class only with Specialties) and off otherwise.
void EnableBotFields(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame);

// Decoded pictures are for one DPI: drops them, shows the current one again
// at `dpi`, and fits the lists' scrolling to it.
void SetBotsPageDpi(BotsPage& page, UINT dpi);

// Frees every decoded picture.
void ReleaseBotPictures(BotsPage& page);
