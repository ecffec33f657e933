#include "stand_in_status_server.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Compares only the first prefix.size() bytes of text and ignores case, so "SET g_pMod" matches
// "set g_pmod".
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(),
                                                          static_cast<int>(prefix.size()), prefix.data(),
                                                          static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

}  // namespace

// Splits at each LF and drops one trailing CR per line. A last line without LF is kept, and a
// final LF adds no empty line. Example: "a\r\nb\n" gives {"a", "b"}, and "a\n\nb" gives {"a", "",
// "b"}. Empty bytes give no lines.
std::vector<std::string> TextFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

namespace {

// The value of "seta <name> <value>" or "set <name> <value>", quotes removed.
bool SettingValue(const std::string& line, const std::string& name, std::string& value) {
    // Tries "seta " before "set ". The name must be followed by a space, so "sv_hostnamex" never
    // matches "sv_hostname".
    for (const std::string keyword : {"seta ", "set "}) {
        if (!StartsWithNoCase(line, keyword + name + " ")) continue;
        // Only the one space after the name is skipped. Any further spaces stay in the value, and
        // quotes are removed only when they are its first and last characters.
        value = line.substr(keyword.size() + name.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return true;
    }
    return false;
}

// The words of a console line, as the game's console splits them: spaces
// between words, double quotes around a word that holds spaces.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at == line.size()) break;
        // A quoted word loses its quotes, and an unclosed quote takes the rest of the line.
        // Example: a "b c" d gives {"a", "b c", "d"}.
        if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            words.push_back(line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
            at = end == std::string::npos ? line.size() : end + 1;
        } else {
            const std::size_t end = line.find(' ', at);
            words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

// Also true for a folder, since only the attributes are asked for.
bool Exists(const wchar_t* file) { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; }

// Returns empty for a missing file as for an empty one. Sharing read, write and delete lets a test
// change or remove the file while it is read.
std::string ReadFileBytes(const wchar_t* file) {
    HANDLE f = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(f);
    return bytes;
}

void WriteFileBytes(const wchar_t* file, const std::string& bytes) {
    // A test may be reading the file just then: a few tries.
    HANDLE f = INVALID_HANDLE_VALUE;
    // With no sharing, CREATE_ALWAYS fails while another handle is open. Up to 100 tries, 10 ms
    // apart, give about a second before the write is dropped.
    for (int tries = 0; tries < 100 && f == INVALID_HANDLE_VALUE; ++tries) {
        f = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) Sleep(10);
    }
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

// The players file's lines: "<score> <ping> <name>", the line's place its slot; any other line is a free slot.
struct StandInPlayer {
    // The zero-based line index in the players file, so lines that are not players still use up a
    // slot number.
    int slot;
    std::string score, ping, name;
};
std::vector<StandInPlayer> Players() {
    std::vector<StandInPlayer> players;
    int slot = 0;
    for (const std::string& line : TextFileLines(ReadFileBytes(L"stand-in-players.txt"))) {
        // The score runs up to the first space and the ping up to the second; the name is the
        // rest, spaces included. Example: "12 0 Red Shirt" gives score "12", ping "0" and name
        // "Red Shirt". A line with fewer than two spaces only advances the slot.
        const std::size_t score = line.find(' ');
        const std::size_t ping = score == std::string::npos ? score : line.find(' ', score + 1);
        if (ping != std::string::npos)
            players.push_back({slot, line.substr(0, score), line.substr(score + 1, ping - score - 1), line.substr(ping + 1)});
        ++slot;
    }
    return players;
}

// The console's "status" as the game's original engine prints it.
std::string ConsoleStatus(const StandInServer& server) {
    std::string text = "map: " + server.mapname +
                       "\nnum score ping name            lastmsg address               qport rate\n"
                       "--- ----- ---- --------------- ------- --------------------- ----- -----\n";
    char field[64];
    for (const StandInPlayer& p : Players()) {
        // The score and ping are reparsed with atoi to fit the header's right-aligned columns, so
        // a non-numeric value prints as 0.
        std::snprintf(field, sizeof field, "%3d %5d %4d ", p.slot, std::atoi(p.score.c_str()), std::atoi(p.ping.c_str()));
        // Padding goes to 16 characters by the name's raw length, colour codes included; a longer
        // name gets none.
        text += field + p.name + "^7" + std::string(p.name.size() < 16 ? 16 - p.name.size() : 0, ' ');
        // A ping of exactly "0" is shown as a bot in the address column.
        text += "     50 " + std::string(p.ping == "0" ? "bot                  " : "127.0.0.1:27961      ") +
                " 4769 25000\n";
    }
    return text + "\n";
}

// What a console command prints, in the game's parts of at most 1,007 bytes each.
std::vector<std::string> PrintPackets(const std::string& text) {
    std::vector<std::string> packets;
    std::size_t at = 0;
    // The do-while makes one packet even for empty text, so a command with no output still gets an
    // empty print packet. Example: 2,100 bytes give parts of 1,007, 1,007 and 86 bytes.
    do {
        packets.push_back("\xFF\xFF\xFF\xFFprint\n" + text.substr(at, 1007));
        at += 1007;
    } while (at < text.size());
    return packets;
}

// The command of "rcon <password> <command>": the line after the password word, as the game takes it.
std::string RemoteCommand(const std::string& line) {
    // Starts after the four characters of "rcon" and skips the password word, quoted or not, then
    // the spaces after it. Example: rcon "my pw" map x gives "map x"; a line with nothing after
    // the password gives "".
    std::size_t at = line.find_first_not_of(' ', 4);
    if (at == std::string::npos) return "";
    if (line[at] == '"') {
        const std::size_t end = line.find('"', at + 1);
        at = end == std::string::npos ? line.size() : end + 1;
    } else {
        at = line.find(' ', at);
    }
    at = at == std::string::npos ? std::string::npos : line.find_first_not_of(' ', at);
    return at == std::string::npos ? "" : line.substr(at);
}

std::string StatusReply(const StandInServer& server) {
    // The info pairs are joined by backslashes, and gameInfo brings its own leading backslash.
    // Player lines carry no slot and come in file order.
    std::string reply = "\xFF\xFF\xFF\xFFstatusResponse\n\\sv_hostname\\" + server.hostname + "\\mapname\\" +
                        server.mapname + "\\sv_maxclients\\" + server.maxClients + server.gameInfo + "\\version\\stand-in\n";
    for (const StandInPlayer& p : Players()) reply += p.score + " " + p.ping + " \"" + p.name + "\"\n";
    return reply;
}

}  // namespace

std::string RotationVariable(const std::vector<std::string>& lines) {
    std::string variable = "m";
    // Only the last matching pair counts, and "Set " and "vstr " are matched case-sensitively. The
    // digits are cut from the end: in "vstr vm1" the last non-digit is at index 6, so 2 characters
    // from index 5 give "vm". With no pair, the result is "m".
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].rfind("vstr ", 0) == 0 && lines[i - 1].rfind("Set ", 0) == 0)
            variable = lines[i].substr(5, lines[i].find_last_not_of("0123456789") - 4);
    return variable;
}

