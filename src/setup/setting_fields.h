#pragma once
// Every server setting as one row of one table: the main window's controls
// that hold it, the ServerSettings member it fills, the name messages give it,
// and the line of the server script it becomes. The script writer, the
// code-page check, the window's settings model and its digit filter all read
// this table, so a new setting is a new row (and its member and its control).
//
// The table reads both ways: a script line that starts with a row's constant
// text carries that row's value, quoted or bare as the row says, and sets the
// row's member; `when` says which switch the line also tells about.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "setup/server_settings.h"

enum class SettingKind {
    Text,        // free text, any character (a std::string member)
    Digits,      // NumberText: its field takes digits only
    YesNo,       // a pair of options, yes first (a bool member); written "1" or "0"
    CheckBox,    // a check box (a bool member)
    GameType,    // four options in the order of GameType; written 1 to 4
    ServerKind,  // two options in the order of ServerKind
};

enum class Quoting {
    Quoted,  // the value between two double quotes, nothing escaped
    Bare,    // the value straight after the constant text
};

// When the script carries the row, against the switch named by `switchedBy`.
enum class WrittenWhen {
    Always,
    SwitchedOn,      // only while the switch is on
    ZeroWhenOff,     // always; "0" in place of the value while the switch is off
    EmptyWhenOff,    // always; an empty value while the switch is off
    CaptureTheFlag,  // only with the game type Capture The Flag
};

// A setting's line of the script. A setting with no text has no line: it is
// shown on the window only, or it goes on the command line.
struct ScriptRow {
    std::string_view text;  // the constant text before the value, trailing spaces included
    Quoting quoting = Quoting::Quoted;
    WrittenWhen when = WrittenWhen::Always;
    bool ServerSettings::*switchedBy = nullptr;
};

struct SettingField {
    std::string_view caption;  // the setting as the window's messages name it
    SettingKind kind;
    // The controls of the main window that hold it: a field or check box;
    // for a yes/no, its "Yes" and its "No"; for a game type or server kind,
    // its options in the order of the enum.
    std::array<std::string_view, 4> controls{};
    std::string ServerSettings::*text = nullptr;  // Text and Digits
    bool ServerSettings::*yes = nullptr;          // YesNo and CheckBox
    ScriptRow script{};
};

// Every setting, in the order of the script's lines; settings without a line
// stand next to the setting they belong with.
std::span<const SettingField> ServerSettingFields();

// The lines that open every script, before the settings.
std::span<const std::string_view> ScriptHeaderLines();

// The value the row's script line carries for `settings`, unquoted, or nothing
// when the line is not written.
std::optional<std::string> ScriptValue(const SettingField& field, const ServerSettings& settings);

// The row whose control (any of them) is named `control`, or nullptr.
const SettingField* FindSettingField(std::string_view control);

// Whether the game tells clients that a password is needed to join: it sets
// g_needpass itself whenever g_password holds a password ("none" counts as none).
bool GameNeedsPassword(std::string_view serverPassword);
