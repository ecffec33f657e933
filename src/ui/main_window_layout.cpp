/*
 * Holds the main window's whole control table as constant data: one ControlSpec per control, each
 * naming its parent frame, page or tab control by name, with positions and sizes in twips. The
 * entries are built by small constexpr helpers that fill the common fields, and by wrappers that
 * take an entry by value and set one more field (a name, a command, a flag, a value). The tab
 * captions pair each tab with its page entry. The exported functions hand out the table as a span,
 * wrap it in a ControlTable to look a control up by name or index, and hand out the tabs. Nothing
 * in the table is changed at run time.
 */
#include "ui/main_window_layout.h"

#include <array>
#include <iterator>

#include "setup/server_setup.h"

namespace {

using Command = MainWindowCommand;
using K = ControlKind;
using F = FontStyle;
using C = TextColour;

// Makes an unnamed label. Its first argument is its parent, so Label("ServerTitle", ...) sits in
// the ServerTitle frame and has no name of its own; a label the program writes to is wrapped in
// Named. Colour comes before font among the parameters, so a coloured label such as Label(p, text,
// l, t, w, h, C::Blue) keeps the default font without spelling it out.
constexpr ControlSpec Label(std::string_view parent, std::string_view text, int l, int t, int w, int h,
                            C colour = C::Default, F font = F::Default) {
    // Designated initializers must follow ControlSpec's declaration order, which is why .font is
    // written before .colour here even though the parameters take them the other way round; every
    // field not listed keeps ControlSpec's own default.
    return {.name = "", .kind = K::Label, .parent = parent, .text = text, .left = l, .top = t, .width = w,
            .height = h, .font = font, .colour = colour};
}
// A red label in the default font. The table uses it for the questions above Yes/No pairs and
// check boxes, and also for the warning and "Suggestions:" lines of the Server Max Rate frame.
constexpr ControlSpec Question(std::string_view parent, std::string_view text, int l, int t, int w, int h) {
    return Label(parent, text, l, t, w, h, C::Red);
}
// A captioned frame that other entries name as their parent. Its font defaults to ArialBold975.
// Only Log passes another font (F::Default), and Frame8 passes the default font only so that it
// can reach `enabled`, which it sets to false. Frames with an empty caption (Frame2, Frame3,
// Frame4, Frame8) only group the entries inside them.
constexpr ControlSpec Frame(std::string_view name, std::string_view parent, std::string_view caption, int l, int t,
                            int w, int h, F font = F::ArialBold975, bool enabled = true) {
    return {.name = name, .kind = K::Frame, .parent = parent, .text = caption, .left = l, .top = t, .width = w,
            .height = h, .font = font, .enabled = enabled};
}
// A radio option: `checked` marks the one picked at start, and `command` defaults to Choose. The
// game type options pass SwitchFields, and the password question's pair passes Locked so that the
// user cannot change it.
constexpr ControlSpec Option(std::string_view name, std::string_view parent, std::string_view caption, int l, int t,
                             int w, int h, bool checked, Command command = Command::Choose) {
    ControlSpec entry{.name = name, .kind = K::Option, .parent = parent, .text = caption, .left = l, .top = t,
                      .width = w, .height = h};
    // checked and command are assigned to the built entry rather than listed in the braces; the
    // result is the same entry either way.
    entry.checked = checked;
    entry.command = command;
    return entry;
}
// An option whose choice switches fields on or off (see input_rules).
constexpr ControlSpec Switch(std::string_view name, std::string_view parent, std::string_view caption, int l, int t,
                             int w, int h, bool checked) {
    // Used for the answers whose choice decides whether a field can be edited. In the table, the
    // field under each such pair starts enabled exactly when its Yes starts checked: warmup_yes
    // and WarmupTime start on, while kick_no with kick_text and write_max_no with MaxRate start
    // off.
    return Option(name, parent, caption, l, t, w, h, checked, Command::SwitchFields);
}
// A field of kind NumberField, whose typed characters DigitFilterPasses screens, reporting edits
// as EditText. `text` is its starting value and `maxLength` limits its length; for example
// ServerPort starts at kDefaultServerPort with 5.
constexpr ControlSpec Number(std::string_view name, std::string_view parent, std::string_view text, int l, int t,
                             int w, int h, int maxLength, bool enabled = true) {
    ControlSpec entry{.name = name, .kind = K::NumberField, .parent = parent, .text = text, .left = l, .top = t,
                      .width = w, .height = h, .maxLength = maxLength};
    // `enabled` is a parameter so that the number fields that start off can say so
    // (ClassChangeTime, LateJoinTime, kick_text, MaxRate); every other Number starts on.
    entry.enabled = enabled;
    entry.command = Command::EditText;
    return entry;
}
// A free-text field reporting edits as EditText. `kind` lets the same helper make the three
// password fields (PasswordField) and the two command boxes on the Advanced tab (CommandsField);
// otherwise it is a plain TextField.
constexpr ControlSpec Text(std::string_view name, std::string_view parent, std::string_view text, int l, int t, int w,
                           int h, K kind = K::TextField) {
    ControlSpec entry{.name = name, .kind = kind, .parent = parent, .text = text, .left = l, .top = t, .width = w,
                      .height = h};
    // EditText is also the command of every Number, so edits to text and number fields are
    // reported the same way.
    entry.command = Command::EditText;
    return entry;
}
// A label the program writes to: named so that it can be found.
constexpr ControlSpec Named(std::string_view name, ControlSpec entry) {
    // Takes the entry by value and returns the changed copy, so it can wrap another helper's
    // result inside the table's initializer, as Named("MapNote", Label(...)) does. It replaces the
    // empty name Label gives; MapNote, BotNote and AboutVersion are the labels made this way.
    entry.name = name;
    return entry;
}
// A one-line label whose font gets smaller where the system's font would not fit it.
constexpr ControlSpec Fitted(ControlSpec entry) {
    // Used only for the three captions beside the bot entry fields ("Shown Name:", "Join After
    // (seconds):", "Class:"), each in a 1575-twip column next to its field at left 6660.
    entry.shrinkToFit = true;
    return entry;
}
// A check box named by the caption of the label beside it.
constexpr ControlSpec BoxOnly(ControlSpec entry) {
    // gamelogcheck is the only such box. It is 255 twips wide, room for the box alone, and the red
    // Question beside it at left 720 shows its caption instead.
    entry.boxOnly = true;
    return entry;
}
// An entry that carries out `command` when the user works it.
constexpr ControlSpec Does(Command command, ControlSpec entry) {
    // Replaces whatever command the entry had. The table wraps it around raw braced entries and
    // inside BoxOnly; since each wrapper touches a different field, the order of wrapping does not
    // change the result.
    entry.command = command;
    return entry;
}
// A skill option of the selected line-up entry, standing for `skill`.
constexpr ControlSpec SkillOption(int skill, ControlSpec entry) {
    // The bots page keeps `value` in its skillOptions. The table gives the five options the values
    // 1 to 5 in order, with skill 2 checked at start.
    entry.command = Command::BotSkill;
    entry.value = skill;
    return entry;
}
// A team option of the selected line-up entry, standing for `team`.
constexpr ControlSpec TeamOption(BotTeam team, ControlSpec entry) {
    // The team is stored as its int in `value`, which the bots page keeps in its teamOptions; the
    // BotTeam is recovered by casting back. Auto, Red and Blue are listed in that order, with Auto
    // checked at start.
    entry.command = Command::BotTeam;
    entry.value = static_cast<int>(team);
    return entry;
}
// A tab page under TAB_General, which is listed just before the pages. The table gives it no text,
// position or size. The pages appear here in the same order as their captions in kTabs.
constexpr ControlSpec Page(std::string_view name) {
    return {.name = name, .kind = K::TabPage, .parent = "TAB_General", .text = "", .left = 0, .top = 0, .width = 0,
            .height = 0};
}
// Every map picture gets the same spot and size on Page_Maps, 3855 twips square at 5040,540, so
// they overlap and `visible` decides which one is seen. In the table, only i_unknown starts
// visible. The bot picture i_bot is a separate raw entry, 1935 twips square.
constexpr ControlSpec Picture(std::string_view name, bool visible) {
    ControlSpec entry{.name = name, .kind = K::Picture, .parent = "Page_Maps", .text = "", .left = 5040, .top = 540,
                      .width = 3855, .height = 3855};
    entry.visible = visible;
    return entry;
}

// A game modification's check box in the Game Modifications frame.
constexpr ControlSpec Modification(std::string_view name, std::string_view caption, int l, int t, int w) {
    // Each box is one row high (255) in GameModsFrame and reports SwitchFields. The five sit in
    // two rows at tops 330 and 630, and in columns at lefts 240, 1920 and 3600.
    return Does(Command::SwitchFields, {.name = name, .kind = K::CheckBox, .parent = "GameModsFrame",
                                        .text = caption, .left = l, .top = t, .width = w, .height = 255});
}
// A team's race in the Team Races frame.
constexpr ControlSpec Race(std::string_view name, int l) {
    // The two races share their top, width and height and differ only in left: 120 for red and
    // 2040 for blue, matching the labels above them. Working either one sends ChooseRace.
    return Does(Command::ChooseRace, {.name = name, .kind = K::DropDownList, .parent = "TeamRaces", .text = "",
                                      .left = l, .top = 480, .width = 1800, .height = 1935});
}

// Yes/no pairs side by side: "Yes" at `left`, "No" 1080 twips to its right.
#define YES_NO_AS(kind, yes, no, parent, left, top, yesChecked)          \
    kind(yes, parent, "Yes", left, top, 855, 255, yesChecked),           \
        kind(no, parent, "No", (left) + 1080, top, 855, 255, !(yesChecked))
// Worked example: YES_NO("Pure_yes", "Pure_No", "Frame7", 240, 690, true) becomes
// Option("Pure_yes", "Frame7", "Yes", 240, 690, 855, 255, true), Option("Pure_No", "Frame7", "No",
// 1320, 690, 855, 255, false). The pair therefore starts with exactly one of them checked. The
// parentheses around left and yesChecked keep an expression argument whole.
#define YES_NO(...) YES_NO_AS(Option, __VA_ARGS__)
// The same pair built from Switch, for answers that turn fields on or off. All three macros are
// undefined right after the table, so their names stay out of the rest of the file.
#define YES_NO_SWITCH(...) YES_NO_AS(Switch, __VA_ARGS__)

// Every entry names its parent by name, and every parent here is listed before the entries inside
// it. Labels and questions take their parent as their first argument and are mostly unnamed, so
// one frame name such as "Dedicated_Frame" appears on many entries. A new tab needs both a Page
// entry here and a caption row in kTabs. The bot controls that BotsPage keeps (LoadedBots,
// SelectedBots, the skill and team options, BotShownName, BotJoinSeconds, BotClass, BotNote) are
// the entries under Page_Bots.
const ControlSpec kLayout[] = {
    // The window itself. ENGAGE! comes first in the focus order.
    Does(Command::Engage, {.name = "Engage", .kind = K::Button, .parent = "", .text = "ENGAGE!", .left = 3000,
                           .top = 6840, .width = 3015, .height = 495, .font = F::ArialBold975}),
    Does(Command::Exit, {.name = "Exitbutton", .kind = K::Button, .parent = "", .text = "Exit", .left = 7080,
                         .top = 6960, .width = 1815, .height = 375, .font = F::ArialBold825}),
    // A kept server: left of ENGAGE!, level with Exit.
    Does(Command::OpenSetup, {.name = "OpenSetup", .kind = K::Button, .parent = "", .text = "Open\u2026",
                              .left = 120, .top = 6960, .width = 1335, .height = 375, .font = F::ArialBold825}),
    Does(Command::SaveSetup, {.name = "SaveSetup", .kind = K::Button, .parent = "", .text = "Save\u2026",
                              .left = 1560, .top = 6960, .width = 1335, .height = 375, .font = F::ArialBold825}),
    {.name = "Label26", .kind = K::Label, .parent = "", .text = "Vexlar", .left = 1800, .top = 0, .width = 5295,
     .height = 375, .font = F::VerdanaBold1425, .colour = C::BlueOnGrey, .align = TextAlign::Centre},
    {.name = "TAB_General", .kind = K::TabControl, .parent = "", .text = "", .left = 45, .top = 480, .width = 9015,
     .height = 6240},
    Page("Page_ServerType"),
    Page("Page_Settings"),
    Page("Page_Players"),
    Page("Page_Advanced"),
    Page("Page_Maps"),
    Page("Page_Bots"),
    Page("Page_About"),

    // Server Type
    Frame("ServerTitle", "Page_ServerType", "Server Title:", 240, 600, 3015, 855),
    // The frame's caption names the field for screen readers, which take a
    // field's name from the label before it; the frame already shows it.
    Label("ServerTitle", "Server Title:", 120, 390, 0, 0),
    Text("Server_Name", "ServerTitle", "Vexlar Server", 120, 390, 2775, 315),
    Frame("ServerQuote", "Page_ServerType", "Server Quote:", 240, 1500, 3015, 855),
    Label("ServerQuote", "Server Quote:", 120, 390, 0, 0),
    Text("Server_Quote_Text", "ServerQuote", "...Set Phasers to Full!", 120, 390, 2775, 315),
    // A game type switches the game's modifications its menu does not offer off.
    Frame("GameTypeFrame", "Page_ServerType", "Game Type", 3360, 600, 2415, 1755),
    Option("Game1v1", "GameTypeFrame", "1 vs. 1", 240, 330, 2055, 255, false, Command::SwitchFields),
    Option("GameDM", "GameTypeFrame", "Death Match", 240, 675, 2055, 255, true, Command::SwitchFields),
    Option("GameTeamDM", "GameTypeFrame", "Team Death Match", 240, 1020, 2055, 255, false, Command::SwitchFields),
    Option("GameCTF", "GameTypeFrame", "Capture The Flag", 240, 1365, 2055, 255, false, Command::SwitchFields),
    // The game's modifications: a box is on while the game type allows it and
    // no checked one excludes it (see game_modifications.h). Their two times
    // are on the Players tab, which is made only when it is first shown.
    Frame("GameModsFrame", "Page_ServerType", "Game Modifications", 240, 2460, 5535, 1035),
    Modification("pModAssimilation", "Assimilation", 240, 330, 1575),
    Modification("pModSpecialties", "Specialties", 1920, 330, 1575),
    Modification("pModDisintegration", "Disintegration", 3600, 330, 1815),
    Modification("pModElimination", "Elimination", 240, 630, 1575),
    Modification("pModActionHero", "Action Hero", 1920, 630, 1575),
    Frame("Dedicated_Frame", "Page_ServerType", "Server Type", 240, 3600, 5535, 2520),
    Switch("Dedicated_button", "Dedicated_Frame", "Dedicated", 360, 300, 2775, 255, false),
    Switch("NonDedicated_Button", "Dedicated_Frame", "Non-Dedicated ", 360, 600, 2775, 255, true),
    Label("Dedicated_Frame", "Server Port", 3360, 300, 1935, 225),
    Number("ServerPort", "Dedicated_Frame", kDefaultServerPort, 3360, 540, 855, 285, 5),
    // On with Dedicated only (its row in the field table says so).
    {.name = "WatchServer", .kind = K::CheckBox, .parent = "Dedicated_Frame", .text = "Watch the server after ENGAGE!",
     .left = 360, .top = 870, .width = 4935, .height = 255, .enabled = false, .command = Command::SwitchFields},
    // On while the server is watched (its row in the field table says so): HH:MM, empty for none.
    Label("Dedicated_Frame", "Restart every day at", 660, 1200, 2040, 225),
    {.name = "DailyRestart", .kind = K::TextField, .parent = "Dedicated_Frame", .text = "", .left = 2760, .top = 1155,
     .width = 675, .height = 315, .maxLength = 5, .enabled = false, .command = Command::EditText},
    Label("Dedicated_Frame", "(HH:MM)", 3525, 1200, 1935, 225),
    // A dedicated server's listing: on with Dedicated only, and the Master
    // Server with Internet only (their rows in the field table say so).
    {.name = "InternetServer", .kind = K::Option, .parent = "Dedicated_Frame",
     .text = "Internet (listed on master servers)", .left = 360, .top = 1530, .width = 4935, .height = 255,
     .enabled = false, .command = Command::SwitchFields},
    {.name = "LanServer", .kind = K::Option, .parent = "Dedicated_Frame", .text = "LAN only", .left = 360,
     .top = 1800, .width = 2775, .height = 255, .enabled = false, .checked = true, .command = Command::SwitchFields},
    Label("Dedicated_Frame", "Master Server", 660, 2145, 1425, 225),
    {.name = "MasterServer", .kind = K::TextField, .parent = "Dedicated_Frame", .text = "", .left = 2145, .top = 2100,
     .width = 3150, .height = 315, .enabled = false, .command = Command::EditText},
    Frame("Passwords", "Page_ServerType", "Passwords", 5880, 600, 2895, 5520),
    Label("Passwords", "Console Password:", 120, 330, 2655, 225),
    Text("Console_Password", "Passwords", "", 120, 555, 2655, 315, K::PasswordField),
    Label("Passwords", "Private Client Password:", 120, 930, 2655, 225),
    Text("Private_Password", "Passwords", "", 120, 1155, 2655, 315, K::PasswordField),
    // Of Maximum Players, the slots kept for those who know the private password.
    Label("Passwords", "Private Slots", 840, 1560, 1815, 225),
    Number("Private_Slots", "Passwords", "0", 120, 1530, 615, 285, 3),
    Label("Passwords", "Server Password:", 120, 1905, 2655, 225),
    Text("Server_Password", "Passwords", "", 120, 2130, 2655, 315, K::PasswordField),
    Label("Passwords", "Leaving the text boxes blank deactivates these features.", 120, 2505, 2655, 420, C::Blue,
          F::ArialItalic825),
    // Disabled for good: the question follows Server_Password, as the game does.
    Frame("Frame8", "Passwords", "", 195, 2985, 2535, 2025, F::ArialBold975, false),
    Question("Frame8", "Alert clients that they need a password to join the server?", 120, 150, 2295, 600),
    Option("needpass_yes", "Frame8", "Yes", 240, 780, 855, 255, false, Command::Locked),
    Option("needpass_no", "Frame8", "No", 1320, 780, 855, 255, true, Command::Locked),
    Label("Frame8", "The game tells clients that a password is needed whenever the Server Password is set.", 120,
          1140, 2295, 825),

    // Settings
    Frame("GamePoints", "Page_Settings", "Game Limits", 120, 480, 2775, 3015),
    Label("GamePoints", "Game Point Limit", 960, 420, 1695, 420),
    Number("GameMax", "GamePoints", "10", 240, 390, 615, 285, 3),
    Label("GamePoints", "Game Time Limit", 960, 900, 1695, 420),
    Number("GameTime", "GamePoints", "0", 240, 870, 615, 285, 3),
    Label("GamePoints", "Game Capture Limit", 960, 1380, 1695, 420),
    Number("capture", "GamePoints", "0", 240, 1350, 615, 285, 3),
    Label("GamePoints", "For Capture The Flag - ONLY", 240, 1800, 2415, 255, C::Red, F::ArialItalic825),
    Label("GamePoints", "0 = No Limit", 240, 2340, 2415, 300, C::Blue, F::ArialBoldItalic975),
    Frame("Damage_Frame", "Page_Settings", "Damage", 120, 3600, 2775, 1335),
    Label("Damage_Frame", "Weapon Enhancer", 960, 330, 1695, 225),
    Number("Quad_Text", "Damage_Frame", "3", 240, 300, 615, 285, 2),
    Label("Damage_Frame", "Knockback", 960, 660, 1695, 225),
    Number("Knockback_Text", "Damage_Frame", "500", 240, 630, 615, 285, 5),
    Label("Damage_Frame", "Damage Multiplier", 960, 990, 1695, 225),
    Number("DamageMultiplier", "Damage_Frame", "1", 240, 960, 615, 285, 3),
    Frame("Frame7", "Page_Settings", "Pure Server", 120, 5040, 2775, 1095),
    Question("Frame7", "Pure Server (no modified PK3''s)?", 120, 255, 2535, 420),
    YES_NO("Pure_yes", "Pure_No", "Frame7", 240, 690, true),
    Frame("Frame1", "Page_Settings", "Warmup", 3120, 480, 2775, 1935),
    Question("Frame1", "Pre-Game Warmup?", 120, 330, 2535, 225),
    YES_NO_SWITCH("warmup_yes", "warmup_no", "Frame1", 240, 660, true),
    Label("Frame1", "Warmup Time  (in seconds)", 960, 1110, 1695, 420),
    Number("WarmupTime", "Frame1", "10", 240, 1140, 615, 285, 4),
    Frame("Inter", "Page_Settings", "Intermission Time", 3120, 2520, 2775, 1095),
    Label("Inter", "Intermission Time", 960, 510, 1695, 225),
    Number("inter_time", "Inter", "2", 240, 480, 615, 285, 3),
    Frame("speed", "Page_Settings", "Game Speed", 3120, 3720, 2775, 1215),
    Label("speed", "Set Game Speed", 960, 510, 1695, 225),
    Number("gamespeed", "speed", "300", 240, 480, 615, 285, 4),
    Frame("Frame5", "Page_Settings", "Gravity", 3120, 4920, 2775, 1215),
    Label("Frame5", "Set Game Gravity", 960, 510, 1695, 225),
    Number("game_gravity", "Frame5", "800", 240, 480, 615, 285, 5),
    Frame("Teams", "Page_Settings", "Team Settings", 6120, 480, 2775, 3015),
    Frame("Frame2", "Teams", "", 240, 240, 2295, 855),
    Question("Frame2", "Friendly Fire?", 90, 60, 2160, 420),
    YES_NO("friendly_yes", "friendly_no", "Frame2", 240, 510, false),
    Frame("Frame3", "Teams", "", 240, 1080, 2295, 855),
    Question("Frame3", "Auto-Join Players to Teams?", 90, 60, 2160, 420),
    YES_NO("team_auto_join_yes", "team_auto_join_no", "Frame3", 240, 510, false),
    Frame("Frame4", "Teams", "", 240, 1920, 2295, 855),
    Question("Frame4", "Force Team Balance?", 90, 60, 2160, 420),
    YES_NO("team_balance_yes", "team_balance_no", "Frame4", 240, 510, false),
    Frame("irespawn", "Page_Settings", "Item Respawn", 6120, 3600, 2775, 1500),
    Question("irespawn", "Adaptive Item Respawn?", 120, 300, 2535, 225),
    YES_NO("adapt_respawn_yes", "adapt_respawn_no", "irespawn", 240, 585, false),
    Label("irespawn", "Weapon Respawn Time (Seconds)", 960, 960, 1695, 420),
    Number("weapon_respawn_time", "irespawn", "5", 240, 990, 615, 285, 3),
    Frame("intro", "Page_Settings", "Holo Intro", 6120, 5160, 2775, 960),
    Question("intro", "\"Holo Intro\" Animation Dispalys on Clients?", 120, 210, 2535, 420),
    YES_NO("holo_yes", "holo_no", "intro", 240, 645, false),

    // Players
    Frame("Players_Frame", "Page_Players", "Player Count", 240, 480, 3975, 2295),
    Label("Players_Frame", "Maximum Players", 1320, 510, 2415, 225),
    Number("MaxPlayers", "Players_Frame", "8", 360, 480, 855, 285, 3),
    Label("Players_Frame", "Minimum Players", 1320, 1110, 2415, 225),
    Number("MinPlayers", "Players_Frame", "0", 360, 1080, 855, 285, 0),
    Label("Players_Frame", "Maximum Players =64", 360, 1800, 3375, 300, C::Blue, F::ArialBoldItalic975),
    // The race each team must play: "Any" and the races of the game folder's player models.
    Frame("TeamRaces", "Page_Players", "Team Races", 240, 2835, 3975, 840),
    Label("TeamRaces", "Red Team Race", 120, 270, 1800, 225),
    Race("RedTeamRace", 120),
    Label("TeamRaces", "Blue Team Race", 2040, 270, 1800, 225),
    Race("BlueTeamRace", 2040),
    Frame("PlayerRespawn", "Page_Players", "Player Respawn?", 4320, 480, 4215, 3135),
    Question("PlayerRespawn", "Force Player Respawn?", 240, 360, 3735, 225),
    Switch("Player_Respawn_Yes", "PlayerRespawn", "Yes", 360, 720, 855, 255, true),
    Switch("Player_Respawn_No", "PlayerRespawn", "No", 1440, 720, 855, 255, false),
    Label("PlayerRespawn", "Player Respwan Timelimit (in seconds)", 1320, 1110, 2760, 420),
    Number("Player_Respawn_Time", "PlayerRespawn", "1", 360, 1140, 855, 285, 0),
    Label("PlayerRespawn", "Seconds of Invulnerability After Respawn", 1320, 1650, 2760, 420),
    Number("Ghost_Time", "PlayerRespawn", "5", 360, 1680, 855, 285, 0),
    // The times of the game's modifications: on with the modifications they
    // belong to (their rows in the field table).
    Label("PlayerRespawn", "Class Change Time", 1320, 2250, 2760, 225),
    Number("ClassChangeTime", "PlayerRespawn", "180", 360, 2220, 855, 285, 6, false),
    Label("PlayerRespawn", "Late Join Time", 1320, 2670, 2760, 225),
    Number("LateJoinTime", "PlayerRespawn", "120", 360, 2640, 855, 285, 6, false),
    Frame("Voting", "Page_Players", "Player Voting?", 240, 3720, 2415, 1905),
    Question("Voting", "Allow Player Voting?", 240, 480, 2055, 225),
    Option("Vote_Yes", "Voting", "Yes", 360, 960, 855, 255, false),
    Option("Vote_No", "Voting", "No", 1320, 960, 855, 255, true),
    Frame("Kick", "Page_Players", "Kick Inactive Players?", 2880, 3840, 3495, 1335),
    Question("Kick", "Kick Inactive Players?", 120, 420, 2010, 390),
    Switch("kick_yes", "Kick", "Yes", 2190, 405, 600, 255, false),
    Switch("kick_no", "Kick", "No", 2850, 405, 570, 255, true),
    Label("Kick", "Kick Players After", 120, 870, 1440, 420),
    Number("kick_text", "Kick", "60", 1590, 840, 735, 285, 0, false),
    Label("Kick", "Seconds", 2400, 870, 975, 225),
    Frame("cheating", "Page_Players", "Cheating?", 6480, 3720, 2295, 1905),
    Question("cheating", "Allow Server Cheats?", 120, 480, 2055, 225),
    Option("Cheats_yes", "cheating", "Yes", 240, 960, 855, 255, false),
    Option("Cheats_no", "cheating", "No", 1200, 960, 855, 255, true),

    // Advanced
    Frame("Log", "Page_Advanced", "Game Log", 120, 600, 5295, 1095, F::Default),
    BoxOnly(Does(Command::SwitchFields,
                 {.name = "gamelogcheck", .kind = K::CheckBox, .parent = "Log", .text = "Create a Server Log File?",
                  .left = 240, .top = 585, .width = 255, .height = 255})),
    Question("Log", "Create a Server Log File?", 720, 300, 4335, 225),
    Does(Command::EditText, {.name = "GameLogText", .kind = K::TextField, .parent = "Log",
                             .text = "C:\\HOLOMATCH_LOG.TXT", .left = 720, .top = 570, .width = 4335, .height = 315,
                             .enabled = false}),
    Frame("mem", "Page_Advanced", "Server Memory", 120, 1800, 2655, 1935),
    Question("mem", "Write Server Memory Configuration?", 120, 300, 2415, 420),
    YES_NO_SWITCH("memory_yes", "memory_no", "mem", 240, 780, false),
    Label("mem", "Reserverd Megs For Server", 960, 1230, 1575, 420),
    Does(Command::EditText, {.name = "Memory", .kind = K::TextField, .parent = "mem", .text = "24", .left = 240,
                             .top = 1260, .width = 615, .height = 285, .maxLength = 3, .enabled = false}),
    Frame("ping_cl", "Page_Advanced", "Client Ping Limits", 3120, 1800, 2295, 1935),
    // Each caption under its field: beside it, "Client Maximum Ping" would need three lines.
    Label("ping_cl", "Client Maximum Ping", 240, 750, 1935, 225),
    Number("Max_Ping", "ping_cl", "500", 240, 420, 735, 285, 4),
    Label("ping_cl", "Client Minimum Ping", 240, 1470, 1935, 225),
    Number("Min_Ping", "ping_cl", "0", 240, 1140, 735, 285, 3),
    // The host's own console commands: what an opened script holds that no
    // other field does, those that run before the first level and those that
    // run once it is up.
    Frame("OtherCommands", "Page_Advanced", "Other Commands", 120, 3840, 5295, 2295),
    Label("OtherCommands", "Before the first level:", 120, 270, 2475, 225),
    Text("Other_Commands", "OtherCommands", "", 120, 510, 2475, 1665, K::CommandsField),
    Label("OtherCommands", "Once the first level is up:", 2700, 270, 2475, 225),
    Text("Later_Commands", "OtherCommands", "", 2700, 510, 2475, 1665, K::CommandsField),
    Frame("Frame6", "Page_Advanced", "Client Downloading", 5640, 600, 3255, 1935),
    Question("Frame6", "Allow Clients to download (maps/etc.)?", 120, 300, 3015, 420),
    YES_NO_SWITCH("download_yes", "download_no", "Frame6", 240, 780, true),
    Label("Frame6", "Max Packets", 1080, 1350, 1935, 225),
    Number("MaxPackets", "Frame6", "30", 240, 1320, 735, 285, 3),
    Frame("flood_frame", "Page_Advanced", "Flood Protection", 5640, 2640, 3255, 1065),
    Question("flood_frame", "Server Flood Protection", 120, 300, 3015, 225),
    YES_NO("flood_yes", "flood_no", "flood_frame", 240, 630, true),
    Frame("srv_max_rate", "Page_Advanced", "Server Max Rate", 5640, 3720, 3255, 2415),
    Question("srv_max_rate", "WARNING:  Do not use this unless you know what you're doing! (really)", 120, 270, 3015,
             600),
    Question("srv_max_rate", "Write MaxRate?", 120, 960, 1575, 225),
    Switch("write_max_yes", "srv_max_rate", "Yes", 120, 1260, 735, 255, false),
    Switch("write_max_no", "srv_max_rate", "No", 900, 1260, 735, 255, true),
    Label("srv_max_rate", "Server Max Rate", 120, 1950, 1575, 225),
    Number("MaxRate", "srv_max_rate", "7000", 120, 1620, 735, 285, 5, false),
    Question("srv_max_rate", "Suggestions:", 1800, 960, 1335, 225),
    Label("srv_max_rate", "Modem. 2-4K", 1800, 1230, 1335, 225),
    Label("srv_max_rate", "ISDN...  3-5K", 1800, 1470, 1335, 225),
    Label("srv_max_rate", "Cable...  5-8K", 1800, 1710, 1335, 225),
    Label("srv_max_rate", "DSL..... 6-9K", 1800, 1950, 1335, 225),

    // Maps
    Label("Page_Maps", "Map List", 120, 480, 1695, 225),
    Does(Command::ShowPreview, {.name = "LoadedMaps", .kind = K::ListBox, .parent = "Page_Maps", .text = "",
                                .left = 120, .top = 720, .width = 1695, .height = 3765}),
    Does(Command::AddMap, {.name = "b_add_map", .kind = K::Button, .parent = "Page_Maps", .text = ">>", .left = 2280,
                           .top = 1740, .width = 375, .height = 375}),
    {.name = "", .kind = K::Label, .parent = "Page_Maps", .text = "ADD", .left = 2055, .top = 2160, .width = 825,
     .height = 225, .align = TextAlign::Centre},
    Does(Command::RemoveMap, {.name = "b_del_map", .kind = K::Button, .parent = "Page_Maps", .text = "<<",
                              .left = 2280, .top = 2580, .width = 375, .height = 375}),
    {.name = "", .kind = K::Label, .parent = "Page_Maps", .text = "REMOVE", .left = 2055, .top = 3000, .width = 825,
     .height = 225, .align = TextAlign::Centre},
    Label("Page_Maps", "Selected Maps", 3120, 480, 1695, 225),
    Does(Command::ShowPreview, {.name = "SelectedMaps", .kind = K::ListBox, .parent = "Page_Maps", .text = "",
                                .left = 3120, .top = 720, .width = 1695, .height = 3765}),
    Picture("i_assimilation", false),
    Picture("i_resistance", false),
    Picture("i_data_matrix", false),
    Picture("i_bravery", false),
    Picture("i_waste_disposal", false),
    Picture("i_the_machine", false),
    Picture("i_hanger", false),
    Picture("i_mutiny", false),
    Picture("i_showdown", false),
    Picture("i_siege", false),
    Picture("i_isolation", false),
    Picture("i_dangerous_cargo", false),
    Picture("i_honor", false),
    Picture("i_boarding_party", false),
    Picture("i_sea_temple", false),
    Picture("i_delta_station", false),
    Picture("i_rure_station", false),
    Picture("i_unknown", true),
    Picture("i_levelshot", false),  // the game's own levelshot of the map clicked, where it has one
    {.name = "MapText", .kind = K::ReadOnlyText, .parent = "Page_Maps", .text = "", .left = 5280, .top = 4380,
     .width = 3375, .height = 375, .font = F::ArialBold975, .align = TextAlign::Centre},
    {.name = "MapText2", .kind = K::ReadOnlyText, .parent = "Page_Maps", .text = "", .left = 5280, .top = 4740,
     .width = 3375, .height = 375, .font = F::ArialBold975, .align = TextAlign::Centre},
    // Replaced by what the game folder's BaseEF was found to hold, once it is looked through.
    Named("MapNote", Label("Page_Maps",
          "No game folder is recorded, so only the maps that came with the game are listed.",
          360, 4800, 3735, 1215)),

    // Bots
    Label("Page_Bots", "Bots", 120, 480, 1695, 225),
    Does(Command::ShowBot, {.name = "LoadedBots", .kind = K::ListBox, .parent = "Page_Bots", .text = "", .left = 120,
                            .top = 720, .width = 1695, .height = 3765}),
    Does(Command::AddBot, {.name = "b_add_bot", .kind = K::Button, .parent = "Page_Bots", .text = ">>", .left = 2280,
                           .top = 1740, .width = 375, .height = 375}),
    {.name = "", .kind = K::Label, .parent = "Page_Bots", .text = "ADD", .left = 2055, .top = 2160, .width = 825,
     .height = 225, .align = TextAlign::Centre},
    Does(Command::RemoveBot, {.name = "b_del_bot", .kind = K::Button, .parent = "Page_Bots", .text = "<<",
                              .left = 2280, .top = 2580, .width = 375, .height = 375}),
    {.name = "", .kind = K::Label, .parent = "Page_Bots", .text = "REMOVE", .left = 2055, .top = 3000, .width = 825,
     .height = 225, .align = TextAlign::Centre},
    Label("Page_Bots", "Bots on the server", 3120, 480, 1695, 225),
    Does(Command::ShowBot, {.name = "SelectedBots", .kind = K::ListBox, .parent = "Page_Bots", .text = "",
                            .left = 3120, .top = 720, .width = 1695, .height = 3765}),
    {.name = "i_bot", .kind = K::Picture, .parent = "Page_Bots", .text = "", .left = 5040, .top = 540, .width = 1935,
     .height = 1935},
    {.name = "BotText", .kind = K::ReadOnlyText, .parent = "Page_Bots", .text = "", .left = 7035, .top = 960,
     .width = 1860, .height = 375, .font = F::ArialBold975, .align = TextAlign::Centre},
    {.name = "BotText2", .kind = K::ReadOnlyText, .parent = "Page_Bots", .text = "", .left = 7035, .top = 1320,
     .width = 1860, .height = 375, .align = TextAlign::Centre},
    Frame("BotSkillFrame", "Page_Bots", "Skill", 5040, 2520, 3855, 615),
    SkillOption(1, Option("bot_skill_1", "BotSkillFrame", "1", 120, 300, 600, 255, false)),
    SkillOption(2, Option("bot_skill_2", "BotSkillFrame", "2", 780, 300, 600, 255, true)),
    SkillOption(3, Option("bot_skill_3", "BotSkillFrame", "3", 1440, 300, 600, 255, false)),
    SkillOption(4, Option("bot_skill_4", "BotSkillFrame", "4", 2100, 300, 600, 255, false)),
    SkillOption(5, Option("bot_skill_5", "BotSkillFrame", "5", 2760, 300, 600, 255, false)),
    Frame("BotTeamFrame", "Page_Bots", "Team", 5040, 3180, 3855, 615),
    TeamOption(BotTeam::Auto, Option("bot_team_auto", "BotTeamFrame", "Auto", 120, 300, 900, 255, true)),
    TeamOption(BotTeam::Red, Option("bot_team_red", "BotTeamFrame", "Red", 1140, 300, 900, 255, false)),
    TeamOption(BotTeam::Blue, Option("bot_team_blue", "BotTeamFrame", "Blue", 2160, 300, 900, 255, false)),
    Fitted(Label("Page_Bots", "Shown Name:", 5040, 3945, 1575, 225)),
    Does(Command::EditBotName, {.name = "BotShownName", .kind = K::TextField, .parent = "Page_Bots", .text = "",
                                .left = 6660, .top = 3900, .width = 2235, .height = 315, .maxLength = 35}),
    Fitted(Label("Page_Bots", "Join After (seconds):", 5040, 4335, 1575, 225)),
    Does(Command::EditBotDelay, {.name = "BotJoinSeconds", .kind = K::NumberField, .parent = "Page_Bots",
                                 .text = "0", .left = 6660, .top = 4290, .width = 735, .height = 315, .maxLength = 4}),
    // The class it plays under Specialties: on with Specialties only.
    Fitted(Label("Page_Bots", "Class:", 5040, 4725, 1575, 225)),
    Does(Command::BotClass, {.name = "BotClass", .kind = K::DropDownList, .parent = "Page_Bots", .text = "",
                             .left = 6660, .top = 4680, .width = 2235, .height = 2100}),
    Named("BotNote", Label("Page_Bots", "", 120, 4680, 4800, 735)),
    Label("Page_Bots",
          "Minimum Players on the Players tab still makes the game add (and remove) its own bots on top of these, "
          "until that many players are on the server.",
          120, 5460, 8775, 435, C::Blue, F::ArialItalic825),

    // About. The version comes from the program's version resource.
    Frame("AboutFrame", "Page_About", "About Vexlar", 240, 600, 8535, 1560),
    Named("AboutVersion", Label("AboutFrame", "Vexlar", 240, 390, 8055, 315, C::Default, F::ArialBold12)),
    Label("AboutFrame", "Sets up and starts the multiplayer server of Star Trek Voyager Elite Force.", 240, 900, 8055,
          420),
    Frame("ZlibFrame", "Page_About", "zlib", 240, 2280, 8535, 1095),
    Label("ZlibFrame",
          "Vexlar reads the game's PK3 files with zlib, Copyright (C) Jean-loup Gailly and Mark Adler (zlib.net), "
          "which is provided 'as-is', without any express or implied warranty.",
          240, 390, 8055, 420),
    // Each link is shown only when the build sets its address.
    Does(Command::OpenMailLink, {.name = "Label97", .kind = K::LinkLabel, .parent = "Page_About", .text = "",
                                 .left = 6600, .top = 5400, .width = 2175, .height = 255,
                                 .font = F::SansSerifBoldUnderline825, .colour = C::Blue}),
    Does(Command::OpenWebLink, {.name = "Label96", .kind = K::LinkLabel, .parent = "Page_About", .text = "",
                                .left = 6600, .top = 5640, .width = 2175, .height = 255,
                                .font = F::SansSerifBoldUnderline825, .colour = C::Blue}),
};

#undef YES_NO
#undef YES_NO_SWITCH
#undef YES_NO_AS

// Each caption is paired with the page entry it brings to the front, in the same order as the Page
// entries in kLayout. The 7 in the type must grow with every new tab; more initializers than that
// will not compile.
constexpr std::array<TabCaption, 7> kTabs{{
    {"Server Type", "Page_ServerType"},
    {"Settings", "Page_Settings"},
    {"Players", "Page_Players"},
    {"Advanced", "Page_Advanced"},
    {"Maps", "Page_Maps"},
    {"Bots", "Page_Bots"},
    {"About", "Page_About"},
}};

}  // namespace

// A view onto the file's static array. It copies no entry and stays valid for the whole run.
std::span<const ControlSpec> MainWindowLayout() { return {std::begin(kLayout), std::end(kLayout)}; }

// Builds a new ControlTable from the layout on every call. The two lookups below call this too, so
// each of them builds a table of its own.
ControlTable MainWindowTable() { return ControlTable(MainWindowLayout()); }

// Builds a table just for this lookup. The name it matches is an entry's `name` field, not the
// parent name that Label and Question take as their first argument.
const ControlSpec* FindControlSpec(std::string_view name) { return MainWindowTable().Find(name); }

// Like FindControlSpec, but asks the freshly built table for the entry's index. Because the table
// is always built from the same constant layout, the answer for a name does not change between
// calls.
int ControlIndex(std::string_view name) { return MainWindowTable().IndexOf(name); }

// The seven captions, matched by page name to the Page entries under TAB_General.
std::span<const TabCaption> MainWindowTabs() { return kTabs; }
