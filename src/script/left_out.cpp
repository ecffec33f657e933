/*
 * Turns a command into the short text a user is shown for a left-out line.
 */
#include "script/left_out.h"

#include "platform/ansi_text.h"

namespace {

constexpr std::size_t kShownCommandLength = 60;

}  // namespace

std::string ShownCommand(std::string_view command) {
    const std::size_t first = command.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    command = command.substr(first, command.find_last_not_of(" \t") - first + 1);
    // Cuts at 60 bytes before converting; "..." marks a longer command.
    std::string shown = AnsiToUtf8(command.substr(0, kShownCommandLength));
    if (command.size() > kShownCommandLength) shown += "...";
    return shown;
}
