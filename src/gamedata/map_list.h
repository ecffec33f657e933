#pragma once
// The maps on offer in the Map List: the stock maps of the catalogue first,
// as they always are, then the maps found in the game folder, sorted by label.
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/game_maps.h"

struct MapListEntry {
    std::string ListLabel;     // the key of every lookup: unique in the list
    std::string PreviewTitle;  // shown in MapText
    std::string MapFile;       // written into the rotation as "map <MapFile>"
    bool IsCtf = false;
    std::string SecondLine;    // shown in MapText2: the recommendation, or the archive a found map came from
    std::string Picture;       // the built-in picture shown when the game has no levelshot
};

struct MapList {
    std::vector<MapListEntry> entries;  // in list order
};

// The stock maps alone (also the list while no game folder has been scanned).
const MapList& StockMapList();

// The stock maps, then the index's found maps.
MapList BuildMapList(const GameMapIndex& index);

// The entry whose ListLabel is exactly `label`, or nullptr.
const MapListEntry* FindInMapList(const MapList& list, std::string_view label);

// The Maps tab's note about the scanned game folder: how many maps were found
// in how many archives, or, when none were, how many archives were looked
// through; then the names of any files that could not be read.
std::string FoundMapsNote(const GameMapIndex& index);
