#include "script/server_script_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "setup/bot_lineup_rules.h"
#include "script/bot_lines.h"
#include "script/console_commands.h"
#include "setup/setting_fields.h"
#include "setup/rotation_rules.h"
#include "platform/ansi_text.h"
#include "platform/ascii_case.h"

namespace {

constexpr std::size_t kShownCommandLength = 60;
constexpr std::size_t kListedEntries = 8;

struct LeftOut {
    std::size_t line;
    std::string text;
};

// A value the script gave a variable, and where.
struct Assignment {
    std::string value;  // ANSI, as the script holds it
    std::size_t line = 0;
    std::string_view text;  // the command that gave it
};

// A command as the message shows it: without the blanks around it, shortened.
std::string Shown(std::string_view command) {
    const std::size_t first = command.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    command = command.substr(first, command.find_last_not_of(" \t") - first + 1);
    std::string shown = AnsiToUtf8(command.substr(0, kShownCommandLength));
    if (command.size() > kShownCommandLength) shown += "...";
    return shown;
}

// The console variable a settings row sets: the word after "set" or "seta".
std::string RowVariable(const SettingField& field) {
    const std::vector<std::string> words = TokenizeConsoleCommand(field.script.text);
    return words.size() >= 2 ? LowerAscii(words[1]) : std::string();
}

// The settings rows that have a script line, by the lower-case name of their variable.
const std::map<std::string, const SettingField*>& RowsByVariable() {
    static const std::map<std::string, const SettingField*> rows = [] {
        std::map<std::string, const SettingField*> found;
        for (const SettingField& field : ServerSettingFields())
            if (!field.script.text.empty()) found.emplace(RowVariable(field), &field);
        return found;
    }();
    return rows;
}

const SettingField* FindRow(std::string_view variable) {
    const auto found = RowsByVariable().find(LowerAscii(variable));
    return found == RowsByVariable().end() ? nullptr : found->second;
}

bool IsSet(std::string_view word) { return SameIgnoringCase(word, "set") || SameIgnoringCase(word, "seta"); }

std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) joined += ' ';
        joined += words[i];
    }
    return joined;
}

