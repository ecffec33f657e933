#pragma once
// The main window's settings as plain values: the text of every field, the
// choice of every option and the check box, and the map rotation. The window
// shows and edits them; ENGAGE! reads them, whether or not a page was ever
// opened. The control table gives the defaults.
#include <cstddef>
#include <string>
#include <vector>

#include "gui/control_spec.h"
#include "setup/server_settings.h"
#include "setup/server_setup.h"

struct SettingsModel {
    std::vector<std::string> text;      // by place in MainWindowLayout(): each field's text (UTF-8)
    std::vector<bool> chosen;           // by place: options and the check box that are selected
    std::vector<std::string> rotation;  // SelectedMaps, first to last
    std::vector<BotLineupEntry> bots;   // SelectedBots, in joining order
};

// Whether the model keeps the text of this control: a number, text or password field.
bool IsField(const ControlSpec& entry);

// Every default of the control table, and the rotation "Assimilation" alone.
SettingsModel DefaultSettingsModel();

// Selects the option at `index` and clears the other options of its group (the
// options that follow one another under one parent). For the check box, sets it.
void Choose(SettingsModel& model, std::size_t index, bool checked = true);

// Whether the field at `index` is switched on: its table default, unless an
// enabling rule governs it, in which case the rule of the current choice
// decides, and the choice must be on itself (the Master Server is on with
// Internet, which is on with Dedicated).
bool IsFieldEnabled(const SettingsModel& model, std::size_t index);

// The rotation number the next added map would take: entries + 1.
int NextMapSlot(const SettingsModel& model);

// The settings the script is written from, as the model holds them now.
ServerSettings ReadServerSettings(const SettingsModel& model);

// Puts every setting of `settings` into the model's fields and choices. The
// question whether a password is needed follows Server_Password, whatever
// `settings` says of it.
void SetServerSettings(SettingsModel& model, const ServerSettings& settings);

// The text of the field at `index`, as typed; the choices that follow it follow.
void SetFieldText(SettingsModel& model, std::size_t index, std::string text);

// Chooses "Yes" of the password question when Server_Password holds a
// password the game counts, "No" otherwise.
void FollowServerPassword(SettingsModel& model);
