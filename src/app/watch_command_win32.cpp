/*
 * Starts a watched server in two steps. RunEngageCommand is given setup and maps to fill, and a
 * startServer that passes the actual start to WatchedServerStart for later. Then the server window
 * opens over that setup, and the message loop runs until it closes.
 */
#include "app/watch_command.h"

#include "launch/engage_command.h"
#include "launch/engage_sequence.h"
#include "platform/message_loop.h"
#include "platform/program_log.h"
#include "ui/watched_server_start_win32.h"

int RunWatchCommand(HINSTANCE instance, const std::string& file) {
    WatchedServerStart watched;
    ServerSetup setup;
    MapList maps;
    KeptServerStart start;
    start.option = "--watch";
    start.dedicatedOnly = true;
    start.setup = &setup;
    start.maps = &maps;
    // The server window starts the game once it is up: the game's own
    // start-up would slow the window's.
    start.startServer = [&watched](const std::string& gameFolder, const std::string& commandLine, SystemError&) {
        return watched.StartWhenShown(gameFolder, commandLine);
    };
    // A non-zero code means the engage step has already reported the failure.
    if (const int failed = RunEngageCommand(file, start); failed != 0) return failed;

    bool startFailed = false;
    const auto reportStartFailure = [&](const std::string& report) {
        startFailed = true;
        ReportWithoutWindow("vexlar.exe --watch " + file + " failed:\n" + report);
    };
    if (!watched.OpenWindow(instance, setup, maps, reportStartFailure)) {
        ReportWithoutWindow("vexlar.exe --watch " + file +
                            ": Vexlar could not open the server window; the server was not started.");
        return kEngageFailedExitCode;
    }
    const int exitCode = RunMessageLoop();
    // A start failure reported after the window opened wins over the loop's exit code.
    return startFailed ? kEngageFailedExitCode : exitCode;
}
