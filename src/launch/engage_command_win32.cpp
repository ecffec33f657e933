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
#include "platform/wide_text.h"

namespace {

std::string TimeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
    return text;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void WriteToStandardError(const std::string& text) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    bool console = false;
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        // Started from a console without redirection: a windowed program has
        // none of its own, so write to the console it was started from.
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        error = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (error == INVALID_HANDLE_VALUE) return;
        console = true;
    }
    DWORD written = 0;
    DWORD mode = 0;
    if (console || GetConsoleMode(error, &mode)) {
        const std::wstring wide = Widen(WithCrLf(text));
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        const std::string bytes = Utf8ToAnsi(WithCrLf(text));
        WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    if (console) CloseHandle(error);
}

void AppendToLog(const std::string& text) {
    const std::wstring path = Widen(ProgramFolder() + "\\vexlar.log");
    HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return;  // the standard error still has it
    const std::string bytes = Utf8ToAnsi(WithCrLf(text));
    DWORD written = 0;
    WriteFile(log, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(log);
}

int Fail(const std::string& file, const std::string& reason) {
    ReportWithoutWindow("vexlar.exe --engage " + file + " failed:\n" + reason);
    return kEngageFailedExitCode;
}

}  // namespace

void ReportWithoutWindow(const std::string& text) {
    const std::string entry = TimeStamp() + "  " + text + "\n\n";
    WriteToStandardError(entry);
    AppendToLog(entry);
}

int RunEngageCommand(const std::string& file) {
    const std::string programFolder = ProgramFolder();
    const std::optional<std::string> gameFolder = RecordedGameFolder(programFolder);
    if (!gameFolder)
        return Fail(file, "No game folder is recorded in\n" + GameFolderRecordPath(programFolder) +
                              "\nStart Vexlar once without --engage and choose the game folder; after that "
                              "--engage can start servers.");

    GameMapIndex index;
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
    if (const std::optional<std::string> refusal = ScriptRefusal(read.setup, maps, EmptyRotation::Refused))
        return Fail(file, *refusal);

    int exitCode = kEngageFailedExitCode;
    EngagePlatform platform;
    platform.programFolder = programFolder;
    platform.showMessage = [&file](const std::string& text) { Fail(file, text); };
    platform.playWave = [](const std::string&) {};  // no cues without a window
    platform.startServer = StartServer;
    platform.closeAllWindows = [&exitCode](int code) { exitCode = code; };
    const EngageOutcome outcome =
        RunEngageSequence(platform, [&read] { return read.setup.settings; }, read.setup.rotation, maps, read.setup.bots);
    return outcome == EngageOutcome::Launched ? 0 : kEngageFailedExitCode;
}
