/*
 * Builds the game's command line from the settings. The dedicated value follows the server kind
 * and whether the server is listed on master servers, net_port appears only for a non-default
 * port, and the script is executed last.
 */
#include "launch/server_command_line.h"

#include "script/server_script_parts.h"
#include "setup/setting_fields.h"

std::string ServerCommandLine(const ServerSettings& settings) {
    std::string line = "stvoyHM.exe +set dedicated ";
    if (settings.serverKind == ServerKind::NonDedicated) line += "0";
    else line += ListedOnMasterServers(settings) ? "2" : "1";
    if (settings.ServerPort != kDefaultServerPort) {
        line += " +set net_port ";
        line += settings.ServerPort;
    }
    line += " +exec ";
    line += kScriptFileName;
    return line;
}
