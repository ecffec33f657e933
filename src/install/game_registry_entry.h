#pragma once
// Reading one value of the Windows registry, and the game's own install entry.
#include <cstdint>
#include <string>
#include <variant>

#include <windows.h>

// Text (from REG_SZ, UTF-8), a number (from REG_DWORD), or none.
using RegistryValue = std::variant<std::monostate, std::string, std::uint32_t>;

// Reads a value, read-only, in the 32-bit view of the registry. Every failure,
// and every type other than REG_SZ and REG_DWORD, gives none.
RegistryValue ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName);

inline constexpr char kGameRegistryKey[] = "SOFTWARE\\Activision\\Star Trek: Voyager - Elite Force\\v1.0";
inline constexpr char kGameRegistryValue[] = "INSTALLEXEPATH";

// The full path of the game's executable as its installer recorded it, a number
// as its decimal text, or "" when there is none.
std::string RegisteredExePath();
