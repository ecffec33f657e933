#include "script/server_script_file.h"

#include "script/bot_lines.h"
#include "script/map_rotation.h"
#include "script/server_config_script.h"
#include "setup/server_port.h"
#include "script/server_script_reader.h"
#include "platform/ansi_text.h"
#include "platform/text_file.h"

namespace {

std::string WithError(std::string text, const SystemError& error) {
    text += "\n\n" + error.description;
    if (error.number != 0) text += " (error " + std::to_string(error.number) + ")";
    return text;
}

}  // namespace

ServerScriptFile ReadServerScriptFile(const std::string& path) {
    ServerScriptFile file;
    FileBytes read = ReadFileBytes(path, kLargestServerScript + 1);
    if (read.status != ReadStatus::Ok) {
        file.failure = WithError("Vexlar could not open the server script\n" + path, read.error);
        return file;
    }
    if (read.bytes.size() > kLargestServerScript) {
        file.failure = "Vexlar did not open\n" + path +
                       "\n\nIt is larger than 1 MiB: a server script is a few kilobytes, so this is some other file.";
        return file;
    }
    file.ok = true;
    file.bytes = std::move(read.bytes);
    return file;
}

std::string SavedServerScript(const ServerSetup& setup, const MapList& maps) {
    std::string text;
    WriteServerSettingsLines(text, setup.settings);
    std::string kept;
    if (setup.settings.serverKind == ServerKind::Dedicated)
        kept += std::string(kServerTypeComment) + kDedicatedServerType + "\r\n";
    if (!IsDefaultServerPort(setup.settings.ServerPort))
        kept += kServerPortComment + setup.settings.ServerPort + "\r\n";
    // Only a dedicated server is watched: the switch is off with a listen server.
    if (setup.settings.watchServer && setup.settings.serverKind == ServerKind::Dedicated)
        kept += std::string(kWatchServerComment) + kWatchServerYes + "\r\n";
    text.insert(text.find("\r\n") + 2, kept);
    WriteMapRotation(text, setup.rotation, maps);
    WriteBotLines(text, setup.bots, setup.settings.gameType);
    return text;
}

bool SaveServerScript(const std::string& path, const ServerSetup& setup, const MapList& maps, SystemError& error) {
    return ReplaceFileBytes(path, Utf8ToAnsi(SavedServerScript(setup, maps)), error);
}

std::string SaveFailureText(const std::string& path, const SystemError& error) {
    return WithError("Vexlar could not save the server script\n" + path, error) +
           "\n\nNothing was changed: an older file of that name keeps what it held.";
}
