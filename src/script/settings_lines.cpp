#include "script/settings_lines.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"
#include "platform/ascii_digits.h"

namespace {

// A value as the window takes it. The game numbers a free-for-all 0; Vexlar
// writes 2 for Death Match, which a server plays the same way.
std::string GameValue(const SettingField& field, std::string value) {
    if (field.kind == SettingKind::GameType && value == "0") return "2";
    return value;
}

// Whether `value` is one the row's field holds.
bool Fits(const SettingField& field, std::string_view value) {
    // A line written only when it holds a value: an empty one does something
    // else in the game (no master server at all), so it stays the host's own.
    if (field.script.when == WrittenWhen::ListedUnlessEmpty && value.empty()) return false;
    if (!FitsFieldLength(field, AnsiToUtf8(value))) return false;
    switch (field.kind) {
        case SettingKind::Digits: return IsDigits(value);
        case SettingKind::YesNo:
        case SettingKind::CheckBox: return value == "0" || value == "1";
        case SettingKind::GameType: return value.size() == 1 && value[0] >= '1' && value[0] <= '4';
        default: return true;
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

// A row's last value in a script, and whether it stays the host's own command.
struct FieldValue {
    const SettingField* field;
    std::string text;  // UTF-8
    std::size_t command;
    bool fits;  // a value the row's field holds
    bool kept = !fits;
};

// `settings` with the values not kept: a line written only while its switch
// is on turns the switch on; "0" or an empty value in place of the value turns
// it off, unless another line of that switch says it is on; a yes/no line of
// its own has the last word. A field whose switch is off keeps its default.
ServerSettings WithValues(ServerSettings settings, const std::vector<FieldValue>& values) {
    std::vector<std::pair<bool ServerSettings::*, bool>> switches;
    for (const FieldValue& value : values) {
        if (value.kept) continue;
        if (bool ServerSettings::*by = value.field->switchedBy) {
            const bool on = !IsOffValue(*value.field, value.text);
            const auto at =
                std::find_if(switches.begin(), switches.end(), [by](const auto& s) { return s.first == by; });
            if (at == switches.end()) switches.emplace_back(by, on);
            else at->second = at->second || on;
        }
    }
    for (const auto& [by, on] : switches) settings.*by = on;
    for (const FieldValue& value : values) {
        const SettingField& field = *value.field;
        if (value.kept || (field.member && field.switchedBy && !(settings.*field.switchedBy))) continue;
        SetSettingValue(field, settings, value.text);
    }
    return settings;
}

// Settles which values the fields carry: a value the script written from the
// fields would not set as the host did (its switch off, another game type, a
// listing the script does not say) stays the host's own command, and counts
// for no switch; until every value left is written as the host had it.
ServerSettings SettledSettings(const ServerSettings& start, std::vector<FieldValue>& values) {
    for (;;) {
        const ServerSettings settings = WithValues(start, values);
        bool changed = false;
        for (FieldValue& value : values) {
            if (value.kept || ScriptValue(*value.field, settings) == value.text) continue;
            value.kept = true;
            changed = true;
        }
        if (!changed) return settings;
    }
}

}  // namespace

std::string SettingsLine(const SettingField& field, const std::string& value) {
    std::string line = std::string(field.script.command) + " " + std::string(field.script.variable) +
                       std::string(field.script.gap);
    line += field.script.quoting == Quoting::Quoted ? "\"" + value + "\"" : value;
    return line;
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

const SettingField* FindSettingsLine(std::string_view variable) {
    for (const SettingField& field : ServerSettingFields())
        if (field.goes == Goes::Script && SameIgnoringCase(field.script.variable, variable)) return &field;
    return nullptr;
}

std::vector<bool> ReadSettingsLines(const std::vector<ConsoleCommand>& commands, ServerSettings& settings) {
    // The last value of each row's variable, by the row.
    struct Value {
        std::string text;  // ANSI, as the script holds it
        std::size_t command;
    };
    std::map<const SettingField*, Value> last;
    std::vector<std::vector<std::size_t>> assignments(ServerSettingFields().size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::vector<std::string>& args = commands[i].args;
        if (args.empty()) continue;
        const SettingField* field = nullptr;
        std::string value;
        if (IsSetCommand(args[0]) && args.size() >= 2) {
            // The game joins the words after the name with single spaces. A
            // settings line with no value is Vexlar's empty number field.
            field = FindSettingsLine(args[1]);
            value = JoinedWords(args, 2);
        } else if (args.size() >= 2) {
            field = FindSettingsLine(args[0]);
            value = args[1];
        }
        if (!field) continue;
        last[field] = {std::move(value), i};
        assignments[static_cast<std::size_t>(field - ServerSettingFields().data())].push_back(i);
    }

    std::vector<bool> read(commands.size(), false);
    std::vector<FieldValue> values;
    for (const SettingField& field : ServerSettingFields()) {
        const auto found = last.find(&field);
        if (found == last.end()) continue;
        const std::string value = GameValue(field, found->second.text);
        // Values before the last one count for nothing: the game takes the last.
        for (std::size_t i : assignments[static_cast<std::size_t>(&field - ServerSettingFields().data())])
            read[i] = i != found->second.command;
        values.push_back({&field, AnsiToUtf8(value), found->second.command, Fits(field, value)});
    }
    settings = SettledSettings(settings, values);
    for (const FieldValue& value : values) {
        if (!value.kept) {
            read[value.command] = true;
            continue;
        }
        // The host's line stays as it stands; the field shows its value where it can.
        if (value.field->member && value.fits) SetSettingValue(*value.field, settings, value.text);
    }
    return read;
}
