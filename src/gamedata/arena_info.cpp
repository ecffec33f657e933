/*
 * Turns each info block into an ArenaInfo, with the type value split into words.
 */
#include "gamedata/arena_info.h"

#include "platform/ascii_case.h"

#include "gamedata/info_blocks.h"

namespace {

// Bytes at or below space count as blanks, and the signed cast makes every byte from 0x80 up blank
// too, so non-ASCII bytes split words.
bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }

// For example "ctf  ffa" gives ctf and ffa; an empty or all-blank value gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        if (at > start) words.emplace_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

std::vector<ArenaInfo> ParseArenaInfo(std::string_view text) {
    std::vector<ArenaInfo> infos;
    for (const InfoBlock& block : ParseInfoBlocks(text)) {
        ArenaInfo info;
        info.map = block.Value("map");
        info.longName = block.Value("longname");
        info.types = Words(block.Value("type"));
        infos.push_back(std::move(info));
    }
    return infos;
}

bool HasArenaType(const ArenaInfo& info, std::string_view type) {
    for (const std::string& t : info.types)
        if (SameIgnoringCase(t, type)) return true;
    return false;
}
