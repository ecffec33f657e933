#include <windows.h>

#include "launch/start_server.h"
#include "platform/wide_text.h"

// The game is started by its full path inside the game folder. Naming only
// "stvoyHM.exe" would let Windows look in Vexlar's own folder, the PATH and the
// system folders first, and start some other program of that name.
bool StartServer(const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
    const std::wstring folder = Widen(gameFolder);
    const std::wstring application = folder + L"stvoyHM.exe";
    std::wstring arguments = Widen(commandLine);  // CreateProcessW may write into it

    if (!SetCurrentDirectoryW(folder.c_str())) {
        error = LastSystemError();
        return false;
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application.c_str(), arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        error = LastSystemError();
        return false;
    }
    // The game runs on by itself: no waiting, no handle kept.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
