#include "launch/server_process_win32.h"

#include <utility>

#include "platform/wide_text.h"

namespace {

// The game folder as a full path, so that it names the same folder before and
// after it becomes the current one (path.ini may hold a relative folder).
bool FullFolder(const std::wstring& folder, std::wstring& full, SystemError& error) {
    if (folder.empty() || folder.find(L'\0') != std::wstring::npos) {
        error = SystemErrorFromNumber(ERROR_INVALID_NAME, Narrow(folder));
        return false;
    }
    full.assign(GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD n = size == 0 ? 0 : GetFullPathNameW(folder.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= full.size()) {
        const DWORD code = GetLastError();
        error = SystemErrorFromNumber(code == 0 ? ERROR_INVALID_NAME : code, Narrow(folder));
        return false;
    }
    full.resize(n);
    return true;
}

}  // namespace

// The game is started by its full path inside the game folder. Naming only
// "stvoyHM.exe" would let Windows look in Vexlar's own folder, the PATH and the
// system folders first, and start some other program of that name.
std::optional<ServerProcess> ServerProcess::Start(const std::string& gameFolder, const std::string& commandLine,
                                                  SystemError& error) {
    std::wstring folder;
    if (!FullFolder(Widen(gameFolder), folder, error)) return std::nullopt;
    std::wstring application = folder;
    if (application.back() != L'\\' && application.back() != L'/') application += L'\\';
    application += L"stvoyHM.exe";
    std::wstring arguments = Widen(commandLine);  // CreateProcessW may write into it

    if (!SetCurrentDirectoryW(folder.c_str())) {
        const DWORD code = GetLastError();
        error = SystemErrorFromNumber(code, Narrow(folder));
        return std::nullopt;
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application.c_str(), arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        // The system's text may name the program it could not start ("%1 is
        // not a valid Win32 application."): it names the game's executable.
        const DWORD code = GetLastError();
        error = SystemErrorFromNumber(code, Narrow(application));
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    return ServerProcess(process.hProcess, process.dwProcessId);
}

ServerProcess::ServerProcess(ServerProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(other.id_) {}

ServerProcess& ServerProcess::operator=(ServerProcess&& other) noexcept {
    if (this != &other) {
        if (process_) CloseHandle(process_);
        process_ = std::exchange(other.process_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

ServerProcess::~ServerProcess() {
    if (process_) CloseHandle(process_);
}

DWORD ServerProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (!process_ || !GetExitCodeProcess(process_, &code)) return STILL_ACTIVE;
    return code;
}

void ServerProcess::End() {
    if (!process_ || WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return;
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
}
