#include "install/game_registry_entry.h"

#include <vector>

#include "platform/ansi_text.h"

RegistryValue ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName) {
    // Read-only access is all this needs; the game's 32-bit installer writes its
    // entry in the 32-bit view.
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, Utf8ToAnsi(keyPath).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) !=
        ERROR_SUCCESS)
        return {};

    RegistryValue result;
    const std::string name = Utf8ToAnsi(valueName);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        if (type == REG_SZ) {
            // One spare zero byte: a value stored without its terminating NUL
            // must not be read past its end.
            std::vector<char> data(static_cast<std::size_t>(size) + 1, '\0');
            DWORD got = size;
            if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
                    ERROR_SUCCESS &&
                type == REG_SZ) {
                const std::size_t limit = got < size ? got : size;
                std::string text(data.data(), limit);
                text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
                result = AnsiToUtf8(text);
            }
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            DWORD got = sizeof number;
            if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &got) ==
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
