/*
 * Stamps text with the local time and writes it, with LF turned into CRLF, to vexlar.log in the
 * program's folder and to the standard error or output. The log always gets ANSI code page bytes.
 * A standard handle gets UTF-16 through WriteConsoleW when it is a console, and ANSI bytes
 * otherwise.
 */
#include "platform/program_log.h"

#include <windows.h>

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

// Each LF gets a CR before it: "a\nb" becomes "a\r\nb".
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// `text` (UTF-8) to the standard error or output (`which`).
void WriteToStandard(DWORD which, const std::string& text) {
    HANDLE error = GetStdHandle(which);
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
    // GetConsoleMode succeeds only on a console handle; a file or pipe fails it and gets ANSI
    // bytes.
    if (console || GetConsoleMode(error, &mode)) {
        const std::wstring wide = Widen(WithCrLf(text));
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        const std::string bytes = Utf8ToAnsi(WithCrLf(text));
        WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    // Only the handle opened on CONOUT$ here is closed; a standard handle stays open.
    if (console) CloseHandle(error);
}

void AppendToLog(const std::string& text) {
    const std::wstring path = Widen(ProgramFolder() + "\\vexlar.log");
    // FILE_APPEND_DATA makes each write land at the current end, and OPEN_ALWAYS creates the log
    // the first time.
    HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return;  // nowhere else to tell
    const std::string bytes = Utf8ToAnsi(WithCrLf(text));
    DWORD written = 0;
    WriteFile(log, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(log);
}

}  // namespace

void AppendToProgramLog(const std::string& line) { AppendToLog(TimeStamp() + "  " + line + "\n"); }

void ReportWithoutWindow(const std::string& text) {
    // The same entry, ending blank line included, goes to both places.
    const std::string entry = TimeStamp() + "  " + text + "\n\n";
    WriteToStandard(STD_ERROR_HANDLE, entry);
    AppendToLog(entry);
}

void WriteToStandardOutput(const std::string& text) { WriteToStandard(STD_OUTPUT_HANDLE, text); }
