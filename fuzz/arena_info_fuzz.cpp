// Any bytes as arena info.
#include <cstddef>
#include <cstdint>

#include "maps/arena_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ArenaInfo& info : ParseArenaInfo(text)) {
        // Each map and long name must stay within 1,023 bytes, or the run traps. HasArenaType is
        // called only to exercise it.
        if (info.map.size() > 1023 || info.longName.size() > 1023) __builtin_trap();
        HasArenaType(info, "ctf");
    }
    return 0;
}
