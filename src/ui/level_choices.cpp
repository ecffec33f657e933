/*
 * Builds the Change Level choices: first the map file of each rotation label found in the Map
 * List, then every Map List entry's file, skipping empty and repeated names.
 */
#include "ui/level_choices.h"

#include <algorithm>

std::vector<std::string> LevelChoices(const std::vector<std::string>& rotation, const MapList& maps) {
    std::vector<std::string> levels;
    const auto add = [&levels](const std::string& map) {
        if (!map.empty() && std::find(levels.begin(), levels.end(), map) == levels.end()) levels.push_back(map);
    };
    // A rotation label the Map List does not hold adds nothing.
    for (const std::string& label : rotation)
        if (const MapListEntry* entry = FindInMapList(maps, label)) add(entry->MapFile);
    for (const MapListEntry& entry : maps.entries) add(entry.MapFile);
    return levels;
}
