#pragma once
// Every control of the server window, where it stands (in twips) and how it
// starts: what the watched server is doing, who is on it, Kick, Restart and
// Stop; and beside them the game's remote console: a command and its replies,
// a message to the players, the level, and warned restarts.
#include <cstdint>

#include "gui/control_spec.h"

// What the server window's buttons do, carried in their entries' command number.
enum class ServerWindowCommand : std::uint8_t {
    None,
    RestartServer,  // Restart
    StopServer,     // Stop
    SendCommand,    // Send: a command to the game's console
    KickPlayer,     // Kick: the selected player
    SayMessage,     // Say: a message to every player
    ChangeLevel,    // Go: the chosen level now
    NextLevel,      // Next Level of the rotation
    RestartLevel,   // Restart Level
    CancelWarning,  // Cancel of a warned restart or stop
};

// Every control, in keyboard focus order; each value's caption label comes just before it.
ControlTable ServerWindowTable();

// The window's client area in twips.
inline constexpr int kServerWindowClientWidth = 9960;
inline constexpr int kServerWindowClientHeight = 5640;
