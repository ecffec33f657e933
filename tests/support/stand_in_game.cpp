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
    if (GetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", nullptr, 0) == 0) return 0;
    return ServeStatus(ReadStandInServer(GetCommandLineW(), script));
}
