#pragma once
// What the window sends to the game's remote console is checked first, so
// that the game runs exactly the command the host means:
//  - a message said to every player ("say <text>") holds no double quote
//    (the game wraps the text in quotes for the players' screens, and a quote
//    would end it there), no semicolon (a console line runs what follows one
//    as a command of its own), no line break or other control character (the
//    game reads a packet's first line only) and fits the game's line;
//  - the host's own command fits the game's line and is one line;
//  - a level is a map's file name and nothing else.
// Each refusal is a message in the window's words; nothing refused is sent.
#include <optional>
#include <string>
#include <string_view>

// The longest message said: the game sends it to the players as
// chat "console: <text>", and drops a server command over 1,022 bytes.
inline constexpr std::size_t kLongestSaidText = 1022 - std::string_view("chat \"console: \"").size();
// The longest line the game reads from a packet ("rcon <password> <command>").
inline constexpr std::size_t kLongestRemoteLine = 1023;

std::optional<std::string> SayRefusal(std::string_view text);
std::optional<std::string> CommandRefusal(std::string_view command, std::string_view consolePassword);
// Whether `map` is a map's file name: letters, digits, "_", "-" and "." only, at most 63 of them.
bool IsMapName(std::string_view map);
