/*
 * Runs the Engage sequence, but routes its server start through a WatchedServerStart so the
 * process is kept. When the sequence ends with exit code 0 and a server started, the server window
 * replaces the main window. Otherwise, every window closes.
 */
#include "ui/watched_engage.h"

#include "launch/engage_win32.h"
#include "platform/close_all_windows.h"
#include "platform/message_box.h"
#include "ui/watched_server_start_win32.h"

EngageOutcome EngageAndWatch(HWND mainWindow, HINSTANCE instance, const ServerSetup& setup, const MapList& maps,
                             const ScriptParts& script) {
    WatchedServerStart start;
    EngagePlatform platform = WindowsEngagePlatform(mainWindow);
    platform.startServer = [&start](const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
        return start.Start(gameFolder, commandLine, error);
    };
    platform.sequenceEnded = [&](int exitCode) {
        if (exitCode != 0 || !start.started()) return CloseAllWindows(exitCode);
        // If the window cannot be opened, the server keeps running and the program ends with 0.
        if (!start.OpenWindow(instance, setup, maps)) {
            ShowVexlarMessage(mainWindow,
                              "Vexlar could not open the server window. The server runs on, unwatched.");
            return CloseAllWindows(0);
        }
        DestroyWindow(mainWindow);
    };
    return RunEngageSequence(platform, setup, script);
}
