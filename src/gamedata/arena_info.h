#pragma once
// The game's arena info (scripts/arenas.txt and scripts/*.arena): one info
// block per map, such as { map "ctf_kln1" longname "Honor" type "ctf" }.
#include <string>
#include <string_view>
#include <vector>

struct ArenaInfo {
    std::string map;       // empty when the block names none
    std::string longName;  // empty when the block names none
    std::vector<std::string> types;  // the words of "type", as written
};

// Every block of `text`, in order, read as ParseInfoBlocks reads it. Keys are
// matched without regard to case; when a block repeats a key, the last value counts.
std::vector<ArenaInfo> ParseArenaInfo(std::string_view text);

// Whether the block lists `type` among its types (any case).
bool HasArenaType(const ArenaInfo& info, std::string_view type);
