#include "script/map_rotation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"
#include "script/console_commands.h"
#include "script/settings_lines.h"
#include "setup/rotation_rules.h"
#include "setup/setting_fields.h"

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

// The game's console as far as a rotation needs it: its variables, and what
// "map", "vstr" and setting a variable do.
class Console {
public:
    // `lines`: by top-level command, the script line it stands on.
    explicit Console(std::vector<std::size_t> lines) : lines_(std::move(lines)) {}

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
            const auto found = variables_.find(LowerAscii(args[1]));
            if (found == variables_.end()) return true;
            const Variable variable = found->second;
            run.ran.insert(variable.command);
            RunText(variable.value, variable.command, lines_[variable.command], depth + 1, run);
            return true;
        }
        const std::optional<std::pair<std::string, std::string>> set = Assignment(args);
        if (!set) return false;
        variables_[set->first] = {set->second, from};
        return set->first == "nextmap";
    }

    // The variable `name` (lower case), or nullptr when the game has none.
    const Variable* Find(const std::string& name) const {
        const auto found = variables_.find(name);
        return found == variables_.end() ? nullptr : &found->second;
    }

    // What nextmap holds now.
    std::string Nextmap() const {
        const Variable* nextmap = Find("nextmap");
        return nextmap ? nextmap->value : std::string();
    }

private:
    // "set <name> <value…>", or "<name> <value>" for a variable the game already holds.
    std::optional<std::pair<std::string, std::string>> Assignment(const std::vector<std::string>& args) const {
        if (IsSetCommand(args[0]) && args.size() >= 2) return std::pair{LowerAscii(args[1]), JoinedWords(args, 2)};
        const std::string name = LowerAscii(args[0]);
        if (args.size() >= 2 && (name == "nextmap" || variables_.count(name))) return std::pair{name, args[1]};
        return std::nullopt;
    }

    std::map<std::string, Variable> variables_;  // by lower-case name
    std::vector<std::size_t> lines_;             // by top-level command, its script line
};

// Whether a top-level command sets nextmap.
bool SetsNextmap(const std::vector<std::string>& args) {
    if (args.size() < 2) return false;
    return SameIgnoringCase(IsSetCommand(args[0]) ? args[1] : args[0], "nextmap");
}

// A level the game plays, and what nextmap holds while it plays.
struct Level {
    std::string map;
    std::size_t line;
    std::string nextmap;
};

// The levels the game goes through from its first, and what ran for them.
struct Chain {
    std::vector<Level> levels;
    std::set<std::size_t> ran;  // the top-level commands whose variables ran
    std::set<Stray> strays;
    std::optional<std::string> stray;  // a chain that does not come back to its first level
};

// The script from first to last command: the level that plays first is the
// last one a command loads. Returns that command, and what it ran in `first`.
std::optional<std::size_t> FindFirstLevel(const std::vector<ConsoleCommand>& commands, Console& console, Run& first) {
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].args.empty()) continue;
        Run run;
        if (!console.RunCommand(commands[i].args, i, 0, run) || !run.map) continue;
        start = i;
        first = std::move(run);
    }
    return start;
}

// From the first level, what nextmap runs each time a level ends, until the
// game is back at the first level with the same nextmap.
Chain FollowChain(const std::vector<ConsoleCommand>& commands, Console& console, std::size_t start, Run first) {
    Chain chain;
    chain.levels.push_back({*first.map, commands[start].line, console.Nextmap()});
    chain.ran = std::move(first.ran);
    chain.strays = std::move(first.strays);
    if (const Variable* nextmap = console.Find("nextmap")) chain.ran.insert(nextmap->command);
    std::vector<Level>& levels = chain.levels;
    while (levels.size() < kMostLevelsFollowed) {
        const std::string runs = levels.back().nextmap;
        if (runs.empty()) {
            if (levels.size() > 1) chain.stray = "the game plays " + levels.back().map + " again after it";
            break;
        }
        Run run;
        console.RunText(runs, 0, levels.back().line, 0, run);
        if (!run.map) {
            chain.stray = "the game plays " + levels.back().map + " again after it";
            break;
        }
        chain.ran.insert(run.ran.begin(), run.ran.end());
        chain.strays.insert(run.strays.begin(), run.strays.end());
        const std::size_t line = run.ran.empty() ? levels.back().line : commands[*run.ran.rbegin()].line;
        Level next{*run.map, line, console.Nextmap()};
        if (SameIgnoringCase(next.map, levels.front().map) && next.nextmap == levels.front().nextmap) break;
        const auto again = std::find_if(levels.begin(), levels.end(), [&next](const Level& level) {
            return SameIgnoringCase(level.map, next.map) && level.nextmap == next.nextmap;
        });
        if (again != levels.end()) {
            chain.stray = "the rotation goes back to " + again->map + ", not to its start";
            break;
        }
        levels.push_back(std::move(next));
    }
    return chain;
}

