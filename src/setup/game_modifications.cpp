/*
 * Gives each game modification its menu name and console variable, and answers the menu's
 * questions about them. GameTypeAllows and Excludes hold the two rules. CanChoose joins them for
 * one modification against the set that is on, and AllowedTogether applies CanChoose to every
 * modification that is on. ForGameType drops only what the game type forbids and leaves exclusions
 * among the rest as they were.
 */
#include "setup/game_modifications.h"

namespace {

using M = Modification;

struct ModificationInfo {
    std::string_view name;
    std::string_view variable;
};

// The rows follow the order of the Modification enum, because Index turns an enumerator straight
// into a row number.
constexpr ModificationInfo kInfo[] = {
    {"Assimilation", "g_pModAssimilation"},
    {"Specialties", "g_pModSpecialties"},
    {"Disintegration", "g_pModDisintegration"},
    {"Elimination", "g_pModElimination"},
    {"Action Hero", "g_pModActionHero"},
};

std::size_t Index(M modification) { return static_cast<std::size_t>(modification); }

}  // namespace

std::string_view ModificationName(Modification modification) { return kInfo[Index(modification)].name; }

std::string_view ModificationVariable(Modification modification) { return kInfo[Index(modification)].variable; }

bool GameTypeAllows(GameType gameType, Modification modification) {
    switch (modification) {
        case M::Assimilation: return gameType == GameType::GameTeamDM;
        case M::ActionHero: return gameType == GameType::Game1v1 || gameType == GameType::GameDM;
        case M::Elimination: return gameType != GameType::GameCTF;
        case M::Specialties:
        case M::Disintegration: return true;
    }
    return false;
}

bool Excludes(Modification chosen, Modification other) {
    if (chosen == other) return false;
    switch (chosen) {
        case M::Assimilation:
        case M::ActionHero: return true;
        case M::Specialties: return other != M::Elimination;
        case M::Disintegration: return other != M::Elimination;
        case M::Elimination: return other == M::Assimilation || other == M::ActionHero;
    }
    return false;
}

bool CanChoose(GameType gameType, const ModificationSet& on, Modification modification) {
    if (!GameTypeAllows(gameType, modification)) return false;
    // Only whether an on modification excludes this one is checked. Excludes gives the same answer
    // both ways for every pair, so checking the other direction would change nothing.
    for (Modification other : kModifications)
        if (IsOn(on, other) && Excludes(other, modification)) return false;
    return true;
}

bool AllowedTogether(GameType gameType, const ModificationSet& on) {
    for (Modification modification : kModifications)
        if (IsOn(on, modification) && !CanChoose(gameType, on, modification)) return false;
    return true;
}

ModificationSet ForGameType(GameType gameType, ModificationSet on) {
    for (Modification modification : kModifications)
        if (!GameTypeAllows(gameType, modification)) on[Index(modification)] = false;
    return on;
}
