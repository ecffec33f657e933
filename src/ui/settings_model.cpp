#include "ui/settings_model.h"

#include <string_view>

#include "maps/rotation_rules.h"
#include "ui/input_rules.h"
#include "ui/main_window_layout.h"

namespace {

bool IsChoice(const ControlSpec& entry) {
    return entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox;
}

bool Chosen(const SettingsModel& model, std::string_view name) {
    const int index = ControlIndex(name);
    return index >= 0 && model.chosen[static_cast<std::size_t>(index)];
}

const std::string& Text(const SettingsModel& model, std::string_view name) {
    static const std::string none;
    const int index = ControlIndex(name);
    return index < 0 ? none : model.text[static_cast<std::size_t>(index)];
}

}  // namespace

bool IsField(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::NumberField:
        case ControlKind::TextField:
        case ControlKind::PasswordField: return true;
        default: return false;
    }
}

SettingsModel DefaultSettingsModel() {
    const auto layout = MainWindowLayout();
    SettingsModel model;
    model.text.resize(layout.size());
    model.chosen.resize(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (IsField(layout[i])) model.text[i] = std::string(layout[i].text);
        if (IsChoice(layout[i])) model.chosen[i] = layout[i].checked;
    }
    model.rotation = SeedRotation();
    return model;
}

void Choose(SettingsModel& model, std::size_t index, bool checked) {
    const auto layout = MainWindowLayout();
    if (index >= layout.size() || !IsChoice(layout[index])) return;
    if (layout[index].kind == ControlKind::CheckBox) {
        model.chosen[index] = checked;
        return;
    }
    // The group: the run of options under the same parent, with no other
    // control of that parent between them.
    const std::string_view parent = layout[index].parent;
    auto sibling = [&](std::size_t i) { return layout[i].parent == parent; };
    std::size_t first = index;
    for (std::size_t i = index; i-- > 0;) {
        if (!sibling(i)) continue;
        if (layout[i].kind != ControlKind::Option) break;
        first = i;
    }
    for (std::size_t i = first; i < layout.size(); ++i) {
        if (!sibling(i)) continue;
        if (layout[i].kind != ControlKind::Option) break;
        model.chosen[i] = false;
    }
    model.chosen[index] = true;
}

bool IsFieldEnabled(const SettingsModel& model, std::size_t index) {
    const auto layout = MainWindowLayout();
    if (index >= layout.size()) return false;
    bool enabled = layout[index].enabled;
    for (const EnablingRule& rule : EnablingRules()) {
        bool governs = false;
        for (std::string_view field : rule.fields) governs = governs || field == layout[index].name;
        if (!governs) continue;
        // An option's rule holds while it is selected; the check box's rules follow its state.
        const bool chosen = Chosen(model, rule.option);
        const bool acts = rule.option == kLogCheckBox ? rule.enable == chosen : chosen;
        if (acts) enabled = rule.enable;
    }
    return enabled;
}

int NextMapSlot(const SettingsModel& model) { return static_cast<int>(model.rotation.size()) + 1; }

ServerSettings ReadServerSettings(const SettingsModel& model) {
    struct TextField {
        std::string_view name;
        std::string ServerSettings::*member;
    };
    static constexpr TextField kTexts[] = {
        {"Server_Name", &ServerSettings::Server_Name},
        {"Server_Quote_Text", &ServerSettings::Server_Quote_Text},
        {"Console_Password", &ServerSettings::Console_Password},
        {"Private_Password", &ServerSettings::Private_Password},
        {"MaxPlayers", &ServerSettings::MaxPlayers},
        {"MinPlayers", &ServerSettings::MinPlayers},
        {"GameMax", &ServerSettings::GameMax},
        {"GameTime", &ServerSettings::GameTime},
        {"capture", &ServerSettings::capture},
        {"Quad_Text", &ServerSettings::Quad_Text},
        {"Knockback_Text", &ServerSettings::Knockback_Text},
        {"Player_Respawn_Time", &ServerSettings::Player_Respawn_Time},
        {"Ghost_Time", &ServerSettings::Ghost_Time},
        {"WarmupTime", &ServerSettings::WarmupTime},
        {"kick_text", &ServerSettings::kick_text},
        {"GameLogText", &ServerSettings::GameLogText},
        {"inter_time", &ServerSettings::inter_time},
        {"game_gravity", &ServerSettings::game_gravity},
        {"weapon_respawn_time", &ServerSettings::weapon_respawn_time},
        {"MaxPackets", &ServerSettings::MaxPackets},
        {"Max_Ping", &ServerSettings::Max_Ping},
        {"Min_Ping", &ServerSettings::Min_Ping},
        {"MaxRate", &ServerSettings::MaxRate},
        {"Memory", &ServerSettings::Memory},
        {"gamespeed", &ServerSettings::gamespeed},
    };
    struct YesNoField {
        std::string_view name;
        bool ServerSettings::*member;
    };
    static constexpr YesNoField kChoices[] = {
        {"needpass_yes", &ServerSettings::needpass_yes},
        {"Player_Respawn_Yes", &ServerSettings::Player_Respawn_Yes},
        {"warmup_yes", &ServerSettings::warmup_yes},
        {"kick_yes", &ServerSettings::kick_yes},
        {"friendly_yes", &ServerSettings::friendly_yes},
        {"team_auto_join_yes", &ServerSettings::team_auto_join_yes},
        {"team_balance_yes", &ServerSettings::team_balance_yes},
        {"Vote_Yes", &ServerSettings::Vote_Yes},
        {"gamelogcheck", &ServerSettings::gamelogcheck},
        {"holo_yes", &ServerSettings::holo_yes},
        {"adapt_respawn_yes", &ServerSettings::adapt_respawn_yes},
        {"download_yes", &ServerSettings::download_yes},
        {"write_max_yes", &ServerSettings::write_max_yes},
        {"memory_yes", &ServerSettings::memory_yes},
        {"Cheats_yes", &ServerSettings::Cheats_yes},
        {"Pure_yes", &ServerSettings::Pure_yes},
        {"flood_yes", &ServerSettings::flood_yes},
    };
    ServerSettings settings;
    for (const TextField& field : kTexts) settings.*field.member = Text(model, field.name);
    for (const YesNoField& field : kChoices) settings.*field.member = Chosen(model, field.name);

    if (Chosen(model, "Game1v1")) settings.gameType = GameType::Game1v1;
    else if (Chosen(model, "GameTeamDM")) settings.gameType = GameType::GameTeamDM;
    else if (Chosen(model, "GameCTF")) settings.gameType = GameType::GameCTF;
    else settings.gameType = GameType::GameDM;
    settings.serverKind = Chosen(model, "NonDedicated_Button") ? ServerKind::NonDedicated : ServerKind::Dedicated;
    return settings;
}
