#include "launch/server_command_line.h"

std::string ServerCommandLine(ServerKind kind, std::string_view port) {
    std::string line = "stvoyHM.exe +set dedicated ";
    line += kind == ServerKind::Dedicated ? "1" : "0";
    if (port != kDefaultServerPort) {
        line += " +set net_port ";
        line += port;
    }
    line += " +exec vexlar.cfg";
    return line;
}
