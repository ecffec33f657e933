#pragma once
// path.ini beside the program: line 1 is the game folder (ending in "\"), or
// empty while the folder is not known yet. 8-bit ANSI text, CR LF line ends.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/system_error.h"

enum class GameFolderStatus {
    Ok,            // `folder` holds the first line (empty: the record is unset)
    FileNotFound,  // there is no path.ini
    Failed,        // any other failure, a zero-byte file among them
};

struct GameFolderRead {
    GameFolderStatus status = GameFolderStatus::Failed;
    std::string folder;  // UTF-8
    SystemError error;   // when status is not Ok
};

// The full name of path.ini in `programFolder` (which, as the system reports
// it, ends in "\" only at a drive root).
std::string GameFolderRecordPath(const std::string& programFolder);

// The longest first line that can name a folder: a Windows path holds at most
// 32767 characters, and a character takes at most two bytes in an ANSI code
// page. A longer line (a stray big file in place of path.ini, say) is a failure.
inline constexpr std::size_t kLongestGameFolderLine = 65534;

GameFolderRead ReadGameFolder(const std::string& programFolder);

// The game folder path.ini records, or nothing when there is no path.ini, it
// cannot be read or the record is unset: for whoever needs the folder and not
// the reason it is missing.
std::optional<std::string> RecordedGameFolder(const std::string& programFolder);

// Both writers replace path.ini in one step: on any failure (a full disk, a
// program folder that cannot be written) path.ini keeps every byte it held, or
// stays absent.

// Replaces the record with the set form: the folder, then CR LF. Fails, writing
// nothing, when the folder cannot be written exactly in the ANSI code page; that
// refusal is an error without a system number.
bool WriteGameFolder(const std::string& programFolder, const std::string& folder, SystemError& error);

// Replaces the record with the unset form: CR LF CR LF.
bool CreateGameFolderRecord(const std::string& programFolder, SystemError& error);

// What the user is told when path.ini could not be created (`folder` empty) or
// could not record `folder`: the record, the program folder, the system's
// reason and what to do about it. A refused folder name gets the refusal alone.
std::string GameFolderRecordFailureText(const std::string& programFolder, const std::string& folder,
                                        const SystemError& error);
