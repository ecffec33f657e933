#pragma once
// The seventeen stock multiplayer maps that a rotation can be built from.
#include <span>
#include <string_view>

struct MapEntry {
    std::string_view ListLabel;       // shown in the lists; the key of every lookup
    std::string_view PreviewTitle;    // shown in MapText when the map is clicked
    std::string_view MapFile;         // the game's own name of the map
    bool IsCtf;                       // a capture-the-flag map
    std::string_view Recommendation;  // shown in MapText2 when the map is clicked
    std::string_view Picture;         // the preview picture (a resource of the program)
};

// All entries, in list order.
std::span<const MapEntry> MapCatalogue();

// The entry whose ListLabel is exactly `label` (same characters and case), or nullptr.
const MapEntry* FindByLabel(std::string_view label);

// The preview shown before any map has been clicked.
inline constexpr std::string_view kUnknownPicture = "i_unknown";
