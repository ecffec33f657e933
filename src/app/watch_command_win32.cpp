#include "app/watch_command.h"

#include <optional>

#include "launch/engage_command.h"
#include "launch/engage_sequence.h"
#include "launch/server_process_win32.h"
#include "platform/message_loop.h"
#include "platform/program_log.h"
#include "ui/server_window.h"
#include "ui/watched_engage.h"

int RunWatchCommand(HINSTANCE instance, const std::string& file) {
    WatchedServer server;
    std::optional<ServerProcess> process;
    ServerSetup setup;
    MapList maps;
    KeptServerStart start;
    start.option = "--watch";
    start.dedicatedOnly = true;
    start.setup = &setup;
    start.maps = &maps;
    start.startServer = [&](const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
        process = ServerProcess::Start(gameFolder, commandLine, error);
        server.gameFolder = gameFolder;
        server.commandLine = commandLine;
        return process.has_value();
    };
    if (const int failed = RunEngageCommand(file, start); failed != 0) return failed;

    WatchedServer watched = WatchedServerOf(setup.settings, setup.rotation, maps);
    watched.gameFolder = server.gameFolder;
    watched.commandLine = server.commandLine;
    server = std::move(watched);
    if (!OpenServerWindow(instance, server, std::move(*process))) {
        ReportWithoutWindow("vexlar.exe --watch " + file +
                            ": the server was started, but Vexlar could not open the server window; the server "
                            "runs on, unwatched.");
        return kEngageFailedExitCode;
    }
    return RunMessageLoop();
}
