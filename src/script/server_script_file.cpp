/*
 * Reads, opens and saves a server script file. ReadServerScriptFile loads the bytes under a size
 * limit; OpenServerScript reads them against the stock maps and, only when that leaves something
 * out, against the game folder's maps and bots. Saving writes the kept script in the ANSI code
 * page, and failures become text for the user with the system error added.
 */
#include "script/server_script_file.h"

#include "gamedata/bot_roster.h"
#include "script/server_script_parts.h"
#include "platform/ansi_text.h"
#include "platform/text_file.h"

namespace {

std::string WithError(std::string text, const SystemError& error) {
    return text + "\n\n" + SystemErrorText(error);
}

}  // namespace

ServerScriptFile ReadServerScriptFile(const std::string& path) {
    ServerScriptFile file;
    // Asking for one byte past the limit lets the check below tell a file of exactly 1 MiB from a
    // larger one.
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
    file.bytes = std::move(read.bytes);
    return file;
}

OpenedServerScript OpenServerScript(const std::string& path,
                                    const std::function<const GameMapIndex*()>& gameFolder) {
    OpenedServerScript opened;
    const ServerScriptFile file = ReadServerScriptFile(path);
    if (!file.failure.empty()) {
        opened.failure = file.failure;
        return opened;
    }
    opened.maps = StockMapList();
    // The first reading uses a bot lookup that finds none; when it leaves nothing out, gameFolder
    // is never called.
    opened.read = ReadServerScript(file.bytes, opened.maps, [](std::string_view) { return false; });
    if (opened.read.leftOut.empty()) return opened;
    // Without a game folder the stock reading is kept, left-out lines and all; with one, both the
    // map list and the reading are replaced.
    if (const GameMapIndex* index = gameFolder()) {
        opened.maps = BuildMapList(*index);
        opened.read = ReadServerScript(file.bytes, opened.maps,
                                       [index](std::string_view name) { return FindBot(*index, name) != nullptr; });
    }
    return opened;
}

std::string ServerScriptText(const ServerSetup& setup, const MapList& maps) {
    return JoinedScript(AssembleServerScript(setup, maps, ScriptKind::Kept));
}

bool SaveServerScript(const std::string& path, const ServerSetup& setup, const MapList& maps, SystemError& error) {
    return ReplaceFileBytes(path, Utf8ToAnsi(ServerScriptText(setup, maps)), error);
}

std::string SaveFailureText(const std::string& path, const SystemError& error) {
    return WithError("Vexlar could not save the server script\n" + path, error) +
           "\n\nNothing was changed: an older file of that name keeps what it held.";
}
