#pragma once
// The game's own modifications of play, each a switch the server reports in
// its server info (g_pModAssimilation and so on, 0 or 1, taking effect when a
// level loads), and the rules by which the game's "Create Server" menu offers
// them: which game types allow which, and which exclude which. The menu hides
// a modification the game type does not allow, greys one that a chosen
// modification excludes, and turns off what a new game type or a newly
// chosen modification rules out.
#include <array>
#include <string_view>

#include "setup/server_settings.h"

enum class Modification { Assimilation, Specialties, Disintegration, Elimination, ActionHero };
inline constexpr std::size_t kModificationCount = 5;

inline constexpr std::array<Modification, kModificationCount> kModifications{
    Modification::Assimilation, Modification::Specialties, Modification::Disintegration, Modification::Elimination,
    Modification::ActionHero};

// The modification as the game's menu names it ("Action Hero").
std::string_view ModificationName(Modification modification);

// The game's console variable ("g_pModActionHero").
std::string_view ModificationVariable(Modification modification);

// Whether `gameType` allows `modification`: Assimilation in Team Death Match
// only, Action Hero in 1 vs. 1 and Death Match only, Elimination in all but
// Capture The Flag, Specialties and Disintegration in all.
bool GameTypeAllows(GameType gameType, Modification modification);

// Whether `chosen`, while on, rules out `other`. Assimilation and Action Hero
// rule out every other one; Specialties and Disintegration rule out each
// other (and Assimilation and Action Hero); Elimination rules out Assimilation
// and Action Hero and goes with Specialties or Disintegration.
bool Excludes(Modification chosen, Modification other);

// The modifications of a setup, on or off, in the order of kModifications.
using ModificationSet = std::array<bool, kModificationCount>;

inline bool IsOn(const ModificationSet& set, Modification modification) {
    return set[static_cast<std::size_t>(modification)];
}

// Whether `modification` can be switched on now: the game type allows it and
// no modification that is on excludes it.
bool CanChoose(GameType gameType, const ModificationSet& on, Modification modification);

// Whether the game's menu would let these be on together under `gameType`.
bool AllowedTogether(GameType gameType, const ModificationSet& on);

// `on` without what `gameType` does not allow, as the menu turns them off when
// the game type changes.
ModificationSet ForGameType(GameType gameType, ModificationSet on);
