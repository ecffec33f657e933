/*
 * Converts text between UTF-8 and the system ANSI code page by way of UTF-16, using Widen and
 * Narrow. Each direction first asks the system for the output size, then converts into a buffer of
 * that size.
 */
#include <windows.h>

#include <algorithm>

#include "platform/ansi_text.h"
#include "platform/code_page_win32.h"
#include "platform/wide_text.h"

namespace {

// UTF-8 and GB18030 hold every character; their conversion takes no best-fit
// flag and no report of a default character (the call fails when given them).
bool HoldsAllOfUnicode(unsigned codePage) { return codePage == CP_UTF8 || codePage == 54936; }

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    // Empty input, or input that widens to nothing, gives empty text.
    if (wide.empty()) return {};
    const int len = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), len, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string ansi(static_cast<std::size_t>(n), '\0');
    const int got = WideCharToMultiByte(CP_ACP, 0, wide.data(), len, ansi.data(), n, nullptr, nullptr);
    // A second call that fails returns 0, which leaves the text empty.
    ansi.resize(static_cast<std::size_t>(std::max(0, got)));
    return ansi;
}

std::optional<std::string> Utf8ToCodePageExact(std::string_view utf8, unsigned codePage) {
    const std::wstring wide = Widen(utf8);
    // Empty input gives an empty string, not nullopt.
    if (wide.empty()) return std::string();
    const int len = static_cast<int>(wide.size());
    const bool unicode = HoldsAllOfUnicode(codePage);
    // For other code pages, WC_NO_BEST_FIT_CHARS turns any character without an exact counterpart
    // into the default character, which usedDefault then reports.
    const DWORD flags = unicode ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* report = unicode ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(codePage, flags, wide.data(), len, nullptr, 0, nullptr, report);
    // A conversion that fails gives nothing, never an empty or shortened text.
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (WideCharToMultiByte(codePage, flags, wide.data(), len, bytes.data(), n, nullptr, report) != n || usedDefault)
        return std::nullopt;
    return bytes;
}

// GetACP gives the code page that the system currently uses for ANSI text.
std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) { return Utf8ToCodePageExact(utf8, GetACP()); }

std::string AnsiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    const int len = static_cast<int>(ansi.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), len, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    const int got = MultiByteToWideChar(CP_ACP, 0, ansi.data(), len, wide.data(), n);
    // A failed conversion leaves the text empty before it is narrowed.
    wide.resize(static_cast<std::size_t>(std::max(0, got)));
    return Narrow(wide);
}
