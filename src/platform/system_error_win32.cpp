#include <windows.h>

#include "platform/system_error.h"
#include "platform/wide_text.h"

SystemError LastSystemError() { return SystemErrorFromNumber(GetLastError()); }

SystemError SystemErrorFromNumber(std::uint32_t number) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        number, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description = n ? std::wstring(text, n) : L"Unknown error.";
    if (text) LocalFree(text);
    while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r' ||
                                    description.back() == L' '))
        description.pop_back();
    return SystemError{number, Narrow(description)};
}


SystemError EndOfFileError() { return SystemErrorFromNumber(ERROR_HANDLE_EOF); }

SystemError NameTooLongError() { return SystemErrorFromNumber(ERROR_FILENAME_EXCED_RANGE); }
