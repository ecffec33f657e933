#pragma once
// The server side of the stand-ins for stvoyHM.exe (the demo's and the
// tests'): on 127.0.0.1 and the port the command line gives (net_port, 27960
// by default) it answers the game's "getstatus" query as the game does, with
// the name, level, player limit, game type and modifications of the script it
// was started on, and obeys
// "rcon <password> quit" when the password is the script's rconpassword.
//
// Files in its working folder (the game folder) steer it while it runs:
//   stand-in-players.txt  the players it reports, one "<score> <ping> <name>" a line (read at each query)
//   stand-in-silent       while it exists, no query is answered
//   stand-in-end          it deletes the file and ends at once, with exit code 3
// An obeyed "rcon quit" writes stand-in-quit.txt before it ends (exit code 0).
// When the port is taken, it runs on without answering, as the game would
// answer on another port.
#include <string>
#include <vector>

struct StandInServer {
    unsigned short port = 27960;
    std::string hostname;      // sv_hostname
    std::string mapname;       // the first level of the rotation (Set m1 "map <file>; ..."; vm1 and so on alike)
    std::string maxClients;    // sv_maxclients
    std::string rconPassword;  // rconpassword; empty: rcon is refused
    // "\g_gametype\<n>" and "\g_pMod...\<value>" for each such line of the script, as the game reports them.
    std::string gameInfo;
};

// What the command line and the script's bytes say.
// The lines of a text file, CR LF or LF.
std::vector<std::string> TextFileLines(const std::string& bytes);

// The rotation variable of a script Vexlar wrote, without its number, from
// the "vstr" line that follows its "Set" lines: "m" for "vstr m1", "vm" for
// "vstr vm1" (the rotation makes way for a playlist of the host's using m1).
std::string RotationVariable(const std::vector<std::string>& lines);

StandInServer ReadStandInServer(const std::wstring& commandLine, const std::string& script);

// Serves until an obeyed "rcon quit" (0) or stand-in-end (3); returns that exit code.
int ServeStatus(const StandInServer& server);
