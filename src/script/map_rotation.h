#pragma once
// The block that ends the server script: one console variable per rotation
// entry, each loading its map and pointing nextmap at the following one, the
// last pointing back to m1; then "vstr m1" starts the chain. And its reading
// back.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/map_list.h"
#include "script/console_variables.h"
#include "script/left_out.h"

// Appends the rotation lines and the closing "vstr m1" for `labels` (labels of
// `maps`, first to last, at least one) to `script`. Each line loads the map
// file of its label's entry.
void WriteMapRotation(std::string& script, const std::vector<std::string>& labels,
                      const MapList& maps = StockMapList());

// The rotation a script's closing "vstr <start>" runs: from `start` through
// each variable's nextmap until the chain comes back to its start, as labels
// of `maps` (a map is found by its file name in any letter case), at most the
// rotation's 29 entries. `closing` is the vstr command. The variables the
// chain reached are added to `used`; what cannot be followed is left out.
std::vector<std::string> ReadMapRotation(const ConsoleAssignment& closing, const ConsoleVariables& variables,
                                         const MapList& maps, std::set<std::string>& used, LeftOutLines& leftOut);
