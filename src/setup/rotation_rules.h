#pragma once
// The rules for changing the map rotation (the list SelectedMaps), apart from
// the list controls that show it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/map_list.h"

inline constexpr int kMaxRotationEntries = 29;

inline constexpr char kRotationFullMessage[] = "OK....  That's enough!";
inline constexpr char kCtfOnlyMessage[] = "Selected Gametyp is CTF - Maps must be CTF!";
inline constexpr char kNoMapSelectedMessage[] = "No Map Selected!";
// What an empty rotation gets, from ENGAGE! and from anything else that would
// write a script without maps.
inline constexpr char kNoMapsSelectedMessage[] = "ERROR:  No Maps Selected!";

// What a press of ">>" does: append `label` to the rotation, or show `message`.
struct AddDecision {
    bool append = false;
    const char* message = nullptr;  // set when nothing is appended
};

// `nextMapSlot` is the rotation number the next map would take (entries + 1);
// `selectedLabel` is the label selected in LoadedMaps, "" when none is;
// `ctfGame` is true while the game type is Capture The Flag; `maps` is the
// Map List, whose entries say which maps are capture-the-flag maps.
AddDecision DecideAddMap(int nextMapSlot, std::string_view selectedLabel, bool ctfGame,
                         const MapList& maps = StockMapList());

// The starting lists: the rotation holds "Assimilation" alone, and every
// label of the Map List is on offer, in list order.
std::vector<std::string> SeedRotation();
std::vector<std::string> SeedLoadedMaps(const MapList& maps = StockMapList());
