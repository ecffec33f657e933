/*
 * Reads script text as the game's console does: ConsoleText cuts it at the first NUL,
 * SplitConsoleCommands cuts that text into commands with the line each starts on, and
 * TokenizeConsoleCommand splits each command into words. JoinedWords and IsSetCommand then help
 * read a set command's name and value.
 */
#include "script/console_commands.h"
#include "platform/ascii_case.h"

namespace {

constexpr std::size_t kMostWords = 1024;

// The game compares plain chars, which are signed: every byte from 0x80 up
// counts as a blank, as do spaces and control characters.
bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }

}  // namespace

std::string_view ConsoleText(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

std::vector<ConsoleCommand> SplitConsoleCommands(std::string_view text) {
    std::vector<ConsoleCommand> commands;
    std::size_t start = 0;
    std::size_t line = 1;
    // Empty text still yields one empty command, since start 0 is not past size 0.
    while (start <= text.size()) {
        std::size_t quotes = 0;
        std::size_t end = start;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '"') ++quotes;
            // Quotes count from the command's start, so in set a "x;y" the ';' follows one quote
            // and does not end the command.
            if (c == ';' && quotes % 2 == 0) break;
            if (c == '\n' || c == '\r') break;
        }
        ConsoleCommand command;
        command.text = text.substr(start, end - start);
        command.args = TokenizeConsoleCommand(command.text);
        command.line = line;
        commands.push_back(std::move(command));
        if (end >= text.size()) break;
        // A line ends at CR, LF or CR LF.
        if (text[end] == '\r') {
            ++line;
            if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
        } else if (text[end] == '\n') {
            ++line;
        }
        start = end + 1;
        // A separator as the last byte adds no empty command: "a;" gives only "a".
        if (start == text.size()) break;
    }
    return commands;
}

std::vector<std::string> TokenizeConsoleCommand(std::string_view command) {
    std::vector<std::string> words;
    std::size_t at = 0;
    const std::size_t n = command.size();
    auto starts = [&](std::size_t i, char a, char b) { return i + 1 < n && command[i] == a && command[i + 1] == b; };
    while (words.size() < kMostWords) {
        // Blanks and comments before the next word.
        for (;;) {
            while (at < n && IsBlank(command[at])) ++at;
            if (at >= n || starts(at, '/', '/')) return words;
            if (!starts(at, '/', '*')) break;
            const std::size_t close = command.find("*/", at + 2);
            if (close == std::string_view::npos) return words;
            at = close + 2;
        }
        // A quoted word keeps blanks and comment marks; an unclosed quote takes the rest of the
        // command, and "" gives an empty word.
        if (command[at] == '"') {
            const std::size_t close = command.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? n : close;
            words.emplace_back(command.substr(at + 1, end - at - 1));
            if (close == std::string_view::npos) return words;
            at = close + 1;
            continue;
        }
        const std::size_t begin = at;
        // A plain word stops at a blank, a quote or a comment mark: ab"cd" gives ab, then cd.
        while (at < n && !IsBlank(command[at]) && command[at] != '"' && !starts(at, '/', '/') && !starts(at, '/', '*'))
            ++at;
        words.emplace_back(command.substr(begin, at - begin));
        if (at >= n) return words;
    }
    return words;
}

// Example: {set, x, a, b} from 2 gives "a b"; a from at or past the end gives an empty string.
std::string JoinedWords(const std::vector<std::string>& words, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) joined += ' ';
        joined += words[i];
    }
    return joined;
}

bool IsSetCommand(std::string_view word) {
    for (std::string_view set : {"set", "seta", "sets", "setu"})
        if (SameIgnoringCase(word, set)) return true;
    return false;
}
