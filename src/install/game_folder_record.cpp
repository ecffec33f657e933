#include "install/game_folder_record.h"

#include "platform/ansi_text.h"
#include "platform/text_file.h"

std::string GameFolderRecordPath(const std::string& programFolder) { return programFolder + "\\path.ini"; }

GameFolderRead ReadGameFolder(const std::string& programFolder) {
    GameFolderRead result;
    FileBytes file = ReadFileBytes(GameFolderRecordPath(programFolder));
    if (file.status == ReadStatus::NotFound) {
        result.status = GameFolderStatus::FileNotFound;
        result.error = file.error;
        return result;
    }
    if (file.status != ReadStatus::Ok) {
        result.error = file.error;
        return result;
    }
    if (file.bytes.empty()) {
        result.error = EndOfFileError();
        return result;
    }
    const std::size_t cr = file.bytes.find('\r');
    result.folder = AnsiToUtf8(cr == std::string::npos ? file.bytes : file.bytes.substr(0, cr));
    result.status = GameFolderStatus::Ok;
    return result;
}

bool WriteGameFolder(const std::string& programFolder, const std::string& folder, SystemError& error) {
    const auto ansi = Utf8ToAnsiExact(folder);
    if (!ansi) {
        error = SystemError{0, "The folder name \"" + folder +
                                   "\" has characters that path.ini cannot hold in this system's code page."};
        return false;
    }
    return WriteFileBytes(GameFolderRecordPath(programFolder), *ansi + "\r\n", error);
}

bool CreateGameFolderRecord(const std::string& programFolder, SystemError& error) {
    return WriteFileBytes(GameFolderRecordPath(programFolder), "\r\n\r\n", error);
}
