/*
 * Decides whether the ">>" button may add the selected map, and supplies the starting contents of
 * the two lists.
 */
#include "maps/rotation_rules.h"

#include "maps/map_catalogue.h"

AddDecision DecideAddMap(int nextMapSlot, std::string_view selectedLabel, bool ctfGame) {
    // Slots count from 1, so the rotation is full once nextMapSlot passes kMaxRotationEntries.
    if (nextMapSlot >= kMaxRotationEntries + 1) return {false, kRotationFullMessage};
    if (ctfGame) {
        // In a CTF game only catalogue CTF maps pass; an empty or unknown label gets the CTF
        // message, not the one for no map selected.
        const MapEntry* entry = FindByLabel(selectedLabel);
        if (entry && entry->IsCtf) return {true, nullptr};
        return {false, kCtfOnlyMessage};
    }
    if (selectedLabel.empty()) return {false, kNoMapSelectedMessage};
    return {true, nullptr};
}

std::vector<std::string> SeedRotation() { return {"Assimilation"}; }

std::vector<std::string> SeedLoadedMaps() {
    std::vector<std::string> labels;
    for (const MapEntry& entry : MapCatalogue()) labels.emplace_back(entry.ListLabel);
    return labels;
}
