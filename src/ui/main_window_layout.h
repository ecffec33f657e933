#pragma once
// Every control of the main window, where it stands (in twips) and how it
// starts. One table; the window builds itself from it at any DPI.
#include <span>
#include <string_view>

#include "gui/control_spec.h"

// Every control, parents before their children, in keyboard focus order.
std::span<const ControlSpec> MainWindowLayout();

// The same table with its look-ups by name.
ControlTable MainWindowTable();

// The entry named `name`, or nullptr. Plain labels (empty names) are not found.
const ControlSpec* FindControlSpec(std::string_view name);

// The control's place in MainWindowLayout(), or -1.
int ControlIndex(std::string_view name);

// The main window's client area in twips, and the height of each tab.
inline constexpr int kMainWindowClientWidth = 9105;
inline constexpr int kMainWindowClientHeight = 7365;
inline constexpr int kTabHeight = 520;

// The captions of TAB_General's tabs, left to right, and the page of each.
struct TabCaption {
    std::string_view caption;
    std::string_view page;
};
std::span<const TabCaption> MainWindowTabs();
