#include "launch/engage_win32.h"

#include "app/close_all_windows.h"
#include "app/message_box.h"
#include "app/modPlayWave.h"
#include "app/program_folder.h"
#include "launch/start_server.h"

EngagePlatform WindowsEngagePlatform(HWND owner) {
    EngagePlatform platform;
    platform.programFolder = ProgramFolder();
    platform.showMessage = [owner](const std::string& text) { ShowVexlarMessage(owner, text); };
    platform.playWave = PlayWave;
    platform.startServer = StartServer;
    platform.closeAllWindows = CloseAllWindows;
    return platform;
}

EngageOutcome Engage(HWND owner, const std::function<ServerSettings()>& readSettings,
                     const std::vector<std::string>& rotation) {
    return RunEngageSequence(WindowsEngagePlatform(owner), readSettings, rotation);
}
