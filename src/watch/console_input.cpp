/*
 * Checks text before the window sends it to the remote console. SayRefusal and CommandRefusal test
 * their rules in order and return the message of the first rule broken, or nullopt when the text
 * may be sent. IsMapName accepts 1 to 63 letters, digits, "_", "-" and ".".
 */
#include "watch/console_input.h"

#include <algorithm>

#include "watch/remote_console.h"

namespace {

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes above 0x7F pass, so names and text in the system's code page are kept.
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

std::optional<std::string> SayRefusal(std::string_view text) {
    // Text of spaces only counts as empty. Tabs are not skipped here; the control check below
    // refuses them.
    if (text.find_first_not_of(' ') == std::string_view::npos) return "Type a message to say first.";
    if (text.find('"') != std::string_view::npos)
        return "A message cannot hold a double quote (\"): the game would end the message there.";
    if (text.find(';') != std::string_view::npos)
        return "A message cannot hold a semicolon (;): the game's console would run what follows it as a command.";
    if (HasControl(text))
        return "A message cannot hold a line break or other control character: the game reads one line only.";
    // The size is counted in bytes, so a character of several bytes counts more than once.
    if (text.size() > kLongestSaidText)
        return "A message can be at most " + std::to_string(kLongestSaidText) +
               " characters long: the game drops a longer one. This one has " + std::to_string(text.size()) + ".";
    return std::nullopt;
}

std::optional<std::string> CommandRefusal(std::string_view command, std::string_view consolePassword) {
    if (command.find_first_not_of(' ') == std::string_view::npos) return "Type a console command first.";
    if (HasControl(command))
        return "A command cannot hold a line break or other control character: the game reads one line only.";
    // The whole built line is measured, so "rcon", the password and the quotes added around a
    // password with a space count too. For example, password "pw" and command "status" give "rcon
    // pw status", which is 14.
    const std::size_t line = RemoteCommandPacket(consolePassword, command).size() - 4;  // without the four 0xFF bytes
    if (line > kLongestRemoteLine)
        return "The command is too long: the game reads at most " + std::to_string(kLongestRemoteLine) +
               " characters of a remote command with the console password, and cuts the rest.";
    return std::nullopt;
}

bool IsMapName(std::string_view map) {
    return !map.empty() && map.size() <= 63 && std::all_of(map.begin(), map.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}
