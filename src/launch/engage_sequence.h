#pragma once
// What a press of "ENGAGE!" does, apart from the system it runs on: read the
// game folder, write the server script into its BaseEF folder, refuse an empty
// rotation, start the server, play the cues and end the program.
#include <functional>
#include <string>

#include "gamedata/map_list.h"
#include "platform/system_error.h"
#include "script/server_script_parts.h"
#include "setup/server_setup.h"

// The system the sequence runs on.
struct EngagePlatform {
    std::string programFolder;  // the folder of vexlar.exe (path.ini, the cues)
    std::function<void(const std::string& text)> showMessage;  // modal, OK only
    std::function<void(const std::string& wavePath)> playWave;  // to its end
    // Starts the server in `gameFolder` with `commandLine`; false and `error` on failure.
    std::function<bool(const std::string& gameFolder, const std::string& commandLine, SystemError& error)>
        startServer;
    // The sequence's end, with its exit code: 0 after a launch,
    // kEngageFailedExitCode after a failed step, so that whatever started
    // Vexlar can tell. Ordinarily the program ends; a watched server's window
    // opens in its place instead.
    std::function<void(int exitCode)> sequenceEnded;
};

inline constexpr int kEngageFailedExitCode = 1;

enum class EngageOutcome {
    Launched,        // script written, server started, cues played, windows closed
    NoMapsSelected,  // settings lines written, "ERROR:  No Maps Selected!" shown; windows stay
    Failed,          // a step failed (or no game folder is recorded): reported, windows closed,
                     // the program ends with kEngageFailedExitCode
};

// Writes `script`, the parts AssembleServerScript gives for `setup`, and
// starts the server `setup` describes. With an empty rotation only the parts
// before the rotation are written (never the bots). A failed step is reported
// through showMessage with the error's number and description, and no later
// step runs. An unset game folder (empty first line of path.ini) stops the
// sequence before anything is written.
EngageOutcome RunEngageSequence(const EngagePlatform& platform, const ServerSetup& setup, const ScriptParts& script);

// The same with the script assembled here; the rotation's labels are those of `maps`.
EngageOutcome RunEngageSequence(const EngagePlatform& platform, const ServerSetup& setup,
                                const MapList& maps = StockMapList());

// What the sequence reports when the game's server cannot be started in
// `gameFolder`; a watched server's window that starts the game itself says the same.
std::string ServerStartFailure(const std::string& gameFolder, const SystemError& error);
