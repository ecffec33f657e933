#pragma once
// The block that ends the server script: one console variable per rotation
// entry, each loading its map and pointing nextmap at the following one, the
// last pointing back to m1; then "vstr m1" starts the chain. And its reading
// back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/map_list.h"
#include "script/console_commands.h"
#include "script/left_out.h"
#include "setup/server_settings.h"

// Appends the rotation lines and the closing "vstr m1" for `labels` (labels of
// `maps`, first to last, at least one) to `script`. Each line loads the map
// file of its label's entry. With a `variable` other than "m" the lines are
// "set <variable>1 …" and the last "vstr <variable>1".
void WriteMapRotation(std::string& script, const std::vector<std::string>& labels,
                      const MapList& maps = StockMapList(), std::string_view variable = "m");

// The name of the rotation's variables before their numbers: "m", unless the
// host's own commands in `settings` (Other Commands, either part, and the
// commands their values hold) name one of m1 to m<levels>, a playlist of the
// host's that the rotation would replace or run; then "vm", "vvm" and so on,
// the first none of whose variables they name.
std::string RotationVariable(const ServerSettings& settings, std::size_t levels);

// The levels the game plays when it runs `commands` (a script's commands, in
// order) as its console does: the last level a "map" runs, then each time
// what the variable nextmap runs when a level ends, until that comes back to
// the first level. Variables of any name and letter case hold the levels; a
// "vstr" anywhere starts a chain. A script that ends on a plain "map x" plays
// x again and again.
struct PlayedRotation {
    std::vector<std::string> labels;   // labels of the Map List, first to last, at most the rotation's 29
    std::vector<bool> consumed;        // by command: those that make the rotation up
    std::optional<std::size_t> start;  // the command that starts the first level, when one does
};

// `maps` is the Map List (a map is found by its file name in any letter
// case). Left out: a level's commands other than its map and the next
// nextmap (the rotation has no place for them), maps the game folder does not
// have, levels after the 29th, and a chain that does not come back to its
// first level. Commands that set nextmap at the top level count for nothing
// beside the rotation, which sets it as the last of them did, and are
// consumed. Commands that play no level of the rotation, such as the
// variables of other chains, are not consumed.
PlayedRotation ReadMapRotation(const std::vector<ConsoleCommand>& commands, const MapList& maps,
                               LeftOutLines& leftOut);
