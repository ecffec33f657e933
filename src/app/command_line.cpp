/*
 * Picks one start request from the arguments' count and first word. One word not starting with '-'
 * or '/' opens that file, and --engage, --watch and --rcon need their exact counts of non-empty
 * words; anything else is Refused.
 */
#include "app/command_line.h"

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // No arguments keep the default request, Window.
    if (args.empty()) return line;
    // A file whose name starts like an option is named as .\-name.cfg.
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-' && args[0][0] != '/') {
        line.request = StartRequest::OpenFile;
        line.file = args[0];
    } else if (args.size() == 2 && args[0] == "--engage" && !args[1].empty()) {
        line.request = StartRequest::Engage;
        line.file = args[1];
    } else if (args.size() == 2 && args[0] == "--watch" && !args[1].empty()) {
        line.request = StartRequest::Watch;
        line.file = args[1];
    } else if (args.size() == 3 && args[0] == "--rcon" && !args[1].empty() && !args[2].empty()) {
        line.request = StartRequest::Rcon;
        line.file = args[1];
        line.command = args[2];
    } else {
        line.request = StartRequest::Refused;
    }
    return line;
}
