/*
 * Keeps the game folder record in path.ini. ReadGameFolder reads only as much of the file as one
 * allowed first line needs and sorts the outcome into the three statuses, and RecordedGameFolder
 * reduces that to a folder or nothing. Both writers replace the whole file through
 * ReplaceFileBytes, and GameFolderRecordFailureText turns a writer's error into the message the
 * user sees.
 */
#include "install/game_folder_record.h"

#include "platform/ansi_text.h"
#include "platform/text_file.h"

std::string GameFolderRecordPath(const std::string& programFolder) { return programFolder + "\\path.ini"; }

GameFolderRead ReadGameFolder(const std::string& programFolder) {
    GameFolderRead result;
    // Only the first line counts: no more of the file is read than it may take.
    FileBytes file = ReadFileBytes(GameFolderRecordPath(programFolder), kLongestGameFolderLine + 1);
    // A missing file is kept apart from other failures so that the caller can create the unset
    // record; every other failure leaves the status at its default, Failed.
    if (file.status == ReadStatus::NotFound) {
        result.status = GameFolderStatus::FileNotFound;
        result.error = file.error;
        return result;
    }
    if (file.status != ReadStatus::Ok) {
        result.error = file.error;
        return result;
    }
    // An empty file is a failure, unlike the unset form CR LF CR LF, whose first line is empty but
    // present.
    if (file.bytes.empty()) {
        result.error = EndOfFileError();
        return result;
    }
    // The line ends at the first CR, or at the end of what was read: for CR LF CR LF the length is
    // 0, an unset record, while 65535 bytes without a CR exceed the limit.
    const std::size_t cr = file.bytes.find('\r');
    const std::size_t length = cr == std::string::npos ? file.bytes.size() : cr;
    if (length > kLongestGameFolderLine) {
        result.error = NameTooLongError();
        return result;
    }
    result.folder = AnsiToUtf8(file.bytes.substr(0, length));
    result.status = GameFolderStatus::Ok;
    return result;
}

std::optional<std::string> RecordedGameFolder(const std::string& programFolder) {
    GameFolderRead record = ReadGameFolder(programFolder);
    if (record.status != GameFolderStatus::Ok || record.folder.empty()) return std::nullopt;
    return std::move(record.folder);
}

bool WriteGameFolder(const std::string& programFolder, const std::string& folder, SystemError& error) {
    const auto ansi = Utf8ToAnsiExact(folder);
    if (!ansi) {
        error = SystemError{0, "The folder name \"" + folder +
                                   "\" has characters that path.ini cannot hold in this system's code page."};
        return false;
    }
    return ReplaceFileBytes(GameFolderRecordPath(programFolder), *ansi + "\r\n", error);
}

bool CreateGameFolderRecord(const std::string& programFolder, SystemError& error) {
    return ReplaceFileBytes(GameFolderRecordPath(programFolder), "\r\n\r\n", error);
}

std::string GameFolderRecordFailureText(const std::string& programFolder, const std::string& folder,
                                        const SystemError& error) {
    std::string text = folder.empty() ? std::string("Vexlar could not create path.ini.")
                                      : "Vexlar could not record the game folder " + folder + " in path.ini.";
    text += "\n\n" + SystemErrorText(error);
    if (error.number == 0) return text;  // the folder name was refused, not the file
    text += "\n\nVexlar keeps path.ini beside vexlar.exe, in\n" + programFolder +
            "\nso it must run from a folder you can write to. Move Vexlar to such a folder (not under Program "
            "Files) and start it again.";
    return text;
}
