#pragma once
// The settings lines of the server script "vexlar.cfg" (after its header, see
// server_script_parts.h),
// one line per row of the field table that the script carries, and their
// reading back. Text is UTF-8; every line ends in CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "script/console_commands.h"
#include "setup/server_settings.h"
#include "setup/setting_fields.h"

// The lines of a text typed into a field of several lines: split at CR LF, CR
// or LF; an empty last line (after a final line end) is no line.
std::vector<std::string_view> TextLines(std::string_view text);

// A row's line for `value`, without its line end: `seta sv_hostname "Night"`.
std::string SettingsLine(const SettingField& field, const std::string& value);

// The row whose line sets the console variable `variable` (any letter case), or nullptr.
const SettingField* FindSettingsLine(std::string_view variable);

// Reads the settings lines among `commands` (a script's commands, in order):
// "set", "seta", "sets" or "setu" with a row's variable, or the variable and
// its value alone, as the game's console takes them. The last value of a
// variable counts; the rest stay at their defaults. A line written only while
// its switch is on turns the switch on; "0" or an empty value in place of the
// value turns it off and leaves the field at its default, unless another line
// of that switch says it is on. A yes/no line of its own has the last word.
// `settings` already holds what the comment lines say (the server's kind and
// listing). Returns, by command, those read: a variable's earlier values,
// which count for nothing, and its last one unless its field cannot hold it
// (not a value it takes, or longer than it takes) or the script written from
// the fields would not set it as the host did (its switch off, another game
// type, a server the master servers are not told of). Then that line stays
// the host's own command and counts for no switch; its field shows the value
// where it can hold it and keeps its default otherwise.
std::vector<bool> ReadSettingsLines(const std::vector<ConsoleCommand>& commands, ServerSettings& settings);
