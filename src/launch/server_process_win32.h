#pragma once
// The game's server process, held on to: started as StartServer starts it,
// so that it can be watched, waited for and ended.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/system_error.h"

class ServerProcess {
public:
    // Starts stvoyHM.exe in `gameFolder` with `commandLine`, exactly as
    // StartServer does, and keeps its handle; nullopt, with the error, when it
    // cannot start.
    static std::optional<ServerProcess> Start(const std::string& gameFolder, const std::string& commandLine,
                                              SystemError& error);
    ServerProcess(ServerProcess&& other) noexcept;
    ServerProcess& operator=(ServerProcess&& other) noexcept;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    // Lets go of the process; it runs on.
    ~ServerProcess();

    HANDLE handle() const { return process_; }
    DWORD id() const { return id_; }
    // Its exit code once it has ended; STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    // Ends the process if it still runs, and waits (a few seconds at most) until it is gone.
    void End();

private:
    ServerProcess(HANDLE process, DWORD id) : process_(process), id_(id) {}
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};
