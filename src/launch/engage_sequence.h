#pragma once
// What a press of "ENGAGE!" does, apart from the system it runs on: read the
// game folder, write the server script into its BaseEF folder, refuse an empty
// rotation, start the server, play the cues and end the program.
#include <functional>
#include <string>
#include <vector>

#include "launch/server_settings.h"
#include "platform/system_error.h"

// The system the sequence runs on.
struct EngagePlatform {
    std::string programFolder;  // the folder of vexlar.exe (path.ini, the cues)
    std::function<void(const std::string& text)> showMessage;  // modal, OK only
    std::function<void(const std::string& wavePath)> playWave;  // to its end
    // Starts the server in `gameFolder` with `commandLine`; false and `error` on failure.
    std::function<bool(const std::string& gameFolder, const std::string& commandLine, SystemError& error)>
        startServer;
    std::function<void()> closeAllWindows;  // ends the program
};

enum class EngageOutcome { Launched, NoMapsSelected, Failed };

// `rotation` holds the labels of SelectedMaps, first to last.
EngageOutcome RunEngageSequence(const EngagePlatform& platform, const std::function<ServerSettings()>& readSettings,
                                const std::vector<std::string>& rotation);
