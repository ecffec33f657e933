#include "install/game_registry_entry.h"

#include <algorithm>
#include <vector>

#include "platform/wide_text.h"

RegistryValue ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName) {
    // Read-only access is all this needs; the game's 32-bit installer writes its
    // entry in the 32-bit view. Names and text go through the Unicode entry
    // points, so that a path reaches the program exactly as stored, whatever
    // the ANSI code page can hold.
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, Widen(keyPath).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return {};

    RegistryValue result;
    const std::wstring name = Widen(valueName);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        if (type == REG_SZ) {
            // Room for every byte reported (an odd count rounded up) and one
            // spare NUL: a value stored without its terminating NUL must not
            // be read past its end.
            const std::size_t chars = (static_cast<std::size_t>(size) + 1) / sizeof(wchar_t);
            std::vector<wchar_t> data(chars + 1, L'\0');
            DWORD got = static_cast<DWORD>(chars * sizeof(wchar_t));
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
                    ERROR_SUCCESS &&
                type == REG_SZ) {
                const std::size_t limit = std::min<std::size_t>(got, size) / sizeof(wchar_t);
                std::wstring text(data.data(), limit);
                text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
                result = Narrow(text);
            }
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            DWORD got = sizeof number;
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &got) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD)
                result = static_cast<std::uint32_t>(number);
        }
    }
    RegCloseKey(key);
    return result;
}

std::string RegisteredExePath() {
    const RegistryValue value = ReadRegistryValue(HKEY_LOCAL_MACHINE, kGameRegistryKey, kGameRegistryValue);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::uint32_t>(&value)) return std::to_string(*number);
    return {};
}
