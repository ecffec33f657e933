#pragma once
// The header and the settings lines that open the server script "vexlar.cfg",
// one line per row of the field table that the script carries, and their
// reading back. Text is UTF-8; every line ends in CR LF.
#include <string>
#include <string_view>

#include "script/console_variables.h"
#include "script/left_out.h"
#include "setup/server_settings.h"
#include "setup/setting_fields.h"

inline constexpr char kScriptFileName[] = "vexlar.cfg";

// Appends the header and every settings line for `settings` to `script`.
void WriteServerSettingsLines(std::string& script, const ServerSettings& settings);

// What stands before a row's value on its line: "seta sv_hostname ".
std::string SettingsLinePrefix(const SettingField& field);

// The row whose line sets the console variable `variable` (any letter case), or nullptr.
const SettingField* FindSettingsLine(std::string_view variable);

// The settings that the values given to the rows' variables stand for; the
// rest stay at their defaults. A value that does not fit its field is left
// out. A line written only while its switch is on turns the switch on; "0" or
// an empty value in place of the value turns it off and leaves the field at
// its default, unless another line of that switch says it is on. A yes/no
// line of its own has the last word.
void ReadSettingsLines(const ConsoleVariables& rows, ServerSettings& settings, LeftOutLines& leftOut);
