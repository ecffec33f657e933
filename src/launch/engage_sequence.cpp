#include "launch/engage_sequence.h"

#include <optional>

#include "install/game_folder_record.h"
#include "launch/server_command_line.h"
#include "setup/rotation_rules.h"
#include "platform/ansi_text.h"
#include "platform/text_file.h"

namespace {

constexpr char kDingCue[] = "C:\\Windows\\ding.wav";
constexpr char kStegizeCue[] = "\\stegize.wav";

std::string ErrorReport(const std::string& what, const std::string& path, const SystemError& error) {
    return what + "\n" + path + "\n\nError " + std::to_string(error.number) + ": " + error.description;
}

// A step failed: tell the user, then end the program. Later steps never run.
EngageOutcome Fail(const EngagePlatform& platform, const std::string& report) {
    platform.showMessage(report);
    platform.sequenceEnded(kEngageFailedExitCode);
    return EngageOutcome::Failed;
}

}  // namespace

std::string ServerStartFailure(const std::string& gameFolder, const SystemError& error) {
    return ErrorReport("Vexlar could not start the game server in", gameFolder, error);
}

EngageOutcome RunEngageSequence(const EngagePlatform& platform, const ServerSetup& setup, const MapList& maps) {
    return RunEngageSequence(platform, setup, AssembleServerScript(setup, maps));
}

EngageOutcome RunEngageSequence(const EngagePlatform& platform, const ServerSetup& setup, const ScriptParts& script) {
    // The game folder, read afresh from path.ini at every press.
    const std::string recordPath = GameFolderRecordPath(platform.programFolder);
    const GameFolderRead record = ReadGameFolder(platform.programFolder);
    if (record.status != GameFolderStatus::Ok)
        return Fail(platform, ErrorReport("Vexlar could not read the game folder from", recordPath, record.error));
    // An unset record would put the script under whatever folder happens to be
    // current: stop before writing anything.
    if (record.folder.empty())
        return Fail(platform, "No game folder is recorded in\n" + recordPath +
                                  "\n\nNothing was written and the server was not started. Vexlar will close "
                                  "now; start it again to choose the game folder.");
    const std::string& gameFolder = record.folder;

    // The script in the game's BaseEF folder, created or truncated; the folder
    // as recorded ends in "\", so no separator is added.
    const std::string scriptPath = gameFolder + "BaseEF\\" + kScriptFileName;
    SystemError error;
    std::optional<FileWriter> file = FileWriter::Create(scriptPath, error);
    if (!file) return Fail(platform, ErrorReport("Vexlar could not create the server script", scriptPath, error));

    // The header, the settings lines and Other Commands.
    if (!file->Write(Utf8ToAnsi(JoinedScript(script, ScriptSection::Header, ScriptSection::OtherCommands)), error))
        return Fail(platform, ErrorReport("Vexlar could not write the server script", scriptPath, error));

    // No rotation: say so, close the file holding the settings lines only, and stay.
    if (setup.rotation.empty()) {
        platform.showMessage(kNoMapsSelectedMessage);
        if (!file->Close(error))
            return Fail(platform, ErrorReport("Vexlar could not close the server script", scriptPath, error));
        return EngageOutcome::NoMapsSelected;
    }

    // The rotation chain and "vstr m1", the bots of the line-up, the host's
    // commands for once the first level is up, then close.
    if (!file->Write(Utf8ToAnsi(JoinedScript(script, ScriptSection::Rotation, ScriptSection::LaterCommands)),
                     error))
        return Fail(platform, ErrorReport("Vexlar could not write the server script", scriptPath, error));
    if (!file->Close(error))
        return Fail(platform, ErrorReport("Vexlar could not close the server script", scriptPath, error));

    // The script is complete: a ding, the server started on it in the game
    // folder, the farewell cue, and the program ends.
    platform.playWave(kDingCue);
    const std::string commandLine = ServerCommandLine(setup.settings);
    if (!platform.startServer(gameFolder, commandLine, error))
        return Fail(platform, ServerStartFailure(gameFolder, error));
    platform.playWave(platform.programFolder + kStegizeCue);
    platform.sequenceEnded(0);
    return EngageOutcome::Launched;
}
