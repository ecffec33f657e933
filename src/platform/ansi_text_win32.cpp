#include <windows.h>

#include "platform/ansi_text.h"
#include "platform/wide_text.h"

namespace {
std::string ToAnsi(std::wstring_view wide, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return {};
    const int len = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), len, nullptr, 0, nullptr, usedDefault);
    std::string ansi(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), len, ansi.data(), n, nullptr, usedDefault);
    return ansi;
}
}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) { return ToAnsi(Widen(utf8), 0, nullptr); }

std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    BOOL usedDefault = FALSE;
    std::string ansi = ToAnsi(wide, WC_NO_BEST_FIT_CHARS, &usedDefault);
    if (usedDefault) return std::nullopt;
    return ansi;
}

std::string AnsiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    const int len = static_cast<int>(ansi.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), len, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), len, wide.data(), n);
    return Narrow(wide);
}
