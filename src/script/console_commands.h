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

// The game runs a script through its console's command buffer, which has two
// hard limits (MAX_CMD_LINE and MAX_CMD_BUFFER in the engine):
// - a command is cut after 1,023 characters, and the rest runs as the next command;
inline constexpr std::size_t kLongestConsoleLine = 1023;
// - a script that does not fit the 16,384-byte buffer, beside what is already
//   queued there, is dropped whole, and the server starts on its defaults.
inline constexpr std::size_t kConsoleBufferBytes = 16384;
// The game's command line (+set dedicated … +exec vexlar.cfg) waits in the
// same buffer; Vexlar's is far shorter than this.
inline constexpr std::size_t kCommandLineRoom = 256;
// The largest script the game runs whole: the buffer, less the line end it
// adds to the script and the command line's room.
inline constexpr std::size_t kLargestRunnableScript = kConsoleBufferBytes - 1 - kCommandLineRoom;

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

// The words of a command from `from` on, joined by single spaces, as "set"
// takes its value.
std::string JoinedWords(const std::vector<std::string>& words, std::size_t from);

// Whether `word` is one of the console's commands that set a variable: set,
// seta, sets or setu, in any letter case.
bool IsSetCommand(std::string_view word);
