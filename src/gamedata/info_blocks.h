#pragma once
// The game's info files: scripts/arenas.txt and scripts/*.arena for maps,
// scripts/bots.txt and scripts/*.bot for bots. Blocks of key "value" pairs in
// braces, one block per map or bot, such as
//     { map "ctf_kln1" longname "Honor" type "ctf" }
//     { name "Munro" funname "^3Munro" model "munro/red" aifile "bots/munro_c.c" }
// Read by the game's own token rules: words end at white space or a byte
// above 127, "quoted strings" may hold anything but a quote, // and /* */ are
// comments, a key's value stands on the key's line, a token keeps at most
// 1023 characters, and a NUL ends the text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::size_t kLongestInfoToken = 1023;

struct InfoBlock {
    std::vector<std::pair<std::string, std::string>> pairs;  // key and value, in the block's order

    // The value of `key` (any case); when the block repeats a key the last
    // value counts, as the game keeps it. Empty when the block has no such key.
    std::string_view Value(std::string_view key) const;
};

// Every block of `text`, in order. Text after a stray token where a block
// should open is ignored, and a block that the text ends inside counts with
// the pairs read so far, as the game reads them.
std::vector<InfoBlock> ParseInfoBlocks(std::string_view text);

// A value as a list shows it (a map's long name, a bot's funname): the game's
// colour codes (^ and a letter or digit) left out, control characters as
// blanks, no blanks at the ends, from the ANSI code page to UTF-8.
std::string ShownText(std::string_view raw);
