#include "script/settings_lines.h"

#include <algorithm>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why `value` does not fit the row's field, or nullptr when it does.
const char* Misfit(const SettingField& field, std::string_view value) {
    switch (field.kind) {
        case SettingKind::Digits: return AllDigits(value) ? nullptr : "not a number";
        case SettingKind::YesNo:
        case SettingKind::CheckBox: return value == "0" || value == "1" ? nullptr : "neither 0 nor 1";
        case SettingKind::GameType:
            return value.size() == 1 && value[0] >= '1' && value[0] <= '4' ? nullptr : "not a game type from 1 to 4";
        default: return nullptr;
    }
}

// Whether the row's value stands for its switch being off.
bool IsOffValue(const SettingField& field, std::string_view value) {
    switch (field.script.when) {
        case WrittenWhen::ZeroWhenOff: return value == "0";
        case WrittenWhen::EmptyWhenOff: return value.empty();
        default: return false;
    }
}

}  // namespace

std::string SettingsLinePrefix(const SettingField& field) {
    return std::string(field.script.command) + " " + std::string(field.script.variable) + std::string(field.script.gap);
}

void WriteServerSettingsLines(std::string& script, const ServerSettings& settings) {
    for (std::string_view header : ScriptHeaderLines()) {
        script += header;
        script += kLineEnd;
    }
    for (const SettingField& field : ServerSettingFields()) {
        const std::optional<std::string> value = ScriptValue(field, settings);
        if (!value) continue;
        script += SettingsLinePrefix(field);
        if (field.script.quoting == Quoting::Quoted) {
            script += '"';
            script += *value;
            script += '"';
        } else {
            script += *value;
        }
        script += kLineEnd;
    }
}

const SettingField* FindSettingsLine(std::string_view variable) {
    for (const SettingField& field : ServerSettingFields())
        if (field.goes == Goes::Script && SameIgnoringCase(field.script.variable, variable)) return &field;
    return nullptr;
}

void ReadSettingsLines(const ConsoleVariables& rows, ServerSettings& settings, LeftOutLines& leftOut) {
    std::vector<std::pair<const SettingField*, std::string>> values;
    std::vector<std::pair<bool ServerSettings::*, bool>> switches;
    for (const SettingField& field : ServerSettingFields()) {
        if (field.goes != Goes::Script) continue;
        const auto found = rows.find(LowerAscii(field.script.variable));
        if (found == rows.end()) continue;
        const ConsoleAssignment& assignment = found->second;
        if (const char* why = Misfit(field, assignment.value)) {
            leftOut.push_back({assignment.line, ShownCommand(assignment.text) + " (" + why + ")"});
            continue;
        }
        std::string value = AnsiToUtf8(assignment.value);
        if (bool ServerSettings::*by = field.switchedBy) {
            const bool on = !IsOffValue(field, value);
            const auto at = std::find_if(switches.begin(), switches.end(), [by](const auto& s) { return s.first == by; });
            if (at == switches.end()) switches.emplace_back(by, on);
            else at->second = at->second || on;
        }
        values.emplace_back(&field, std::move(value));
    }
    for (const auto& [by, on] : switches) settings.*by = on;
    for (const auto& [field, value] : values) {
        // A field whose switch is off keeps its default.
        if (field->member && field->switchedBy && !(settings.*field->switchedBy)) continue;
        SetSettingValue(*field, settings, value);
    }
}
