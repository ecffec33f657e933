#include "launch/engage_win32.h"

#include "platform/close_all_windows.h"
#include "platform/message_box.h"
#include "platform/wave_cue.h"
#include "platform/program_folder.h"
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
                     const std::vector<std::string>& rotation, const MapList& maps,
                     const std::vector<BotLineupEntry>& bots) {
    return RunEngageSequence(WindowsEngagePlatform(owner), readSettings, rotation, maps, bots);
}
