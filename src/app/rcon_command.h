#pragma once
// "vexlar.exe --rcon FILE "COMMAND"": sends COMMAND to the game's remote
// console of the server FILE describes (its port and console password) on
// this machine, and writes the game's answer to the standard output. For
// scheduled tasks and scripts: no window, no waiting for a click.
#include <string>

// Returns the exit code: 0 when the game answered; 1, with the reason on the
// standard error and in vexlar.log, when the file keeps no console password,
// the game did not answer within a few seconds or refused the password.
int RunRconCommand(const std::string& file, const std::string& command);