const MapListEntry* FindMapByFile(const MapList& maps, std::string_view file) {
    for (const MapListEntry& entry : maps.entries)
        if (SameIgnoringCase(entry.MapFile, file)) return &entry;
    return nullptr;
}

// Takes the chain's levels into `played` as labels of `maps`, and says what
// the rotation cannot carry: commands inside a level, maps the game folder
// does not have, levels after the 29th, a chain that does not come back.
void ReportChain(const Chain& chain, std::size_t startLine, const MapList& maps, PlayedRotation& played,
                 LeftOutLines& leftOut) {
    for (const Stray& s : chain.strays)
        leftOut.push_back({s.line, s.text + " (inside a level: the rotation has no place for it)"});
    std::size_t dropped = 0;
    for (const Level& level : chain.levels) {
        const MapListEntry* listed = FindMapByFile(maps, level.map);
        if (!listed) leftOut.push_back({level.line, "map " + AnsiToUtf8(level.map) + " is not in the game folder"});
        else if (played.labels.size() < static_cast<std::size_t>(kMaxRotationEntries)) played.labels.push_back(listed->ListLabel);
        else ++dropped;
    }
    if (dropped > 0)
        leftOut.push_back({startLine, std::to_string(dropped) + " more map(s) after the first " +
                                          std::to_string(kMaxRotationEntries) + " of the rotation"});
    if (chain.stray) leftOut.push_back({chain.levels.back().line, AnsiToUtf8(*chain.stray)});
}

}  // namespace

void WriteMapRotation(std::string& script, const std::vector<std::string>& labels, const MapList& maps,
                      std::string_view variable) {
    const std::size_t n = labels.size();
    const std::string name(variable);
    for (std::size_t k = 1; k <= n; ++k) {
        const MapListEntry* entry = FindInMapList(maps, labels[k - 1]);
        const std::size_t next = k < n ? k + 1 : 1;
        script += "Set " + name + std::to_string(k) + " \"map ";
        if (entry) script += entry->MapFile;
        script += "; set nextmap vstr " + name + std::to_string(next) + "\"\r\n";
    }
    script += "vstr " + name + "1\r\n";
}

std::string RotationVariable(const ServerSettings& settings, std::size_t levels) {
    // Every word of the host's commands, and of the commands their values
    // hold ("set d1 \"map x; vstr m2\""), by lower case.
    std::set<std::string> words;
    const auto collect = [&words](std::string_view text, int depth, const auto& self) -> void {
        for (const ConsoleCommand& command : SplitConsoleCommands(text))
            for (const std::string& word : command.args) {
                words.insert(LowerAscii(word));
                if (depth < 2) self(word, depth + 1, self);
            }
    };
    for (const SettingField& field : ServerSettingFields()) {
        if (!IsCommandLines(field)) continue;
        for (std::string_view line : TextLines(settings.*field.member)) collect(Utf8ToAnsi(line), 0, collect);
    }
    std::string name = "m";
    const auto taken = [&](const std::string& prefix) {
        for (std::size_t k = 1; k <= levels; ++k)
            if (words.count(prefix + std::to_string(k))) return true;
        return false;
    };
    while (taken(name)) name = "v" + name;
    return name;
}

PlayedRotation ReadMapRotation(const std::vector<ConsoleCommand>& commands, const MapList& maps,
                               LeftOutLines& leftOut) {
    PlayedRotation played;
    played.consumed.assign(commands.size(), false);
    std::vector<std::size_t> lines;
    for (const ConsoleCommand& command : commands) lines.push_back(command.line);
    Console console(std::move(lines));
    Run first;
    played.start = FindFirstLevel(commands, console, first);
    if (!played.start) return played;
    const Chain chain = FollowChain(commands, console, *played.start, std::move(first));
    played.consumed[*played.start] = true;
    for (std::size_t i : chain.ran)
        if (i < commands.size()) played.consumed[i] = true;
    // The rotation sets nextmap as the last of them did: the others count for nothing.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (SetsNextmap(commands[i].args)) played.consumed[i] = true;
    ReportChain(chain, commands[*played.start].line, maps, played, leftOut);
    return played;
}
