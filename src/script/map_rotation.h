#pragma once
// The block that ends the server script: one console variable per rotation
// entry, each loading its map and pointing nextmap at the following one, the
// last pointing back to m1; then "vstr m1" starts the chain. And its reading
// back.
#include <string>
#include <vector>

#include "gamedata/map_list.h"
#include "script/console_commands.h"
#include "script/left_out.h"

// Appends the rotation lines and the closing "vstr m1" for `labels` (labels of
// `maps`, first to last, at least one) to `script`. Each line loads the map
// file of its label's entry.
void WriteMapRotation(std::string& script, const std::vector<std::string>& labels,
                      const MapList& maps = StockMapList());

// The levels the game plays when it runs `commands` (a script's commands, in
// order) as its console does: the last level a "map" runs, then each time
// what the variable nextmap runs when a level ends, until that comes back to
// the first level. Variables of any name and letter case hold the levels; a
// "vstr" anywhere starts a chain. A script that ends on a plain "map x" plays
// x again and again.
struct PlayedRotation {
    std::vector<std::string> labels;  // labels of the Map List, first to last, at most the rotation's 29
    std::vector<bool> consumed;       // by command: those that make the rotation up
};

// `maps` is the Map List (a map is found by its file name in any letter
// case). Left out: a level's commands other than its map and the next
// nextmap (the rotation has no place for them), maps the game folder does not
// have, levels after the 29th, and a chain that does not come back to its
// first level. Commands that play no level of the rotation, such as the
// variables of other chains, are not consumed.
PlayedRotation ReadMapRotation(const std::vector<ConsoleCommand>& commands, const MapList& maps,
                               LeftOutLines& leftOut);
