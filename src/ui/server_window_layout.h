#pragma once
// Every control of the server window, where it stands (in twips) and how it
// starts: what the watched server is doing, who is on it, Restart and Stop.
#include <cstdint>

#include "gui/control_spec.h"

// What the server window's buttons do, carried in their entries' command number.
enum class ServerWindowCommand : std::uint8_t {
    None,
    RestartServer,  // Restart
    StopServer,     // Stop
};

// Every control, in keyboard focus order; each value's caption label comes just before it.
ControlTable ServerWindowTable();

// The window's client area in twips.
inline constexpr int kServerWindowClientWidth = 6120;
inline constexpr int kServerWindowClientHeight = 5640;
