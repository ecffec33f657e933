#include "script/server_script_reader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/ascii_case.h"
#include "script/bot_lines.h"
#include "script/comment_lines.h"
#include "script/console_commands.h"
#include "script/left_out.h"
#include "script/map_rotation.h"
#include "script/server_script_parts.h"
#include "script/settings_lines.h"
#include "platform/ansi_text.h"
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

// A variable of the kind the written rotation uses (m1, vm1, ...), or nextmap.
bool IsRotationVariable(std::string_view name) {
    if (SameIgnoringCase(name, "nextmap")) return true;
    std::size_t at = 0;
    while (at < name.size() && (name[at] == 'v' || name[at] == 'V')) ++at;
    if (at + 1 >= name.size() || (name[at] != 'm' && name[at] != 'M')) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSetVerb(std::string_view verb) {
    return SameIgnoringCase(verb, "set") || SameIgnoringCase(verb, "seta") || SameIgnoringCase(verb, "sets") ||
           SameIgnoringCase(verb, "setu");
}

// Whether `text` names a level or the rotation in any letter case: map, vstr or nextmap.
bool MentionsLevels(std::string_view text) {
    const std::string lower = LowerAscii(text);
    return lower.find("map") != std::string::npos || lower.find("vstr") != std::string::npos;
}

class ScriptReader {
public:
    ScriptReader(const MapList& maps, const std::function<bool(std::string_view)>& isKnownBot)
        : maps_(maps), isKnownBot_(isKnownBot) {}

    ServerScriptRead Read(std::string_view bytes) {
        const std::string_view text = ConsoleText(bytes);
        SplitLines(text);
        if (text.size() < bytes.size() &&
            bytes.substr(text.size()).find_first_not_of(std::string_view(" \t\r\n\0", 5)) != std::string_view::npos)
            Leave(LineCount(text), "everything after a NUL byte (the game reads no further)");
        if (text.size() > kLargestRunnableScript)
            Leave(1, "the whole script: it is " + ShownNumber(text.size()) + " bytes, and the game runs no script "
                     "larger than " + ShownNumber(kLargestRunnableScript) + " bytes (it would start on its defaults)");
        ServerSettings& settings = result_.setup.settings;
        // What the comment lines say (the server's kind and listing) decides
        // which settings lines the script carries.
        for (std::size_t i = 0; i < commands_.size(); ++i)
            if (commands_[i].args.empty()) ReadComment(i);
        PlayedRotation rotation = ReadMapRotation(commands_, maps_, leftOut_);
        // Settings fill their fields only up to the start of the first level:
        // one set after it changes the server while it runs, so it stays the
        // host's line, after the first level, where the host had it.
        const std::size_t beforeStart = rotation.start ? *rotation.start : commands_.size();
        std::vector<bool> settingsLines = ReadSettingsLines(
            std::vector<ConsoleCommand>(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(beforeStart)),
            settings);
        settingsLines.resize(commands_.size(), false);
        result_.setup.rotation = std::move(rotation.labels);
        // What runs after the command that starts the first level runs once
        // that level is up, and so does an addbot line wherever it stands.
        afterStart_.assign(commands_.size(), false);
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            afterStart_[i] = rotation.start && i > *rotation.start;
            if (settingsLines[i] || rotation.consumed[i]) {
                kept_[i] = false;
            } else if (afterStart_[i] && ActsOnTheRotation(commands_[i].args)) {
                // Once the first level is up, such a command would act on the
                // rotation Vexlar writes, not on the host's: it is said, not kept.
                kept_[i] = false;
                Leave(commands_[i].line, AnsiToUtf8(std::string(commands_[i].text)) +
                                             " (once the first level is up: it would change the rotation Vexlar "
                                             "writes)");
            } else if (!commands_[i].args.empty()) {
                ReadCommand(i);
            }
        }
        settings.Other_Commands = OtherCommands(false);
        settings.Later_Commands = OtherCommands(true);
        std::stable_sort(leftOut_.begin(), leftOut_.end(),
                         [](const LeftOutLine& a, const LeftOutLine& b) { return a.line < b.line; });
        for (LeftOutLine& entry : leftOut_)
            result_.leftOut.push_back("line " + std::to_string(entry.line) + ": " + std::move(entry.text));
        return std::move(result_);
    }

private:
    using Handler = void (ScriptReader::*)(std::size_t);
    struct Command {
        std::string_view name;
        Handler read;
    };
    static const Command kCommands[1];

    void Leave(std::size_t line, std::string text) { leftOut_.push_back({line, std::move(text)}); }

    // Whether a command sets nextmap, runs it or a variable of the rotation's
    // kind, or runs a variable the script ever sets to change a level or the rotation.
    bool ActsOnTheRotation(const std::vector<std::string>& args) const {
        if (args.size() < 2) return false;
        // A host's own variable of the rotation's kind is set under its own
        // name: the written rotation takes another (see map_rotation.h).
        if (IsSetVerb(args[0])) return SameIgnoringCase(args[1], "nextmap");
        if (!SameIgnoringCase(args[0], "vstr")) return false;
        if (IsRotationVariable(args[1])) return true;
        for (const ConsoleCommand& command : commands_) {
            const std::vector<std::string>& set = command.args;
            if (set.size() >= 3 && IsSetVerb(set[0]) && SameIgnoringCase(set[1], args[1])) {
                for (std::size_t k = 2; k < set.size(); ++k)
                    if (MentionsLevels(set[k])) return true;
            }
        }
        return false;
    }

    // Every command of the script, and the line each stands on.
    void SplitLines(std::string_view text) {
        std::size_t number = 1;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            if (line.size() > kLongestConsoleLine)
                Leave(number, "the end of this line: it is " + ShownNumber(line.size()) + " characters long, and the "
                              "game's console cuts a line after " + ShownNumber(kLongestConsoleLine) +
                              " and runs the rest as a command of its own");
            lines_.push_back({line, commands_.size(), 0});
            for (ConsoleCommand& command : SplitConsoleCommands(line)) {
                command.line = number;
                commands_.push_back(std::move(command));
            }
            lines_.back().end = commands_.size();
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            start = end + 1;
            ++number;
        }
        kept_.assign(commands_.size(), true);
    }

    // Each command that is no setting of the window and no level of the
    // rotation: a bot of the line-up, a line of the kept script, or one of the
    // host's own, kept as it stands.
    void ReadCommand(std::size_t i) {
        const ConsoleCommand& command = commands_[i];
        for (const Command& known : kCommands)
            if (SameIgnoringCase(command.args[0], known.name)) return (this->*known.read)(i);
    }

    void ReadComment(std::size_t i) {
        const ConsoleCommand& command = commands_[i];
        const std::size_t first = command.text.find_first_not_of(" \t");
        // Blank, or the first line Vexlar writes, which it writes again.
        if (first == std::string_view::npos || (command.line == 1 && command.text == ScriptHeaderLines().front())) {
            kept_[i] = false;
            return;
        }
        if (ReadCommentLine(command.text, result_.setup.settings)) kept_[i] = false;
    }

    // A bot of the line-up; a line the line-up cannot hold stays as it stands,
    // to run once the first level is up.
    void ReadAddBot(std::size_t i) {
        afterStart_[i] = true;
        const BotLine bot = ReadBotLine(commands_[i], isKnownBot_, leftOut_);
        kept_[i] = bot.kept;
        if (bot.entry) result_.setup.bots.push_back(std::move(*bot.entry));
    }

    // The kept commands that run before the first level starts, or once it is
    // up (`afterStart`), in the order of the script: a line whose commands are
    // all kept there stays whole, as the host wrote it; of any other line, each
    // such command is a line of its own.
    std::string OtherCommands(bool afterStart) const {
        std::string text;
        const auto add = [&text](std::string_view line) {
            if (!text.empty()) text += "\r\n";
            text += AnsiToUtf8(line);
        };
        const auto here = [&](std::size_t i) { return kept_[i] && afterStart_[i] == afterStart; };
        for (const Line& line : lines_) {
            bool all = true;
            bool any = false;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const bool blank = commands_[i].text.find_first_not_of(" \t") == std::string_view::npos;
                if (blank) continue;
                all = all && here(i);
                any = any || here(i);
            }
            if (!any) continue;
            if (all) {
                add(line.text);
                continue;
            }
            for (std::size_t i = line.begin; i < line.end; ++i)
                if (here(i) && commands_[i].text.find_first_not_of(" \t") != std::string_view::npos)
                    add(Trimmed(commands_[i].text));
        }
        return text;
    }

    static std::string_view Trimmed(std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t");
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    struct Line {
        std::string_view text;
        std::size_t begin;  // its commands, [begin, end) of commands_
        std::size_t end;
    };

    const MapList& maps_;
    const std::function<bool(std::string_view)>& isKnownBot_;
    ServerScriptRead result_;
    LeftOutLines leftOut_;
    std::vector<Line> lines_;
    std::vector<ConsoleCommand> commands_;
    std::vector<bool> kept_;        // by command: one of the host's own commands, kept as it stands
    std::vector<bool> afterStart_;  // by command: it runs once the first level is up
};

// The commands a server script is read for besides its settings and its
// levels, as the game registers its commands by name; any other command is
// one of the host's own.
const ScriptReader::Command ScriptReader::kCommands[1] = {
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
