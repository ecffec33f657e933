// Any datagrams as the answers of the game's remote console on the watched
// server's port: oversized, split, binary, full of control characters. The
// input is a run of datagrams, each after a two-byte length (low byte first).
// What is kept, shown and read of them keeps the limits the readers promise,
// and a kick's slot is only ever one the answer names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "watch/console_exchange.h"
#include "watch/player_slots.h"
#include "watch/remote_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t sent = 0;
    RemoteConsole console([&sent](const std::string&) { ++sent; }, "pw", ConsoleTimes{});
    console.Ask({"status", ConsolePurpose::PlayerSlots}, ConsoleTime(0));
    long long now = 0;
    std::size_t taken = 0;
    while (input.size() >= 2) {
        const std::size_t length = static_cast<std::uint8_t>(input[0]) | (static_cast<std::uint8_t>(input[1]) << 8);
        input.remove_prefix(2);
        const std::string_view datagram = input.substr(0, length);
        input.remove_prefix(datagram.size());
        if (const std::optional<std::string_view> part = console.Reply(datagram, ConsoleTime(now += 10))) {
            taken += part->size();
            if (part->size() > kMaxConsolePacketSize) __builtin_trap();
        }
    }
    const std::optional<ConsoleAnswer> answer = console.Tick(ConsoleTime(now + 100000));
    if (!answer || sent != 1 || answer->text.size() > kMaxConsoleReplySize || answer->text.size() != taken)
        __builtin_trap();

    const std::string shown = ShownReplyText(answer->text, "pw", 4096, true);
    if (shown.size() > 4096) __builtin_trap();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if ((byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F) __builtin_trap();
        if (byte == '\n' && (i == 0 || shown[i - 1] != '\r')) __builtin_trap();
    }
    if (ShownReplyText(answer->text, "pw", kMaxConsoleReplySize, false).find("pw") != std::string::npos)
        __builtin_trap();  // the password is never shown

    // The players as the status query might have listed them: the names of the answer's own lines, and one more.
    std::vector<std::string> shownNames = {"Bob", "^1Red^7Shirt", "Bob"};
    for (std::size_t selected = 0; selected < shownNames.size(); ++selected) {
        const KickTarget target = FindKickTarget(answer->text, shownNames, selected, shownNames[selected]);
        if (target.slot && (*target.slot < 0 || *target.slot > 999 ||
                            answer->text.find(std::to_string(*target.slot)) == std::string::npos))
            __builtin_trap();
        if (!target.slot && target.why.empty()) __builtin_trap();
    }
    return 0;
}
