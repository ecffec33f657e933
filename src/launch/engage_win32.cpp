/*
 * Binds the Engage sequence to Windows. WindowsEngagePlatform fills each hook of EngagePlatform
 * with the message box owned by the given window, wave playback, the server start and window
 * closing, and Engage runs the sequence on that platform.
 */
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
    platform.sequenceEnded = CloseAllWindows;
    return platform;
}

EngageOutcome Engage(HWND owner, const ServerSetup& setup, const ScriptParts& script) {
    return RunEngageSequence(WindowsEngagePlatform(owner), setup, script);
}
