#pragma once
// The game's arena info: scripts/arenas.txt and scripts/*.arena, blocks of
// key "value" pairs in braces, one block per map, such as
//     { map "ctf_kln1" longname "Honor" type "ctf" }
// Read by the game's own token rules: words end at white space or a byte
// above 127, "quoted strings" may hold anything but a quote, // and /* */ are
// comments, a key's value stands on the key's line, a token keeps at most
// 1023 characters, and a NUL ends the text.
#include <string>
#include <string_view>
#include <vector>

struct ArenaInfo {
    std::string map;       // empty when the block names none
    std::string longName;  // empty when the block names none
    std::vector<std::string> types;  // the words of "type", as written
};

// Every block of `text`, in order. Keys are matched without regard to case;
// when a block repeats a key, the last value counts. Text after a stray token
// where a block should open is ignored, and a block that the text ends inside
// counts with the pairs read so far, as the game reads them.
std::vector<ArenaInfo> ParseArenaInfo(std::string_view text);

// Whether the block lists `type` among its types (any case).
bool HasArenaType(const ArenaInfo& info, std::string_view type);
