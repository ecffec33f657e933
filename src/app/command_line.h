#pragma once
// What Vexlar is asked to do by its command line:
//   vexlar.exe                  the window, as always
//   vexlar.exe FILE             the window, with the server script FILE opened
//   vexlar.exe --engage FILE    start the server FILE describes, with no window
//   vexlar.exe --watch FILE     start it and watch it in the server window
//   vexlar.exe --rcon FILE CMD  send CMD to its remote console, the answer to the standard output
// Anything else is refused with the usage text.
#include <string>
#include <vector>

enum class StartRequest { Window, OpenFile, Engage, Watch, Rcon, Refused };

struct CommandLine {
    StartRequest request = StartRequest::Window;
    std::string file;     // UTF-8, for OpenFile, Engage, Watch and Rcon
    std::string command;  // UTF-8, for Rcon
};

// `args` are the arguments after the program's name, UTF-8.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

inline constexpr char kUsageText[] =
    "Usage:\n"
    "  vexlar.exe                  start Vexlar\n"
    "  vexlar.exe FILE             start Vexlar with the server script FILE opened\n"
    "  vexlar.exe --engage FILE    start the server FILE describes, without a window\n"
    "  vexlar.exe --watch FILE     start that server and watch it: restarted when it falls\n"
    "  vexlar.exe --rcon FILE \"COMMAND\"\n"
    "                              send COMMAND to that server's console and print the game's answer";
