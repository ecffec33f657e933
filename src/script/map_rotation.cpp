#include "script/map_rotation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"
#include "script/console_commands.h"
#include "setup/rotation_rules.h"

namespace {

// How deep one vstr may run another: the game has no limit, but a chain that
// deep loops for ever.
constexpr int kDeepestVstr = 64;
// How many levels the game is followed through before Vexlar gives up on
// finding the chain's way back.
constexpr std::size_t kMostLevelsFollowed = 4096;

// A console variable as the game holds it, and the command of the script that gave it.
struct Variable {
    std::string value;
    std::size_t command = 0;  // the top-level command that set it
};

// A command the rotation has no place for, inside a level.
struct Stray {
    std::size_t line;
    std::string text;
    bool operator<(const Stray& other) const { return std::tie(line, text) < std::tie(other.line, other.text); }
};

// What one run of commands did.
struct Run {
    std::optional<std::string> map;  // the last map it loaded
    std::set<std::size_t> ran;       // the top-level commands whose variables it ran
    std::set<Stray> strays;          // what else it ran
};

class Console {
public:
    std::map<std::string, Variable> variables;  // by lower-case name

    // What the game does with `text`, a variable's value that top-level
    // command `from` (on `line`) gave it.
    void RunText(std::string_view text, std::size_t from, std::size_t line, int depth, Run& run) {
        if (depth > kDeepestVstr) return;
        for (const ConsoleCommand& command : SplitConsoleCommands(text)) {
            if (command.args.empty()) continue;
            if (!RunCommand(command.args, from, depth, run)) run.strays.insert({line, ShownCommand(command.text)});
        }
    }

    // Runs a command; false when it is none a rotation is made of.
    bool RunCommand(const std::vector<std::string>& args, std::size_t from, int depth, Run& run) {
        if (SameIgnoringCase(args[0], "map") && args.size() >= 2) {
            run.map = args[1];
            return true;
        }
        if (SameIgnoringCase(args[0], "vstr") && args.size() == 2) {
            const auto found = variables.find(LowerAscii(args[1]));
            if (found == variables.end()) return true;
            const Variable variable = found->second;
            run.ran.insert(variable.command);
            RunText(variable.value, variable.command, lines_[variable.command], depth + 1, run);
            return true;
        }
        const std::optional<std::pair<std::string, std::string>> set = Assignment(args);
        if (!set) return false;
        variables[set->first] = {set->second, from};
        return set->first == "nextmap";
    }

    // "set <name> <value…>", or "<name> <value>" for a variable the game already holds.
    std::optional<std::pair<std::string, std::string>> Assignment(const std::vector<std::string>& args) const {
        if (IsSetCommand(args[0]) && args.size() >= 2) return std::pair{LowerAscii(args[1]), JoinedWords(args, 2)};
        const std::string name = LowerAscii(args[0]);
        if (args.size() >= 2 && (name == "nextmap" || variables.count(name))) return std::pair{name, args[1]};
        return std::nullopt;
    }

    std::vector<std::size_t> lines_;  // by top-level command, its script line
};

const MapListEntry* FindMapByFile(const MapList& maps, std::string_view file) {
    for (const MapListEntry& entry : maps.entries)
        if (SameIgnoringCase(entry.MapFile, file)) return &entry;
    return nullptr;
}

}  // namespace

void WriteMapRotation(std::string& script, const std::vector<std::string>& labels, const MapList& maps) {
    const std::size_t n = labels.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const MapListEntry* entry = FindInMapList(maps, labels[k - 1]);
        const std::size_t next = k < n ? k + 1 : 1;
        script += "Set m" + std::to_string(k) + " \"map ";
        if (entry) script += entry->MapFile;
        script += "; set nextmap vstr m" + std::to_string(next) + "\"\r\n";
    }
    script += "vstr m1\r\n";
}

PlayedRotation ReadMapRotation(const std::vector<ConsoleCommand>& commands, const MapList& maps,
                               LeftOutLines& leftOut) {
    PlayedRotation played;
    played.consumed.assign(commands.size(), false);
    Console console;
    for (const ConsoleCommand& command : commands) console.lines_.push_back(command.line);

    // The script from first to last command: the level that plays is the last one a command loads.
    std::optional<std::size_t> start;  // the command that loads it
    Run first;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].args.empty()) continue;
        Run run;
        if (!console.RunCommand(commands[i].args, i, 0, run) || !run.map) continue;
        start = i;
        first = std::move(run);
    }
    if (!start) return played;

    // Then what nextmap runs each time a level ends, until the game is back at
    // the first level with the same nextmap.
    struct Level {
        std::string map;
        std::size_t line;
        std::string nextmap;  // what nextmap holds while it plays
    };
    const auto nextmap = [&console] {
        const auto found = console.variables.find("nextmap");
        return found == console.variables.end() ? std::string() : found->second.value;
    };
    std::vector<Level> levels{{*first.map, commands[*start].line, nextmap()}};
    std::set<std::size_t> ran = first.ran;
    std::set<Stray> strays = first.strays;
    const auto nextmapCommand = console.variables.find("nextmap");
    if (nextmapCommand != console.variables.end()) ran.insert(nextmapCommand->second.command);
    std::optional<std::string> stray;  // a chain that does not come back to its first level
    while (levels.size() < kMostLevelsFollowed) {
        const std::string runs = levels.back().nextmap;
        if (runs.empty()) {
            if (levels.size() > 1) stray = "the game plays " + levels.back().map + " again after it";
            break;
        }
        Run run;
        console.RunText(runs, 0, levels.back().line, 0, run);
        if (!run.map) {
            stray = "the game plays " + levels.back().map + " again after it";
            break;
        }
        for (std::size_t i : run.ran) ran.insert(i);
        for (const Stray& s : run.strays) strays.insert(s);
        const std::size_t line = run.ran.empty() ? levels.back().line : commands[*run.ran.rbegin()].line;
        Level next{*run.map, line, nextmap()};
        if (SameIgnoringCase(next.map, levels.front().map) && next.nextmap == levels.front().nextmap) break;
        const auto again = std::find_if(levels.begin(), levels.end(), [&next](const Level& level) {
            return SameIgnoringCase(level.map, next.map) && level.nextmap == next.nextmap;
        });
        if (again != levels.end()) {
            stray = "the rotation goes back to " + again->map + ", not to its start";
            break;
        }
        levels.push_back(std::move(next));
    }

    played.consumed[*start] = true;
    for (std::size_t i : ran)
        if (i < commands.size()) played.consumed[i] = true;
    for (const Stray& s : strays) leftOut.push_back({s.line, s.text + " (inside a level: the rotation has no place for it)"});
    std::size_t dropped = 0;
    for (const Level& level : levels) {
        const MapListEntry* listed = FindMapByFile(maps, level.map);
        if (!listed) leftOut.push_back({level.line, "map " + AnsiToUtf8(level.map) + " is not in the game folder"});
        else if (played.labels.size() < static_cast<std::size_t>(kMaxRotationEntries)) played.labels.push_back(listed->ListLabel);
        else ++dropped;
    }
    if (dropped > 0)
        leftOut.push_back({commands[*start].line, std::to_string(dropped) + " more map(s) after the first " +
                                                      std::to_string(kMaxRotationEntries) + " of the rotation"});
    if (stray) leftOut.push_back({levels.back().line, AnsiToUtf8(*stray)});
    return played;
}
