#pragma once
// The server side of the stand-ins for stvoyHM.exe (the demo's and the
// tests'): on 127.0.0.1 and the port the command line gives (net_port, 27960
// by default) it answers the game's "getstatus" query as the game does, with
// the name, level, player limit, game type and modifications of the script it
// was started on, and runs
// "rcon <password> <command>" when the password is the script's rconpassword,
// answering in the game's print packets: "quit" ends it, "status" lists the
// players in the columns of the game's original engine, "say <text>" echoes
// "console: <text>", and any other command is answered with the bytes of
// stand-in-rcon-reply.txt (nothing without it), in parts of 1,007 bytes as
// the game sends a long answer. A wrong password is answered "Bad
// rconpassword." and a script without one "No rconpassword set on the server.".
//
// Files in its working folder (the game folder) steer it while it runs:
//   stand-in-players.txt  the players it reports, one "<score> <ping> <name>" a line, the line's
//                         place its slot (any other line is a free slot; read at each query)
//   stand-in-rcon-reply.txt  the answer to a console command it does not know
//   stand-in-silent       while it exists, no query is answered
//   stand-in-end          it deletes the file and ends at once, with exit code 3
// Every obeyed console command is added to stand-in-rcon.txt, one a line; an
// obeyed "rcon quit" also writes stand-in-quit.txt before it ends (exit code 0).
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
