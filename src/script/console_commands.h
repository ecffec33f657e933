#pragma once
// How the game's console reads a script that it executes, so that Vexlar reads
// a server script as the game will. The game takes the file's text up to its
// first NUL byte; a command ends at a CR, an LF, or a ';' outside double
// quotes (the quotes are counted from the command's start); a command's words
// are split at blanks and control characters (and, as the game's signed
// characters have it, at bytes from 0x80 up), a double-quoted word runs to the
// next quote or the end, and "//" ends the command while "/* */" is skipped.
// Unlike the game, a command is never cut after 1023 characters: Vexlar reads
// a value back the way it was typed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ConsoleCommand {
    std::string_view text;          // as it stands in the script, without its separator
    std::vector<std::string> args;  // its words; none for an empty command or a comment
    std::size_t line = 1;           // the script line it starts on, from 1 (CR LF ends one line)
};

// The part of `bytes` that the game executes: everything before the first NUL.
std::string_view ConsoleText(std::string_view bytes);

// `text` cut into commands, in order. Empty commands are kept (their args are empty).
std::vector<ConsoleCommand> SplitConsoleCommands(std::string_view text);

// The words of one command. The game keeps at most 1024.
std::vector<std::string> TokenizeConsoleCommand(std::string_view command);
