/*
 * Decides what adding a map to the rotation does, and fills the two starting lists, with the
 * loaded maps taken label by label from the Map List.
 */
#include "setup/rotation_rules.h"

AddDecision DecideAddMap(int nextMapSlot, std::string_view selectedLabel, bool ctfGame, const MapList& maps) {
    // With 29 entries the next slot is 30, so a 30th map is never added.
    if (nextMapSlot >= kMaxRotationEntries + 1) return {false, kRotationFullMessage};
    if (ctfGame) {
        const MapListEntry* entry = FindInMapList(maps, selectedLabel);
        if (entry && entry->IsCtf) return {true, nullptr};
        return {false, kCtfOnlyMessage};
    }
    if (selectedLabel.empty()) return {false, kNoMapSelectedMessage};
    return {true, nullptr};
}

std::vector<std::string> SeedRotation() { return {"Assimilation"}; }

std::vector<std::string> SeedLoadedMaps(const MapList& maps) {
    std::vector<std::string> labels;
    for (const MapListEntry& entry : maps.entries) labels.push_back(entry.ListLabel);
    return labels;
}
