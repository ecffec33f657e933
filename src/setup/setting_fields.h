#pragma once
// Every server setting as one row of one table: the main window's controls
// that hold it, the ServerSettings member it fills, the name messages give it,
// and where it goes: a line of the server script (its command, console
// variable and how the value stands), the game's command line, or a comment
// line of a kept script. The script writer and reader, the kept file, the
// code-page check, the window's settings model and its enabling rules all
// read this table, so a new setting is a new row (and its member and its
// control).
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "setup/server_settings.h"

enum class SettingKind {
    Text,        // free text, any character (a std::string member)
    Digits,      // NumberText: its field takes digits only
    YesNo,       // a pair of options, yes first (a bool member)
    CheckBox,    // a check box (a bool member)
    GameType,    // four options in the order of GameType
    ServerKind,  // two options in the order of ServerKind
};

// Where a setting goes besides the window.
enum class Goes {
    Nowhere,      // the window alone: a switch of other rows, or a value the game never gets
    Script,       // a line of the server script, as `script` says
    CommandLine,  // the game's command line; a kept script has it in a comment line
    CommentLine,  // a comment line of a kept script only: what Vexlar itself does with the server
    OwnLines,     // the script's lines themselves: console commands of the host's, after the settings lines
    // Console commands of the host's that run once the first level is up:
    // after the rotation's start and the bots of the line-up.
    LinesAfterStart,
};

enum class Quoting {
    Quoted,  // the value between two double quotes, nothing escaped
    Bare,    // the value straight after the variable
};

// When the script carries the row, against the row's switch (`switchedBy`).
enum class WrittenWhen {
    Always,
    SwitchedOn,      // only while the switch is on
    ZeroWhenOff,     // always; "0" in place of the value while the switch is off
    EmptyWhenOff,    // always; an empty value while the switch is off
    CaptureTheFlag,  // only with the game type Capture The Flag
    // Only for a server listed on the master servers (ListedOnMasterServers),
    // and only when not empty: without it the game keeps its own value.
    ListedUnlessEmpty,
};

// A setting's line of the script: "<command> <variable><gap><value>".
struct ScriptLine {
    std::string_view command;   // "set" or "seta"
    std::string_view variable;  // the game's console variable
    std::string_view gap = " ";  // what stands between the variable and the value
    Quoting quoting = Quoting::Quoted;
    WrittenWhen when = WrittenWhen::Always;
};

// A setting kept in a saved script as the comment line "//<label>: <value>",
// which the game ignores, whenever its value is not `unless`.
struct CommentLine {
    std::string_view label;
    std::string_view unless;
};

struct SettingField {
    std::string_view caption;  // the setting as the window's messages name it
    SettingKind kind;
    // The controls of the main window that hold it: a field or check box;
    // for a yes/no, its "Yes" and its "No"; for a game type or server kind,
    // its options in the order of the enum.
    std::array<std::string_view, 4> controls{};
    std::string ServerSettings::*member = nullptr;  // Text and Digits
    bool ServerSettings::*flag = nullptr;           // YesNo and CheckBox
    // The yes/no or check box that switches this setting's field on and off;
    // the script line follows it as `script.when` says.
    bool ServerSettings::*switchedBy = nullptr;
    // The option (a control of another row) that must be chosen for this
    // setting's control to be on; it has no say in the script.
    std::string_view onlyWith{};
    Goes goes = Goes::Nowhere;
    ScriptLine script{};    // with Goes::Script
    CommentLine comment{};  // with Goes::CommandLine and Goes::CommentLine
    // What each of `controls` stands for as text, for the kinds of options:
    // a yes/no and a check box stand for "1" and "0" unless they say otherwise.
    std::array<std::string_view, 4> values{};
    // The characters its field takes (as the field counts them, UTF-16 code
    // units); 0 for any number. A longer value is not one the setting holds.
    std::size_t longest = 0;
};

// Every setting, in the order of the script's lines; settings without a line
// stand next to the setting they belong with.
std::span<const SettingField> ServerSettingFields();

// The value a setting holds, as text: a field's text, or what its chosen
// option stands for.
std::string SettingValue(const SettingField& field, const ServerSettings& settings);

// Sets the setting from `value` as SettingValue gives it; false, and nothing
// set, when the value is not one the setting can hold.
bool SetSettingValue(const SettingField& field, ServerSettings& settings, std::string_view value);

// Whether `value` (UTF-8) is no longer than the row's field takes.
bool FitsFieldLength(const SettingField& field, std::string_view value);

// Whether the row is console commands of the host's, one a line (Goes::OwnLines
// or Goes::LinesAfterStart).
bool IsCommandLines(const SettingField& field);

// The value the row's script line carries for `settings`, unquoted, or nothing
// when the line is not written.
std::optional<std::string> ScriptValue(const SettingField& field, const ServerSettings& settings);

// The value the row's comment line carries for `settings`, or nothing when the
// line is not written.
std::optional<std::string> CommentValue(const SettingField& field, const ServerSettings& settings);

// The row whose control (any of them) is named `control`, or nullptr.
const SettingField* FindSettingField(std::string_view control);

// The row of the yes/no or check box that switches `field`, or nullptr.
const SettingField* SwitchOf(const SettingField& field);

// Whether the game announces the server to the master servers: a dedicated
// server with Internet chosen, which the game starts with "dedicated 2". A LAN
// server ("dedicated 1") and a listen server never send the master servers a
// heartbeat.
bool ListedOnMasterServers(const ServerSettings& settings);

// Whether the game tells clients that a password is needed to join: it sets
// g_needpass itself whenever g_password holds a password ("none" counts as none).
bool GameNeedsPassword(std::string_view serverPassword);
