/*
 * Runs ENGAGE! from the command line with no window. RunEngageCommand finds the recorded game
 * folder and reads the setup file against the maps scanned there. It refuses a file with left-out
 * parts, a script that ScriptRefusal rejects, or, when asked, a listen server. It then hands the
 * setup to RunEngageSequence on a platform whose messages go to ReportWithoutWindow. Every failure
 * passes through Fail, which names the option held in runningOption, so that option is set before
 * any failure can be reported.
 */
#include "launch/engage_command.h"

#include <windows.h>

#include "install/game_folder_record.h"
#include "launch/engage_sequence.h"
#include "script/server_script_file.h"
#include "script/server_script_reader.h"
#include "script/script_refusal.h"
#include "launch/start_server.h"
#include "gamedata/bot_roster.h"
#include "gamedata/game_maps.h"
#include "gamedata/map_list.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "platform/program_log.h"
#include "platform/wide_text.h"

namespace {

// Set while a command runs: the option its failures name.
const char* runningOption = "--engage";

// Every failure yields kEngageFailedExitCode, so callers return Fail directly.
int Fail(const std::string& file, const std::string& reason) {
    ReportWithoutWindow(std::string("vexlar.exe ") + runningOption + " " + file + " failed:\n" + reason);
    return kEngageFailedExitCode;
}

}  // namespace

int RunEngageCommand(const std::string& file, const KeptServerStart& start) {
    // This is set first, so that every later report names the command that was actually run.
    runningOption = start.option;
    const std::string programFolder = ProgramFolder();
    const std::optional<std::string> gameFolder = RecordedGameFolder(programFolder);
    if (!gameFolder)
        return Fail(file, "No game folder is recorded in\n" + GameFolderRecordPath(programFolder) +
                              "\nStart Vexlar once without " + start.option + " and choose the game folder; after "
                              "that " + start.option + " can start servers.");

    GameMapIndex index;
    // The maps are scanned only if OpenServerScript calls this lambda, and index lives outside it
    // so the returned pointer stays valid afterwards.
    const OpenedServerScript opened = OpenServerScript(file, [&index, &gameFolder]() -> const GameMapIndex* {
        index = ScanGameMaps(BaseEfFolder(*gameFolder));
        return &index;
    });
    if (!opened.failure.empty()) return Fail(file, opened.failure);
    const ServerScriptRead& read = opened.read;
    const MapList& maps = opened.maps;
    // A server that starts without part of its setup is not the one asked for.
    if (!read.leftOut.empty())
        return Fail(file, LeftOutMessage(file, read.leftOut) + "\n\nThe server was not started.");
    const ScriptParts script = AssembleServerScript(read.setup, maps);
    if (const std::optional<std::string> refusal = ScriptRefusal(read.setup, script, EmptyRotation::Refused))
        return Fail(file, *refusal);
    if (start.dedicatedOnly && read.setup.settings.serverKind != ServerKind::Dedicated)
        return Fail(file, "The file keeps a listen server, played in the host's own game window: only a dedicated "
                          "server is watched.\n\nThe server was not started.");
    // The caller's setup and maps are filled only after every refusal has passed, so a failure
    // leaves them as they were.
    if (start.setup) *start.setup = read.setup;
    if (start.maps) *start.maps = maps;

    int exitCode = kEngageFailedExitCode;
    EngagePlatform platform;
    platform.programFolder = programFolder;
    // Messages from the sequence, its own failure reports included, are written out like any other
    // failure instead of being shown.
    platform.showMessage = [&file](const std::string& text) { Fail(file, text); };
    platform.playWave = [](const std::string&) {};  // no cues without a window
    platform.startServer = start.startServer ? start.startServer : StartServer;
    platform.sequenceEnded = [&exitCode](int code) { exitCode = code; };
    const EngageOutcome outcome = RunEngageSequence(platform, read.setup, script);
    // The exit code follows the outcome alone: Launched gives 0, and NoMapsSelected or Failed give
    // kEngageFailedExitCode.
    return outcome == EngageOutcome::Launched ? 0 : kEngageFailedExitCode;
}
