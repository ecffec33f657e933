#pragma once
// Which slot to kick: the game's console command "status" lists every slot in
// use with its number, score, ping and the player's name, and "clientkick
// <slot>" kicks by that number. The name in a status line is the game's own
// bytes, colour codes and all, followed in the engines of the game's family
// by one of two tails:
//   ioquake3 and its Elite Force engine: "<name><spaces>^7<address><spaces> <rate>"
//   the original engines:                "<name>^7<spaces><lastmsg> <address><spaces><qport> <rate>"
// The ping is "CON"/"CNCT" for a player still connecting and "ZMB"/"ZMBI" for
// one who has just left.
//
// A player is found by the exact bytes of the name the status query gave. Two
// players of one name are told apart by their order, which both lists keep
// (slot order), and only while the two lists hold the same players by name;
// anything less certain kicks nobody.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's own command to kick the player in a slot.
std::string KickCommand(int slot);

struct KickTarget {
    std::optional<int> slot;  // the slot to kick, or nobody
    std::string why;          // why nobody, in the window's words (empty with a slot)
};

// The slot of the player shown at `selected` of `shownNames` (the raw names of
// the status query's players, in its order), found in `statusText`, the
// console's "status" answer. `shownName` is how the window names the player.
KickTarget FindKickTarget(std::string_view statusText, const std::vector<std::string>& shownNames,
                          std::size_t selected, std::string_view shownName);

// A player's line of a "status" answer: its slot, whether the player has left
// and the text from the name on; nullopt when it is no such line.
struct StatusSlot {
    int slot = 0;
    bool left = false;
    std::string_view rest;
};
std::optional<StatusSlot> ReadStatusSlot(std::string_view line);

// Whether `rest` (see StatusSlot) is the name `rawName` and one of the tails above.
bool NameEndsTheLine(std::string_view rest, std::string_view rawName);
