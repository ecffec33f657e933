#include "script/map_rotation.h"

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"
#include "script/console_commands.h"
#include "setup/rotation_rules.h"

namespace {

std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) joined += ' ';
        joined += words[i];
    }
    return joined;
}

bool IsSet(std::string_view word) { return SameIgnoringCase(word, "set") || SameIgnoringCase(word, "seta"); }

// One rotation entry as WriteMapRotation writes it: "map <file>; set nextmap
// vstr <next>", or "map <file>" alone at the end of a chain.
bool ReadRotationEntry(std::string_view value, std::string& map, std::optional<std::string>& next) {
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

std::vector<std::string> ReadMapRotation(const ConsoleAssignment& closing, const ConsoleVariables& variables,
                                         const MapList& maps, std::set<std::string>& used, LeftOutLines& leftOut) {
    std::vector<std::string> rotation;
    const std::string start = closing.value;
    std::set<std::string> seen;
    std::string current = start;
    const ConsoleAssignment* from = &closing;
    std::size_t dropped = 0;
    for (;;) {
        const auto found = variables.find(current);
        if (found == variables.end()) {
            leftOut.push_back({from->line, ShownCommand(from->text) + " (no variable " + AnsiToUtf8(current) +
                                               " holds a map)"});
            return rotation;
        }
        const ConsoleAssignment& entry = found->second;
        std::string map;
        std::optional<std::string> next;
        if (!ReadRotationEntry(entry.value, map, next)) {
            leftOut.push_back({from->line, ShownCommand(from->text)});  // the chain stops here; what it reaches stays listed
            return rotation;
        }
        used.insert(current);
        seen.insert(current);
        if (const MapListEntry* listed = FindMapByFile(maps, map)) {
            if (rotation.size() < static_cast<std::size_t>(kMaxRotationEntries)) rotation.push_back(listed->ListLabel);
            else ++dropped;
        } else {
            leftOut.push_back({entry.line, "map " + AnsiToUtf8(map) + " is not in the game folder"});
        }
        if (!next || *next == start) break;
        if (seen.count(*next)) {
            leftOut.push_back({entry.line, ShownCommand(entry.text) + " (the rotation goes back to " +
                                               AnsiToUtf8(*next) + ", not to its start)"});
            break;
        }
        from = &entry;
        current = *next;
    }
    if (dropped > 0)
        leftOut.push_back({closing.line, std::to_string(dropped) + " more map(s) after the first " +
                                             std::to_string(kMaxRotationEntries) + " of the rotation"});
    return rotation;
}
