#include "launch/engage_sequence.h"

#include <optional>

#include "install/game_folder_record.h"
#include "script/bot_lines.h"
#include "script/map_rotation.h"
#include "script/settings_lines.h"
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
    platform.closeAllWindows(kEngageFailedExitCode);
    return EngageOutcome::Failed;
}

}  // namespace

EngageOutcome RunEngageSequence(const EngagePlatform& platform, const std::function<ServerSettings()>& readSettings,
                                const std::vector<std::string>& rotation, const MapList& maps,
                                const std::vector<BotLineupEntry>& bots) {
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
    std::optional<FileWriter> script = FileWriter::Create(scriptPath, error);
    if (!script) return Fail(platform, ErrorReport("Vexlar could not create the server script", scriptPath, error));

    // The header and the settings lines.
    const ServerSettings settings = readSettings();
    std::string text;
    WriteServerSettingsLines(text, settings);
    if (!script->Write(Utf8ToAnsi(text), error))
        return Fail(platform, ErrorReport("Vexlar could not write the server script", scriptPath, error));

    // No rotation: say so, close the file holding the settings lines only, and stay.
    if (rotation.empty()) {
        platform.showMessage(kNoMapsSelectedMessage);
        if (!script->Close(error))
            return Fail(platform, ErrorReport("Vexlar could not close the server script", scriptPath, error));
        return EngageOutcome::NoMapsSelected;
    }

    // The rotation chain and "vstr m1", the bots of the line-up, the host's
    // commands for once the first level is up, then close.
    text.clear();
    WriteMapRotation(text, rotation, maps, RotationVariable(settings, rotation.size()));
    WriteBotLines(text, bots, settings.gameType);
    WriteCommandLines(text, settings, Goes::LinesAfterStart);
    if (!script->Write(Utf8ToAnsi(text), error))
        return Fail(platform, ErrorReport("Vexlar could not write the server script", scriptPath, error));
    if (!script->Close(error))
        return Fail(platform, ErrorReport("Vexlar could not close the server script", scriptPath, error));

    // The script is complete: a ding, the server started on it in the game
    // folder, the farewell cue, and the program ends.
    platform.playWave(kDingCue);
    const std::string commandLine = ServerCommandLine(settings);
    if (!platform.startServer(gameFolder, commandLine, error))
        return Fail(platform, ErrorReport("Vexlar could not start the game server in", gameFolder, error));
    platform.playWave(platform.programFolder + kStegizeCue);
    platform.closeAllWindows(0);
    return EngageOutcome::Launched;
}
