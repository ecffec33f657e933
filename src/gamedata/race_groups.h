#pragma once
// The races a team can be held to (g_team_group_red, g_team_group_blue), found
// as the game's advanced server menu finds them: for every player model in
// models/players2/<model>/, the names its groups.cfg lists, with the model's
// sex from its animation.cfg ("Male" or "Female") and, after "Borg",
// "BorgMale" or "BorgFemale". The game reads groups.cfg by its token rules
// (words, "quoted strings", // and /* */ comments, commas between names) and
// only when it is shorter than kLargestGroupsText bytes; a model's list stops
// short of 256 characters.
#include <string>
#include <string_view>
#include <vector>

// The game reads a groups.cfg of fewer bytes than this and takes nothing from a larger one.
inline constexpr std::size_t kLargestGroupsText = 4999;
// The most of an animation.cfg that is read for the model's sex.
inline constexpr std::size_t kLargestAnimationText = 64u << 10;
// The longest race name offered: it goes into the script as a quoted value.
inline constexpr std::size_t kLongestRaceName = 63;

// The race names one model belongs to, in the game's order: its sex first,
// then the names of `groupsText`. `animationText` is empty when the model has none.
std::vector<std::string> ModelRaces(std::string_view groupsText, std::string_view animationText);

// Whether a race can be written into the script as the game takes it:
// printable ASCII without a double quote, ";" or "\", 1 to kLongestRaceName
// characters.
bool IsWritableRaceName(std::string_view race);

// The races of all models, each once (names compared without case, as the game
// compares them), writable ones only, sorted without regard to case.
std::vector<std::string> ListRaces(const std::vector<std::vector<std::string>>& modelRaces);
