/*
 * Builds the server window's one-line game description from a ServerStatus. It takes the game
 * type's name first, then adds each modification the status reports as on.
 */
#include "ui/server_game_text.h"

#include <algorithm>

#include "setup/game_modifications.h"

namespace {

std::string GameTypeName(int gameType) {
    switch (gameType) {
        // Type -1 gives an empty start, so the first modification gets no leading ", ".
        case -1: return "";
        case 0:
        case 2: return "Death Match";
        case 1: return "1 vs. 1";
        case 3: return "Team Death Match";
        case 4: return "Capture The Flag";
        // An unknown type shows its number, e.g. 7 gives "game type 7".
        default: return "game type " + std::to_string(gameType);
    }
}

}  // namespace

std::string ServerGameText(const ServerStatus& status) {
    std::string text = GameTypeName(status.gameType);
    // The order comes from kModifications, not from the status. Each modification counts as on
    // when its variable appears in modificationsOn.
    for (Modification modification : kModifications) {
        const std::string_view variable = ModificationVariable(modification);
        const bool on = std::any_of(status.modificationsOn.begin(), status.modificationsOn.end(),
                                    [&](const std::string& key) { return key == variable; });
        if (!on) continue;
        if (!text.empty()) text += ", ";
        text += ModificationName(modification);
    }
    return text;
}
