#include "ui/watched_engage.h"

#include <optional>

#include "launch/engage_win32.h"
#include "launch/server_process_win32.h"
#include "platform/close_all_windows.h"
#include "platform/message_box.h"
#include "setup/daily_restart_time.h"
#include "ui/level_choices.h"

WatchedServer WatchedServerOf(const ServerSettings& settings, const std::vector<std::string>& rotation,
                              const MapList& maps) {
    WatchedServer server;
    server.title = settings.Server_Name;
    server.port = settings.ServerPort;
    server.consolePassword = settings.Console_Password;
    server.levels = LevelChoices(rotation, maps);
    server.dailyRestart = ReadTimeOfDay(settings.dailyRestart);
    return server;
}

EngageOutcome EngageAndWatch(HWND mainWindow, HINSTANCE instance, const ServerSettings& settings,
                             const std::vector<std::string>& rotation, const MapList& maps,
                             const std::vector<BotLineupEntry>& bots) {
    WatchedServer server = WatchedServerOf(settings, rotation, maps);
    std::optional<ServerProcess> process;
    EngagePlatform platform = WindowsEngagePlatform(mainWindow);
    platform.startServer = [&](const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
        process = ServerProcess::Start(gameFolder, commandLine, error);
        server.gameFolder = gameFolder;
        server.commandLine = commandLine;
        return process.has_value();
    };
    platform.closeAllWindows = [&](int exitCode) {
        if (exitCode != 0 || !process) return CloseAllWindows(exitCode);
        if (!OpenServerWindow(instance, server, std::move(*process))) {
            ShowVexlarMessage(mainWindow,
                              "Vexlar could not open the server window. The server runs on, unwatched.");
            return CloseAllWindows(0);
        }
        DestroyWindow(mainWindow);
    };
    return RunEngageSequence(platform, [&settings] { return settings; }, rotation, maps, bots);
}
