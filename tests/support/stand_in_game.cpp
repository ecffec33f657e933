// A stand-in for the game's stvoyHM.exe. Tests copy it into a game folder
// under that name, start it the way Vexlar does, and read back how it was
// started: it writes one report and exits at once (code 0; 1 when the report
// cannot be written). tests/support/stand_in_report.h reads the report.
//
// The report goes to the file named by the environment variable
// VEXLAR_STAND_IN_REPORT, or, when that is unset, to "stand-in-report.txt" in
// its working folder. It is first written beside that name as "<name>.part"
// and then renamed, so a report that exists is complete. Lines end in LF; text
// is UTF-8:
//
//   exe: <its own full path, GetModuleFileNameW>
//   cmdline: <its command line, GetCommandLineW, exactly>
//   cwd: <its working folder, GetCurrentDirectoryW>
//   show: <STARTUPINFO wShowWindow as a decimal number, or "none" without STARTF_USESHOWWINDOW>
//   script: <N> bytes          (or "script: missing" when there is no such file)
//   <the N raw bytes of BaseEF\vexlar.cfg under its working folder, as read>
//
// An existing report is replaced.
//
// With the environment variable VEXLAR_STAND_IN_SERVES set, it does not end
// after its report but runs on as a server that answers status queries and
// "rcon quit" (demo/stand_in_status_server.h says how, and how the tests
// steer it through files in its working folder).
//
// With VEXLAR_STAND_IN_REAL_SERVER set instead, to "<program>|<arguments>",
// it stands for a real dedicated server of the game's engine family, a Linux
// program that Wine starts without giving a handle to it: it starts
// <program> with <arguments> and its own command line's arguments after
// them, and runs as long as that server holds the port of its command line
// (it ends with exit code 0 once the server has let go of the port; 4 when
// the server never takes it within 60 s; 3 when stand-in-end appears).
#include <winsock2.h>
#include <windows.h>

#include <string>

#include "stand_in_status_server.h"

namespace {

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring ModulePath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring CurrentFolder() {
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
    return path;
}

std::wstring ReportPath() {
    const DWORD n = GetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr, 0);
    if (n == 0) return L"stand-in-report.txt";
    std::wstring path(n, L'\0');
    path.resize(GetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", path.data(), n));
    return path;
}

bool ReadScript(std::string& bytes) {
    HANDLE f = CreateFileW(L"BaseEF\\vexlar.cfg", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(f);
    return true;
}

bool Exists(const wchar_t* file) { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; }

int RunRealServer(const std::wstring& real, const std::wstring& commandLine, unsigned short port) {
    const std::size_t bar = real.find(L'|');
    const std::wstring program = real.substr(0, bar);
    // The arguments after the stand-in's own name (the first word of its command line).
    const std::size_t ownArguments = commandLine.find(L' ');
    std::wstring arguments = L"server " + (bar == std::wstring::npos ? std::wstring() : real.substr(bar + 1));
    if (ownArguments != std::wstring::npos) arguments += commandLine.substr(ownArguments);
    // What the server prints goes to real-server.log in the game folder.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE log = CreateFileW(L"real-server.log", GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = log;
    PROCESS_INFORMATION started = {};
    const BOOL ok = CreateProcessW(program.c_str(), arguments.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                   &startup, &started);
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
    if (!ok) return 5;
    if (started.hProcess) CloseHandle(started.hProcess);
    if (started.hThread) CloseHandle(started.hThread);

    // The server's port is watched by trying to take it, not by asking the
    // server: the engine answers an address about once a second only, and
    // the window's questions come first.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(port);
    const auto taken = [&server] {
        SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        const bool free = bind(probe, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        closesocket(probe);
        return !free;
    };
    const ULONGLONG begun = GetTickCount64();
    bool seen = false;
    for (;;) {
        if (Exists(L"stand-in-end")) {
            DeleteFileW(L"stand-in-end");
            return 3;
        }
        const bool listening = taken();
        if (seen && !listening) return 0;
        seen = seen || listening;
        if (!seen && GetTickCount64() - begun > 60000) return 4;
        Sleep(100);
    }
}

}  // namespace

int wmain() {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);

    std::string report;
    report += "exe: " + Utf8(ModulePath()) + "\n";
    report += "cmdline: " + Utf8(GetCommandLineW()) + "\n";
    report += "cwd: " + Utf8(CurrentFolder()) + "\n";
    report += "show: " +
              ((startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : std::string("none")) +
              "\n";
    std::string script;
    if (ReadScript(script))
        report += "script: " + std::to_string(script.size()) + " bytes\n" + script;
    else
        report += "script: missing\n";

    const std::wstring final = ReportPath();
    const std::wstring part = final + L".part";
    HANDLE f = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(f, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(f);
    if (!ok || written != report.size()) return 1;
    if (!MoveFileExW(part.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING)) return 1;
    wchar_t real[2048];
    const DWORD realSize = GetEnvironmentVariableW(L"VEXLAR_STAND_IN_REAL_SERVER", real, 2048);
    if (realSize > 0 && realSize < 2048)
        return RunRealServer(real, GetCommandLineW(), ReadStandInServer(GetCommandLineW(), script).port);
    if (GetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", nullptr, 0) == 0) return 0;
    return ServeStatus(ReadStandInServer(GetCommandLineW(), script));
}
