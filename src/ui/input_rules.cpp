#include "ui/input_rules.h"

#include <array>
#include <vector>

#include "setup/setting_fields.h"

namespace {

constexpr std::array<std::string_view, 1> kMaxPackets{"MaxPackets"};
constexpr std::array<std::string_view, 1> kKickText{"kick_text"};
constexpr std::array<std::string_view, 1> kMemory{"Memory"};
constexpr std::array<std::string_view, 2> kRespawnFields{"Player_Respawn_Time", "Ghost_Time"};
constexpr std::array<std::string_view, 1> kWarmupTime{"WarmupTime"};
constexpr std::array<std::string_view, 1> kMaxRate{"MaxRate"};
constexpr std::array<std::string_view, 1> kGameLogText{"GameLogText"};
constexpr std::array<std::string_view, 1> kWatchServer{"WatchServer"};

constexpr std::array<EnablingRule, 16> kRules{{
    {"download_yes", true, kMaxPackets},
    {"download_no", false, kMaxPackets},
    {"kick_yes", true, kKickText},
    {"kick_no", false, kKickText},
    {"memory_yes", true, kMemory},
    {"memory_no", false, kMemory},
    {"Player_Respawn_Yes", true, kRespawnFields},
    {"Player_Respawn_No", false, kRespawnFields},
    {"warmup_yes", true, kWarmupTime},
    {"warmup_no", false, kWarmupTime},
    {"write_max_yes", true, kMaxRate},
    {"write_max_no", false, kMaxRate},
    {"gamelogcheck", true, kGameLogText},   // checked
    {"gamelogcheck", false, kGameLogText},  // not checked
    {"Dedicated_button", true, kWatchServer},
    {"NonDedicated_Button", false, kWatchServer},
}};

}  // namespace

std::span<const std::string_view> DigitFilteredFields() {
    static const std::vector<std::string_view> fields = [] {
        std::vector<std::string_view> found;
        for (const SettingField& field : ServerSettingFields())
            if (field.kind == SettingKind::Digits) found.push_back(field.controls[0]);
        return found;
    }();
    return fields;
}

bool DigitFilterPasses(char32_t typed) {
    if (typed >= U'0' && typed <= U'9') return true;
    if (typed == U'\r' || typed == U'\n' || typed == 0x1B) return false;  // Enter, Escape
    // Backspace and the Ctrl shortcuts. DEL (0x7F), which the edit control
    // types for Ctrl+Backspace, is no editing key: it would land in the text.
    return typed < 0x20;
}

std::span<const EnablingRule> EnablingRules() { return kRules; }