StandInServer ReadStandInServer(const std::wstring& commandLine, const std::string& script) {
    StandInServer server;
    const std::wstring netPort = L"+set net_port ";
    // _wtoi reads the number right after the option, so a non-numeric value gives 0. Without the
    // option, 27960 stays.
    if (const std::size_t at = commandLine.find(netPort); at != std::wstring::npos)
        server.port = static_cast<unsigned short>(_wtoi(commandLine.c_str() + at + netPort.size()));
    const std::vector<std::string> lines = TextFileLines(script);
    // Only the rotation's first entry, such as "set m1 ", names the map, and it is matched
    // regardless of case.
    const std::string first = "set " + RotationVariable(lines) + "1 ";
    for (const std::string& line : lines) {
        std::string value;
        // Each line sets at most one field, tried in this order. A later line overrides the
        // hostname, player limit and password, while g_gametype and g_pMod lines add to gameInfo.
        if (SettingValue(line, "sv_hostname", value)) server.hostname = value;
        else if (SettingValue(line, "sv_maxclients", value)) server.maxClients = value;
        else if (SettingValue(line, "rconpassword", value)) server.rconPassword = value;
        else if (SettingValue(line, "g_gametype", value)) server.gameInfo += "\\g_gametype\\" + value;
        else if (StartsWithNoCase(line, "set g_pMod") && line.find(' ', 4) != std::string::npos)
            server.gameInfo += "\\" + line.substr(4, line.find(' ', 4) - 4) + "\\" + line.substr(line.find(' ', 4) + 1);
        else if (StartsWithNoCase(line, first)) {
            // The map file is the text between "map " and the next semicolon, or to the line's end
            // when there is none.
            const std::size_t map = line.find("map ");
            const std::size_t end = line.find(';', map);
            if (map != std::string::npos) server.mapname = line.substr(map + 4, end == std::string::npos ? end : end - map - 4);
        }
    }
    return server;
}

