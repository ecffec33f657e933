#include <windows.h>

#include "platform/system_error.h"
#include "platform/wide_text.h"

SystemError LastSystemError(const std::string& subject) { return SystemErrorFromNumber(GetLastError(), subject); }

SystemError SystemErrorFromNumber(std::uint32_t number, const std::string& subject) {
    // The system's text with its inserts left in place; they are filled below,
    // with the subject the caller knows (FormatMessage alone would need an
    // argument for each insert a message might have).
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        number, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description = n ? std::wstring(text, n) : L"Unknown error.";
    if (text) LocalFree(text);
    std::string filled = FillMessageInserts(Narrow(description), subject);
    while (!filled.empty() && (filled.back() == '\n' || filled.back() == '\r' || filled.back() == ' '))
        filled.pop_back();
    return SystemError{number, filled};
}

SystemError EndOfFileError() { return SystemErrorFromNumber(ERROR_HANDLE_EOF); }

SystemError NameTooLongError() { return SystemErrorFromNumber(ERROR_FILENAME_EXCED_RANGE); }
