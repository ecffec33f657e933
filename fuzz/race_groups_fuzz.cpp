// Any bytes as a player model's groups.cfg, and as its animation.cfg.
#include <cstddef>
#include <cstdint>

#include "gamedata/race_groups.h"

// The same bytes are read as both files, and the races found must fit 272 bytes, counting one
// separator each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> races = ModelRaces(text, text);
    std::size_t length = 0;
    for (const std::string& race : races) length += race.size() + 1;
    if (length > 256 + 16) __builtin_trap();
    // Races merged from this read and from one with the second text empty must all be writable
    // names.
    for (const std::string& race : ListRaces({races, ModelRaces(text, "")}))
        if (!IsWritableRaceName(race)) __builtin_trap();
    return 0;
}
