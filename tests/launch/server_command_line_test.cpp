#include "launch/server_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerPort, GoesOnTheCommandLineOnlyWhenItIsNotTheGamesOwn) {
    EXPECT_EQ(ServerCommandLine(ServerKind::NonDedicated, "27960"), "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg");
    EXPECT_EQ(ServerCommandLine(ServerKind::Dedicated, "27960"), "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg");
    EXPECT_EQ(ServerCommandLine(ServerKind::Dedicated, "27961"),
              "stvoyHM.exe +set dedicated 1 +set net_port 27961 +exec vexlar.cfg");
}

}  // namespace
