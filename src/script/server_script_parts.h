#pragma once
// The server script as it is written, in its parts and their order, once for
// every writer and for the check of what the game's console can hold:
//   the header's first line (who wrote the script),
//   a kept script's comment lines (see comment_lines.h),
//   the rest of the header,
//   one settings line for each row of the field table the script carries,
//   the host's Other Commands, a part for each line,
//   the map rotation, ending in "vstr m1" (none for an empty rotation; its
//     variables make way for a playlist of the host's, see map_rotation.h),
//   the bots of the line-up,
//   the host's commands for once the first level is up, a part for each line:
//     the game loads the first level as it runs the rotation's "vstr" and
//     then runs the rest of the script.
// Text is UTF-8; every line ends in CR LF.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/map_list.h"
#include "setup/server_setup.h"

// The script ENGAGE! writes into the game's BaseEF folder, and the game runs.
inline constexpr char kScriptFileName[] = "vexlar.cfg";

// The lines that open every script Vexlar writes, the first naming Vexlar.
std::span<const std::string_view> ScriptHeaderLines();

enum class ScriptSection {
    Header,
    CommentLines,   // a kept script's only
    Settings,
    OtherCommands,
    Rotation,
    Bots,
    LaterCommands,
};

struct ScriptPart {
    ScriptSection section;
    std::string name;  // as the user is told of it: "the header", a row's caption, "Other Commands, line 2"
    std::string text;  // whole lines, UTF-8
};
using ScriptParts = std::vector<ScriptPart>;

enum class ScriptKind {
    Run,   // the script ENGAGE! writes into BaseEF
    Kept,  // a saved one: the comment lines too
};

// The script of `setup`, its rotation's labels those of `maps`, in its parts.
ScriptParts AssembleServerScript(const ServerSetup& setup, const MapList& maps, ScriptKind kind = ScriptKind::Run);

// The text of the parts whose section lies from `from` to `to`, in their order.
std::string JoinedScript(const ScriptParts& parts, ScriptSection from = ScriptSection::Header,
                         ScriptSection to = ScriptSection::LaterCommands);

// Appends what a script holds before its rotation to `script`: the header,
// every settings line for `settings`, then the host's Other Commands.
void WriteServerSettingsLines(std::string& script, const ServerSettings& settings);
