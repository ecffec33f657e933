// A stand-in for the game's stvoyHM.exe, shipped in dist/demo-game so that
// Vexlar can be tried without the game. It starts no server: it says plainly
// that it is a stand-in and shows what it was asked to run: its command line,
// its working folder, and the server name, game type and map rotation of the
// script BaseEF\vexlar.cfg that it finds there, as the game would. Started as
// a dedicated server, it also answers the game's status query and "rcon quit"
// on its port while its message is shown, so that Vexlar can watch it.
#include <windows.h>

#include <string>
#include <vector>

#include "stand_in_status_server.h"

namespace {

std::wstring FromAnsi(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

std::wstring CurrentFolder() {
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
    return path;
}

std::wstring ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result = text ? text : L"";
    LocalFree(text);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
        result.pop_back();
    return result + L" (error " + std::to_wstring(error) + L")";
}

bool ReadScript(std::string& bytes, DWORD& error) {
    HANDLE file = CreateFileW(L"BaseEF\\vexlar.cfg", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return true;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(),
                                                          static_cast<int>(prefix.size()), prefix.data(),
                                                          static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

std::string Unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// The value of "seta <name> <value>" or "set <name> <value>", spaces trimmed.
bool SettingValue(const std::string& line, const std::string& name, std::string& value) {
    for (const std::string keyword : {"seta ", "set "}) {
        if (!StartsWithNoCase(line, keyword + name + " ")) continue;
        value = line.substr(keyword.size() + name.size());
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        value = Unquoted(value);
        return true;
    }
    return false;
}

std::wstring GameTypeName(const std::string& number) {
    if (number == "1") return L"1 vs. 1";
    if (number == "2") return L"Death Match";
    if (number == "3") return L"Team Death Match";
    if (number == "4") return L"Capture The Flag";
    return L"unknown";
}

// What the script asks of the server, as far as the demo shows it.
std::wstring DescribeScript(const std::string& bytes) {
    std::string hostname, gametype;
    bool hasHostname = false, hasGametype = false;
    std::vector<std::string> maps;
    const std::vector<std::string> lines = TextFileLines(bytes);
    const std::string rotation = "set " + RotationVariable(lines);
    for (const std::string& line : lines) {
        std::string value;
        if (SettingValue(line, "sv_hostname", value)) {
            hostname = value;
            hasHostname = true;
        } else if (SettingValue(line, "g_gametype", value)) {
            gametype = value;
            hasGametype = true;
        } else if (StartsWithNoCase(line, rotation) && line.size() > rotation.size() &&
                   line[rotation.size()] >= '0' && line[rotation.size()] <= '9') {
            // Set mN "map <file>; set nextmap vstr mK"
            const std::size_t map = line.find("map ");
            if (map == std::string::npos) continue;
            const std::size_t end = line.find(';', map);
            maps.push_back(line.substr(map + 4, end == std::string::npos ? std::string::npos : end - map - 4));
        }
    }
    std::wstring text;
    text += L"Server name (sv_hostname):  " + (hasHostname ? FromAnsi(hostname) : L"(not set)") + L"\n";
    text += L"Game type (g_gametype):  " +
            (hasGametype ? FromAnsi(gametype) + L" = " + GameTypeName(gametype) : L"(not set)") + L"\n";
    text += L"Map rotation:  ";
    if (maps.empty()) text += L"(none)";
    for (std::size_t i = 0; i < maps.size(); ++i) text += (i ? L", " : L"") + FromAnsi(maps[i]);
    text += L"\n";
    return text;
}

DWORD WINAPI Serve(void* server) {
    // An obeyed "rcon quit" ends the stand-in, message and all, as it ends the game.
    ExitProcess(static_cast<UINT>(ServeStatus(*static_cast<const StandInServer*>(server))));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring text =
        L"This is a stand-in for stvoyHM.exe, the game's multiplayer program; no server has been started.\n\n"
        L"It was asked to run:\n";
    text += L"Command line:  " + std::wstring(GetCommandLineW()) + L"\n";
    text += L"Working folder:  " + CurrentFolder() + L"\n\n";
    std::string script;
    DWORD error = 0;
    if (ReadScript(script, error))
        text += L"From BaseEF\\vexlar.cfg (" + std::to_wstring(script.size()) + L" bytes):\n" + DescribeScript(script);
    else
        text += L"BaseEF\\vexlar.cfg could not be read: " + ErrorText(error) + L"\n";
    const std::wstring commandLine = GetCommandLineW();
    static StandInServer server;
    // Dedicated on the LAN only (1) or announced to the master servers (2).
    if (commandLine.find(L"+set dedicated 1") != std::wstring::npos ||
        commandLine.find(L"+set dedicated 2") != std::wstring::npos) {
        server = ReadStandInServer(commandLine, script);
        text += L"\nAs a dedicated server it answers status queries on 127.0.0.1:" + std::to_wstring(server.port) +
                L" until OK is pressed or \"rcon quit\" ends it; the players it reports are the lines of "
                L"stand-in-players.txt in its folder (\"<score> <ping> <name>\").\n";
        CreateThread(nullptr, 0, Serve, &server, 0, nullptr);
    }
    MessageBoxW(nullptr, text.c_str(), L"Stand-in for stvoyHM.exe", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return 0;
}
