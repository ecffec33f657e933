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
    start.startServer = [&watched](const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
        return watched.Start(gameFolder, commandLine, error);
    };
    if (const int failed = RunEngageCommand(file, start); failed != 0) return failed;

    if (!watched.OpenWindow(instance, setup, maps)) {
        ReportWithoutWindow("vexlar.exe --watch " + file +
                            ": the server was started, but Vexlar could not open the server window; the server "
                            "runs on, unwatched.");
        return kEngageFailedExitCode;
    }
    return RunMessageLoop();
}
