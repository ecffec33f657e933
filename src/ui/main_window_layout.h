#pragma once
// Every control of the main window, where it stands (in twips) and how it
// starts. One table; the window builds itself from it at any DPI.
#include <span>
#include <string_view>

#include "gui/control_spec.h"

// What the main window's controls do, carried in their entries' command
// number. The window carries out its own; the Maps and Bots pages carry out
// those of their controls.
enum class MainWindowCommand : std::uint8_t {
    None,
    Engage,          // ENGAGE!
    Exit,            // Exit
    AddMap,          // >>
    RemoveMap,       // <<
    ShowPreview,     // a click into a map list
    OpenWebLink,     // the About tab's web address
    OpenMailLink,    // the About tab's e-mail address
    SwitchFields,    // an option or check box whose choice switches fields on or off
    Choose,          // an option or check box that only records its choice
    EditText,        // a settings field, kept as typed (a number field takes digits only, by its kind)
    Locked,          // an option that cannot be changed
    OpenSetup,       // Open…: a saved server script into the window
    SaveSetup,       // Save…: the window's setup as a server script
    AddBot,          // >> of the Bots tab
    RemoveBot,       // << of the Bots tab
    ShowBot,         // a click into a bot list
    BotSkill,        // a skill option of the selected line-up entry
    BotTeam,         // a team option of the selected line-up entry
    EditBotName,     // the shown name of the selected line-up entry
    EditBotDelay,    // the join delay of the selected line-up entry
};

// The command an entry of the main window's table carries.
inline MainWindowCommand CommandOf(const ControlSpec& entry) { return entry.command.As<MainWindowCommand>(); }

// Every control, parents before their children, in keyboard focus order.
std::span<const ControlSpec> MainWindowLayout();

// The same table with its look-ups by name.
ControlTable MainWindowTable();

// The entry named `name`, or nullptr. Plain labels (empty names) are not found.
const ControlSpec* FindControlSpec(std::string_view name);

// The control's place in MainWindowLayout(), or -1.
int ControlIndex(std::string_view name);

// The main window's client area in twips, and the height of each tab.
inline constexpr int kMainWindowClientWidth = 9105;
inline constexpr int kMainWindowClientHeight = 7365;
inline constexpr int kTabHeight = 520;

// The captions of TAB_General's tabs, left to right, and the page of each.
struct TabCaption {
    std::string_view caption;
    std::string_view page;
};
std::span<const TabCaption> MainWindowTabs();
