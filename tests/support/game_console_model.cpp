/*
 * Replays a script through a small model of the console. Execute cuts one command at a time off a
 * shared text buffer, Words splits it into words, and Run records its effect in the GameRun. A
 * vstr puts a variable's text at the front of that same buffer, so it runs before whatever was
 * left. The first map switches the console to its started state, after which other commands go to
 * `after` instead of `before`. EndLevels then runs "vstr nextmap" once per level end.
 */
#include "support/game_console_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Every byte up to the space counts as blank. The signed cast makes bytes 0x80 and above negative,
// so they count as blank too.
bool Blank(char c) { return static_cast<signed char>(c) <= ' '; }

// The words of one command, as the engine's tokenizer makes them.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && Blank(text[i])) ++i;
        if (i >= text.size()) break;
        if (text.substr(i, 2) == "//") break;
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 2;
            continue;
        }
        std::string word;
        // A quoted word runs to the next quote, or to the end when none comes; "" gives an empty
        // word.
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') word += text[i++];
            if (i < text.size()) ++i;
        } else {
            // A bare word stops at a blank, at a quote or where a comment starts, so a"b gives the
            // two words a and b.
            while (i < text.size() && !Blank(text[i]) && text[i] != '"' && text.substr(i, 2) != "//" &&
                   text.substr(i, 2) != "/*")
                word += text[i++];
        }
        words.push_back(word);
    }
    return words;
}

// Variables the game has from its start, which a bare "name value" sets.
bool IsGameVariable(const std::string& name) {
    for (const char* prefix : {"g_", "sv_", "bot_", "com_", "cl_", "net_"})
        if (name.rfind(prefix, 0) == 0) return true;
    for (const char* known : {"fraglimit", "timelimit", "capturelimit", "rconpassword", "nextmap", "dedicated"})
        if (name == known) return true;
    return false;
}

class Console {
public:
    GameRun run;

    void Execute(std::string text) {
        buffer_ = std::move(text) + "\n";
        int commands = 0;
        // The count caps the number of commands run. A variable that runs itself (set x "vstr x")
        // therefore stops after 199999 commands instead of looping forever.
        while (!buffer_.empty() && ++commands < 200000) {
            // One command: up to a line end, or a ';' outside quotes and comments.
            std::size_t i = 0;
            bool quoted = false;
            bool comment = false;
            for (; i < buffer_.size(); ++i) {
                const char c = buffer_[i];
                if (c == '"' && !comment) quoted = !quoted;
                // A // inside quotes is kept as text. Outside quotes, the rest of the line is
                // comment, so a ';' in it no longer splits commands.
                if (!quoted && !comment && buffer_.compare(i, 2, "//") == 0) comment = true;
                if (!quoted && !comment && c == ';') break;
                if (c == '\n' || c == '\r') break;
            }
            const std::string command = buffer_.substr(0, i);
            // The separator is removed together with the command; min keeps the erase within the
            // buffer.
            buffer_.erase(0, std::min(i + 1, buffer_.size()));
            Run(Words(command));
        }
    }

    void EndLevels(int count) {
        for (int i = 0; i < count; ++i) Execute("vstr nextmap");
    }

private:
    void Run(const std::vector<std::string>& args) {
        if (args.empty()) return;
        const std::string name = Lower(args[0]);
        // The value is every word after the name, joined by single spaces: set g_motd hello world
        // stores "hello world".
        if ((name == "set" || name == "seta" || name == "sets" || name == "setu") && args.size() >= 2) {
            std::string value;
            for (std::size_t i = 2; i < args.size(); ++i) value += (i > 2 ? " " : "") + args[i];
            Set(Lower(args[1]), value);
            return;
        }
        if (name == "vstr" && args.size() >= 2) {
            const std::string variable = Lower(args[1]);
            // Runs of nextmap itself are not recorded. Any other vstr target is recorded even when
            // it is unset, in which case nothing runs.
            if (variable != "nextmap") run.rotationVariables.push_back(variable);
            const auto found = run.variables.find(variable);
            if (found != run.variables.end()) buffer_.insert(0, found->second + "\n");
            return;
        }
        if (name == "map" && args.size() >= 2) {
            started_ = true;
            run.levels.push_back(Lower(args[1]));
            run.variables["nextmap"] = "map_restart 0";  // the engine's, until a command after the map sets it
            return;
        }
        // A map_restart before any map is not a level. After a map, it plays the current level
        // again.
        if (name == "map_restart" && started_) {
            run.levels.push_back(run.levels.back());
            return;
        }
        // A bare "name value" sets only a variable that is already known or that the game has from
        // its start. Words after the value are ignored.
        if (args.size() >= 2 && (run.variables.count(name) || IsGameVariable(name))) {
            Set(name, args[1]);
            return;
        }
        std::string joined;
        if (name == "addbot") {
            // As the game's addbot reads its words: a missing skill is 4, a missing delay 0.
            const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
            char skill[32];
            // %g prints atof's value in its shortest form: "3" gives 3, "2.50" gives 2.5, and a
            // missing skill gives 4.
            std::snprintf(skill, sizeof skill, "%g", arg(2).empty() ? 4.0 : std::atof(arg(2).c_str()));
            // The name and the third word are lower-cased, the fifth word is kept as it is, and
            // the sixth is read as an integer: addbot Rook 3 red gives addbot|rook|3|red||0|.
            joined = "addbot|" + Lower(arg(1)) + "|" + skill + "|" + Lower(arg(3)) + "|" + arg(4) + "|" +
                     std::to_string(std::atoi(arg(5).c_str())) + "|" + arg(6);
        } else {
            // Other commands keep the case of their words; only the command name is lower-cased.
            joined = name;
            for (std::size_t i = 1; i < args.size(); ++i) joined += "|" + args[i];
        }
        (started_ ? run.after : run.before).push_back(joined);
    }

    void Set(const std::string& name, const std::string& value) {
        run.variables[name] = value;
        run.setBy[name] = true;
    }

    std::string buffer_;
    bool started_ = false;
};

}  // namespace

GameRun RunInGame(std::string_view script, int levelEnds) {
    Console console;
    // The script is cut at its first NUL byte, so nothing after it runs.
    console.Execute(std::string(script.substr(0, script.find('\0'))));
    console.EndLevels(levelEnds);
    return std::move(console.run);
}
