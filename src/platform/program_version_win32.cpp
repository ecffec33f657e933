/*
 * Finds the version resource in the executable's own module and reads the VS_FIXEDFILEINFO inside
 * it straight from the resource bytes.
 */
#include "platform/program_version.h"

#include <cstring>

#include <windows.h>

std::string ProgramVersion() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = found ? SizeofResource(module, found) : 0;
    // VS_VERSIONINFO: three WORDs, the key L"VS_VERSION_INFO" and its end, then
    // the fixed part on a four-byte boundary.
    constexpr DWORD kFixedAt = (3 * sizeof(WORD) + sizeof(L"VS_VERSION_INFO") + 3) & ~3u;
    if (!bytes || size < kFixedAt + sizeof(VS_FIXEDFILEINFO)) return {};
    WORD valueLength = 0;
    std::memcpy(&valueLength, bytes + sizeof(WORD), sizeof valueLength);
    VS_FIXEDFILEINFO info{};
    std::memcpy(&info, bytes + kFixedAt, sizeof info);
    // wValueLength, at offset 2, must cover the fixed part, and the signature must match.
    if (valueLength < sizeof info || info.dwSignature != 0xFEEF04BDu) return {};
    std::string version = std::to_string(HIWORD(info.dwFileVersionMS)) + "." +
                          std::to_string(LOWORD(info.dwFileVersionMS)) + "." +
                          std::to_string(HIWORD(info.dwFileVersionLS));
    if (LOWORD(info.dwFileVersionLS) != 0) version += "." + std::to_string(LOWORD(info.dwFileVersionLS));
    return version;
}