int ServeStatus(const StandInServer& server) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port);
    // A taken port: no answers, but the stand-in runs on.
    const bool bound = s != INVALID_SOCKET && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    for (;;) {
        if (Exists(L"stand-in-end")) {
            DeleteFileW(L"stand-in-end");
            return 3;
        }
        if (!bound) {
            Sleep(50);
            continue;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        timeval wait{0, 50000};
        // Winsock ignores select's first argument. A timeout or an error just goes round again.
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
        char buffer[4096];
        sockaddr_in from{};
        int fromSize = sizeof from;
        const int n = recvfrom(s, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < 4 || std::string(buffer, 4) != "\xFF\xFF\xFF\xFF" || Exists(L"stand-in-silent")) continue;
        std::string line(buffer + 4, static_cast<std::size_t>(n - 4));
        line = line.substr(0, line.find('\n'));  // the game reads the packet's first line
        const std::vector<std::string> words = Words(line);
        std::vector<std::string> replies;
        bool quit = false;
        // Command words match exactly and case-sensitively. Any other datagram gets no reply.
        if (!words.empty() && words[0] == "getstatus") {
            replies.push_back(StatusReply(server));
        } else if (words.size() >= 2 && words[0] == "rcon") {
            const std::string command = RemoteCommand(line);
            // With no password in the script, every rcon line is refused, whatever password word
            // it carries.
            const bool valid = !server.rconPassword.empty() && words[1] == server.rconPassword;
            std::string printed;
            if (server.rconPassword.empty()) printed = "No rconpassword set on the server.\n";
            else if (!valid) printed = "Bad rconpassword.\n";
            else {
                // Every command obeyed is kept, one a line, for the tests to read.
                WriteFileBytes(L"stand-in-rcon.txt", ReadFileBytes(L"stand-in-rcon.txt") + command + "\n");
                // "quit" prints nothing, so its reply is one empty print packet, sent before the
                // socket closes.
                quit = command == "quit";
                if (command == "status") printed = ConsoleStatus(server);
                else if (command.rfind("say ", 0) == 0) printed = "console: " + command.substr(4) + "\n";
                else if (!quit) printed = ReadFileBytes(L"stand-in-rcon-reply.txt");
            }
            replies = PrintPackets(printed);
        }
        for (const std::string& reply : replies)
            sendto(s, reply.data(), static_cast<int>(reply.size()), 0, reinterpret_cast<sockaddr*>(&from), fromSize);
        if (quit) {
            // Written only after the replies have been sent.
            WriteFileBytes(L"stand-in-quit.txt", "rcon quit\n");
            closesocket(s);
            return 0;
        }
    }
}
