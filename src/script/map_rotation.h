#pragma once
// The block that ends the server script: one console variable per rotation
// entry, each loading its map and pointing nextmap at the following one, the
// last pointing back to m1; then "vstr m1" starts the chain.
#include <string>
#include <vector>

#include "gamedata/map_list.h"

// Appends the rotation lines and the closing "vstr m1" for `labels` (labels of
// `maps`, first to last, at least one) to `script`. Each line loads the map
// file of its label's entry.
void WriteMapRotation(std::string& script, const std::vector<std::string>& labels,
                      const MapList& maps = StockMapList());
