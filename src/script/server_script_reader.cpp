#include "script/server_script_reader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/ascii_case.h"
#include "script/bot_lines.h"
#include "script/comment_lines.h"
#include "script/console_commands.h"
#include "script/console_variables.h"
#include "script/left_out.h"
#include "script/map_rotation.h"
#include "script/settings_lines.h"
#include "setup/setting_fields.h"

namespace {

constexpr std::size_t kListedEntries = 8;

// The line that the end of `text` lies on.
std::size_t LineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++lines;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) joined += ' ';
        joined += words[i];
    }
    return joined;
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
        ReadSettingsLines(settings_, result_.setup.settings, leftOut_);
        if (closing_)
            result_.setup.rotation = ReadMapRotation(*closing_, variables_, maps_, usedVariables_, leftOut_);
        for (const auto& [name, assignment] : variables_)
            if (!usedVariables_.count(name)) Leave(assignment.line, ShownCommand(assignment.text));
        std::stable_sort(leftOut_.begin(), leftOut_.end(),
                         [](const LeftOutLine& a, const LeftOutLine& b) { return a.line < b.line; });
        for (LeftOutLine& entry : leftOut_)
            result_.leftOut.push_back("line " + std::to_string(entry.line) + ": " + std::move(entry.text));
        return std::move(result_);
    }

private:
    using Handler = void (ScriptReader::*)(const ConsoleCommand&);
    struct Command {
        std::string_view name;
        Handler read;
    };
    static const Command kCommands[4];

    void Leave(std::size_t line, std::string text) { leftOut_.push_back({line, std::move(text)}); }
    void LeaveCommand(const ConsoleCommand& command) { Leave(command.line, ShownCommand(command.text)); }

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
            if (field.goes != Goes::Script || field.script.quoting != Quoting::Quoted) continue;
            const std::string prefix = SettingsLinePrefix(field);
            if (!line.starts_with(prefix)) continue;
            const std::string_view rest = line.substr(prefix.size());
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
                settings_[LowerAscii(field.script.variable)] = {std::string(rest.substr(1, rest.size() - 2)), number, line};
                return;
            }
        }
        for (ConsoleCommand& command : SplitConsoleCommands(line)) {
            command.line = number;
            ReadCommand(command);
        }
    }

    void ReadCommand(const ConsoleCommand& command) {
        if (command.args.empty()) {
            ReadCommentLine(command.text, command.line, result_.setup.settings, leftOut_);
            return;
        }
        for (const Command& known : kCommands)
            if (SameIgnoringCase(command.args[0], known.name)) return (this->*known.read)(command);
        LeaveCommand(command);
    }

    void ReadSet(const ConsoleCommand& command) {
        const std::vector<std::string>& args = command.args;
        if (args.size() < 2) return LeaveCommand(command);
        // The game joins the words after the name with single spaces. A
        // settings line with no value is Vexlar's empty number field.
        ConsoleAssignment assignment{Joined(args, 2), command.line, command.text};
        const std::string name = LowerAscii(args[1]);
        if (FindSettingsLine(name)) settings_[name] = std::move(assignment);
        else variables_[name] = std::move(assignment);
    }

    void ReadVstr(const ConsoleCommand& command) {
        if (command.args.size() != 2) return LeaveCommand(command);
        if (closing_) Leave(closing_->line, ShownCommand(closing_->text));
        closing_ = ConsoleAssignment{LowerAscii(command.args[1]), command.line, command.text};
    }

    void ReadAddBot(const ConsoleCommand& command) {
        if (std::optional<BotLineupEntry> bot = ReadBotLine(command, isKnownBot_, leftOut_))
            result_.setup.bots.push_back(std::move(*bot));
    }

    const MapList& maps_;
    const std::function<bool(std::string_view)>& isKnownBot_;
    ServerScriptRead result_;
    LeftOutLines leftOut_;
    ConsoleVariables settings_;             // the settings lines' variables
    ConsoleVariables variables_;            // any other variable
    std::set<std::string> usedVariables_;   // those the rotation reached
    std::optional<ConsoleAssignment> closing_;  // the last top-level vstr; its value is the variable's name
    bool writtenByVexlar_ = false;          // the script opens with Vexlar's first line
};

// The commands a server script is read for, as the game registers its
// commands by name; any other command is left out.
const ScriptReader::Command ScriptReader::kCommands[4] = {
    {"set", &ScriptReader::ReadSet},
    {"seta", &ScriptReader::ReadSet},
    {"vstr", &ScriptReader::ReadVstr},
    {"addbot", &ScriptReader::ReadAddBot},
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
