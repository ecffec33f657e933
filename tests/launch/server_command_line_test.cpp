/*
 * Tests ServerCommandLine by filling ServerSettings for each case and comparing the whole command
 * line it builds. The table covers both server kinds, both listings and two ports.
 */
#include "launch/server_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerCommandLine, TheServerKindItsListingAndAPortOfItsOwn) {
    struct Case {
        ServerKind kind;
        bool internet;
        const char* port;
        const char* line;
    };
    // The dedicated value is 0 for a non-dedicated server even when internet is set, 1 for a
    // dedicated server and 2 for a dedicated internet server. A net_port setting is added only for
    // a port other than 27960.
    const Case cases[] = {
        {ServerKind::NonDedicated, false, "27960", "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg"},
        {ServerKind::Dedicated, false, "27960", "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg"},
        {ServerKind::Dedicated, false, "27961", "stvoyHM.exe +set dedicated 1 +set net_port 27961 +exec vexlar.cfg"},
        // Only a dedicated server is announced to the master servers.
        {ServerKind::Dedicated, true, "27960", "stvoyHM.exe +set dedicated 2 +exec vexlar.cfg"},
        {ServerKind::Dedicated, true, "27961", "stvoyHM.exe +set dedicated 2 +set net_port 27961 +exec vexlar.cfg"},
        {ServerKind::NonDedicated, true, "27960", "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg"},
    };
    for (const Case& c : cases) {
        ServerSettings settings;
        settings.serverKind = c.kind;
        settings.internetServer = c.internet;
        settings.ServerPort = c.port;
        settings.MasterServer = "master.example.org";  // the script's, never the command line's
        EXPECT_EQ(ServerCommandLine(settings), c.line);
    }
}

}  // namespace