// The line that the end of `text` lies on.
std::size_t LineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++lines;
    }
    return lines;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class ScriptReader {
public:
    ScriptReader(const MapList& maps, const std::function<bool(std::string_view)>& isKnownBot)
        : maps_(maps), isKnownBot_(isKnownBot) {}

    ServerScriptRead Read(std::string_view bytes) {
        const std::string_view text = ConsoleText(bytes);
        ReadLines(text);
        if (text.size() < bytes.size() &&
            bytes.substr(text.size()).find_first_not_of(std::string_view(" \t\r\n\0", 5)) != std::string_view::npos)
            Leave(LineCount(text), "everything after a NUL byte (the game reads no further)");
        ApplySettings();
        FollowRotation();
        for (const auto& [name, assignment] : variables_)
            if (!usedVariables_.count(name)) Leave(assignment.line, Shown(assignment.text));
        std::stable_sort(leftOut_.begin(), leftOut_.end(),
                         [](const LeftOut& a, const LeftOut& b) { return a.line < b.line; });
        for (LeftOut& entry : leftOut_)
            result_.leftOut.push_back("line " + std::to_string(entry.line) + ": " + std::move(entry.text));
        return std::move(result_);
    }

private:
    void Leave(std::size_t line, std::string text) { leftOut_.push_back({line, std::move(text)}); }

    void ReadLines(std::string_view text) {
        std::size_t line = 1;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            ReadLine(text.substr(start, end - start), line);
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            start = end + 1;
            ++line;
        }
    }

    void ReadLine(std::string_view line, std::size_t number) {
        if (number == 1) writtenByVexlar_ = line == ScriptHeaderLines().front();
        // In a script Vexlar wrote, a settings line exactly as Vexlar writes it
        // gives back the very value it was written from, even one with quotes
        // inside. A script written by hand is read as the game reads it.
        for (const SettingField& field : writtenByVexlar_ ? ServerSettingFields() : std::span<const SettingField>()) {
            const ScriptRow& row = field.script;
            if (row.text.empty() || row.quoting != Quoting::Quoted || !line.starts_with(row.text)) continue;
            const std::string_view rest = line.substr(row.text.size());
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
                settings_[RowVariable(field)] = {std::string(rest.substr(1, rest.size() - 2)), number, line};
                return;
            }
        }
        for (ConsoleCommand& command : SplitConsoleCommands(line)) {
            command.line = number;
            ReadCommand(command);
        }
    }

    void ReadCommand(const ConsoleCommand& command) {
        const std::vector<std::string>& args = command.args;
        if (args.empty()) {
            ReadComment(command);
            return;
        }
        if (IsSet(args[0]) && args.size() >= 2) {
            // The game joins the words after the name with single spaces. A
            // settings line with no value is Vexlar's empty number field.
            Assignment assignment{Joined(args, 2), command.line, command.text};
            const std::string name = LowerAscii(args[1]);
            if (FindRow(name)) settings_[name] = std::move(assignment);
            else variables_[name] = std::move(assignment);
            return;
        }
        if (SameIgnoringCase(args[0], "vstr") && args.size() == 2) {
            if (closing_) Leave(closing_->line, Shown(closing_->text));
            closing_ = Assignment{LowerAscii(args[1]), command.line, command.text};
            return;
        }
        if (SameIgnoringCase(args[0], "addbot")) {
            ReadBot(command);
            return;
        }
        Leave(command.line, Shown(command.text));
    }

    void ReadComment(const ConsoleCommand& command) {
        std::string_view text = command.text;
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) return;
        text = text.substr(first);
        const auto valueAfter = [&text](std::string_view prefix) {
            std::string_view value = text.substr(prefix.size());
            return value.substr(0, value.find_last_not_of(" \t") + 1);
        };
        ServerSettings& settings = result_.setup.settings;
        if (text.starts_with(kServerTypeComment)) {
            const std::string_view type = valueAfter(kServerTypeComment);
            if (type == kDedicatedServerType) settings.serverKind = ServerKind::Dedicated;
            else if (type == kListenServerType) settings.serverKind = ServerKind::NonDedicated;
            else Leave(command.line, Shown(command.text) + " (neither Dedicated nor Non-Dedicated)");
        } else if (text.starts_with(kServerPortComment)) {
            const std::string_view port = valueAfter(kServerPortComment);
            if (port.empty() || !AllDigits(port)) Leave(command.line, Shown(command.text) + " (not a number)");
            else settings.ServerPort = std::string(port);
        } else if (text.starts_with(kWatchServerComment)) {
            const std::string_view watch = valueAfter(kWatchServerComment);
            if (watch == kWatchServerYes) settings.watchServer = true;
            else if (watch == kWatchServerNo) settings.watchServer = false;
            else Leave(command.line, Shown(command.text) + " (neither Yes nor No)");
        }
    }

    void ReadBot(const ConsoleCommand& command) {
        const std::vector<std::string>& args = command.args;
        auto arg = [&](std::size_t i) -> std::string_view { return i < args.size() ? args[i] : std::string_view(); };
        BotLineupEntry bot;
        bot.name = AnsiToUtf8(arg(1));
        if (bot.name.empty()) return Leave(command.line, Shown(command.text));
        // The game's own defaults: skill 4, no team, no class, no delay.
        const std::string_view skill = arg(2);
        const std::string_view team = arg(3);
        const std::string_view delay = arg(5);
        bool fits = true;
        if (skill.empty()) bot.skill = 4;
        else if (skill.size() == 1 && skill[0] >= '1' && skill[0] <= '4') bot.skill = skill[0] - '0';
        else fits = false;
        if (team.empty()) bot.team = BotTeam::Auto;
        else if (SameIgnoringCase(team, "red")) bot.team = BotTeam::Red;
        else if (SameIgnoringCase(team, "blue")) bot.team = BotTeam::Blue;
        else fits = false;
        if (!arg(4).empty()) fits = false;  // Vexlar sets no class
        // The delay is in milliseconds; the line-up counts whole seconds.
        if (delay.empty() || delay == "0") bot.joinSeconds = "0";
        else if (AllDigits(delay) && delay.size() > 3 && delay.ends_with("000"))
            bot.joinSeconds = std::string(delay.substr(0, delay.size() - 3));
        else fits = false;
        bot.shownName = AnsiToUtf8(arg(6));
        // What the line-up would refuse to write does not fit it either.
        if (!ShownNameFits(bot.shownName) || !JoinDelayMilliseconds(bot.joinSeconds)) fits = false;
        if (!fits) return Leave(command.line, Shown(command.text) + " (a value Vexlar cannot take)");
        if (!isKnownBot_(bot.name)) return Leave(command.line, "bot " + bot.name + " is not in the game folder");
        result_.setup.bots.push_back(std::move(bot));
    }

    // The value the script gave a row's variable, or nullptr.
    const Assignment* Setting(const SettingField& field) const {
        const auto found = settings_.find(RowVariable(field));
        return found == settings_.end() ? nullptr : &found->second;
    }

    void DoesNotFit(const Assignment& assignment, const char* why) {
        Leave(assignment.line, Shown(assignment.text) + " (" + why + ")");
    }

    // Whether `value` fits the row's field; the line is listed when it does not.
    bool Fits(const SettingField& field, const Assignment& assignment) {
        const std::string& value = assignment.value;
        switch (field.kind) {
            case SettingKind::Digits:
                if (AllDigits(value)) return true;
                DoesNotFit(assignment, "not a number");
                return false;
            case SettingKind::YesNo:
            case SettingKind::CheckBox:
                if (value == "0" || value == "1") return true;
                DoesNotFit(assignment, "neither 0 nor 1");
                return false;
            case SettingKind::GameType:
                if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') return true;
                DoesNotFit(assignment, "not a game type from 1 to 4");
                return false;
            default: return true;
        }
    }

    // Whether the row's value stands for its switch being off.
    static bool IsOffValue(const SettingField& field, const std::string& value) {
        switch (field.script.when) {
            case WrittenWhen::ZeroWhenOff: return value == "0";
            case WrittenWhen::EmptyWhenOff: return value.empty();
            default: return false;
        }
    }

    // Each row the script carries sets its field. A line written only while
    // its switch is on turns the switch on; "0" or an empty value in place of
    // the value turns it off and leaves the field at its default, unless
    // another line of that switch says it is on. A yes/no line of its own
    // has the last word.
    void ApplySettings() {
        ServerSettings& settings = result_.setup.settings;
        std::vector<std::pair<const SettingField*, std::string>> values;
        std::vector<std::pair<bool ServerSettings::*, bool>> switches;
        for (const SettingField& field : ServerSettingFields()) {
            const Assignment* assignment = field.script.text.empty() ? nullptr : Setting(field);
            if (!assignment || !Fits(field, *assignment)) continue;
            const std::string value = AnsiToUtf8(assignment->value);
            if (bool ServerSettings::*by = field.script.switchedBy) {
                const bool on = !IsOffValue(field, value);
                const auto at = std::find_if(switches.begin(), switches.end(), [by](const auto& s) { return s.first == by; });
                if (at == switches.end()) switches.emplace_back(by, on);
                else at->second = at->second || on;
            }
            values.emplace_back(&field, value);
        }
        for (const auto& [by, on] : switches) settings.*by = on;
        for (const auto& [field, value] : values) {
            switch (field->kind) {
                case SettingKind::Text:
                case SettingKind::Digits:
                    if (!field->script.switchedBy || settings.*field->script.switchedBy) settings.*field->text = value;
                    break;
                case SettingKind::YesNo:
                case SettingKind::CheckBox: settings.*field->yes = value == "1"; break;
                case SettingKind::GameType: settings.gameType = static_cast<GameType>(value[0] - '1'); break;
                case SettingKind::ServerKind: break;
            }
        }
    }

    // From the closing "vstr" through each variable's nextmap, until the chain
    // comes back to its start.
    void FollowRotation() {
        if (!closing_) return;
        const std::string start = closing_->value;
        std::set<std::string> seen;
        std::string current = start;
        const Assignment* from = &*closing_;
        std::size_t dropped = 0;
        for (;;) {
            const auto found = variables_.find(current);
            if (found == variables_.end()) {
                Leave(from->line, Shown(from->text) + " (no variable " + AnsiToUtf8(current) + " holds a map)");
                return;
            }
            const Assignment& entry = found->second;
            std::string map;
            std::optional<std::string> next;
            if (!ReadRotationEntry(entry.value, map, next)) {
                Leave(from->line, Shown(from->text));  // the chain stops here; what it reaches stays listed
                return;
            }
            usedVariables_.insert(current);
            seen.insert(current);
            if (const MapListEntry* listed = FindMapByFile(map)) {
                if (result_.setup.rotation.size() < static_cast<std::size_t>(kMaxRotationEntries))
                    result_.setup.rotation.push_back(listed->ListLabel);
                else
                    ++dropped;
            } else {
                Leave(entry.line, "map " + AnsiToUtf8(map) + " is not in the game folder");
            }
            if (!next || *next == start) break;
            if (seen.count(*next)) {
                Leave(entry.line, Shown(entry.text) + " (the rotation goes back to " + AnsiToUtf8(*next) +
                                      ", not to its start)");
                break;
            }
            from = &entry;
            current = *next;
        }
        if (dropped > 0)
            Leave(closing_->line, std::to_string(dropped) + " more map(s) after the first " +
                                      std::to_string(kMaxRotationEntries) + " of the rotation");
    }

    // "map <file>; set nextmap vstr <next>", or "map <file>" alone at the end of a chain.
    static bool ReadRotationEntry(std::string_view value, std::string& map, std::optional<std::string>& next) {
        bool haveMap = false;
        for (const ConsoleCommand& command : SplitConsoleCommands(value)) {
            const std::vector<std::string>& args = command.args;
            if (args.empty()) continue;
            if (SameIgnoringCase(args[0], "map") && args.size() == 2 && !haveMap) {
                map = args[1];
                haveMap = true;
                continue;
            }
            if (IsSet(args[0]) && args.size() >= 3 && SameIgnoringCase(args[1], "nextmap") && !next) {
                const std::vector<std::string> words = TokenizeConsoleCommand(Joined(args, 2));
                if (words.size() != 2 || !SameIgnoringCase(words[0], "vstr")) return false;
                next = LowerAscii(words[1]);
                continue;
            }
            return false;
        }
        return haveMap;
    }

    const MapListEntry* FindMapByFile(std::string_view file) const {
        for (const MapListEntry& entry : maps_.entries)
            if (SameIgnoringCase(entry.MapFile, file)) return &entry;
        return nullptr;
    }

    const MapList& maps_;
    const std::function<bool(std::string_view)>& isKnownBot_;
    ServerScriptRead result_;
    std::vector<LeftOut> leftOut_;
    std::map<std::string, Assignment> settings_;   // settings variables, by lower-case name; the last value counts
    std::map<std::string, Assignment> variables_;  // any other variable, by lower-case name
    std::set<std::string> usedVariables_;          // those the rotation reached
    std::optional<Assignment> closing_;            // the last top-level vstr; its value is the variable's name
    bool writtenByVexlar_ = false;                 // the script opens with Vexlar's first line
};

}  // namespace

ServerScriptRead ReadServerScript(std::string_view bytes, const MapList& maps,
                                  const std::function<bool(std::string_view name)>& isKnownBot) {
    return ScriptReader(maps, isKnownBot).Read(bytes);
}

std::string LeftOutMessage(const std::string& source, const std::vector<std::string>& leftOut) {
    std::string text = "Vexlar left out what it could not use from\n" + source + ":\n";
    for (std::size_t i = 0; i < leftOut.size() && i < kListedEntries; ++i) text += "\n" + leftOut[i];
    if (leftOut.size() > kListedEntries)
        text += "\n\nand " + std::to_string(leftOut.size() - kListedEntries) + " more.";
    return text;
}
