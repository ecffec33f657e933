// Any bytes as a reply on the watched server's port. What is read keeps the
// limits the reader promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "watch/server_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<ServerStatus> status = ParseStatusReply(bytes);
    if (!status) return 0;
    if (size > kMaxStatusReplySize || status->players.size() > static_cast<std::size_t>(kMaxPlayers) ||
        status->maxPlayers < 0 || status->maxPlayers > kMaxPlayers)
        __builtin_trap();
    for (const StatusPlayer& player : status->players)
        for (char c : player.name)
            if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    return 0;
}
