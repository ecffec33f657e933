// Any bytes as an info file: arena info and bot files.
#include <cstddef>
#include <cstdint>

#include "gamedata/arena_info.h"
#include "gamedata/bot_roster.h"
#include "gamedata/info_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every key of every block must be non-empty, and every key and value must stay within
    // kLongestInfoToken, or the run traps.
    for (const InfoBlock& block : ParseInfoBlocks(text))
        for (const auto& [key, value] : block.pairs)
            if (key.empty() || key.size() > kLongestInfoToken || value.size() > kLongestInfoToken) __builtin_trap();
    for (const ArenaInfo& info : ParseArenaInfo(text)) HasArenaType(info, "ctf");
    // The same bytes are read again as a single bot file. Every bot listed must have a writable
    // name and a non-empty shown name.
    const BotText bots{std::string(text), "fuzz.pk3"};
    std::vector<GameBot> roster;
    std::vector<std::string> leftOutIn;
    ListBots({&bots}, roster, leftOutIn);
    for (const GameBot& bot : roster)
        if (!IsWritableBotName(bot.name) || bot.shownName.empty()) __builtin_trap();
    return 0;
}
