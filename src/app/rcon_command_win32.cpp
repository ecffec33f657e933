/*
 * Runs one remote console command from the command line, with no window. It reads the script only
 * for its port and console password, and it refuses before sending anything when the password is
 * empty or CommandRefusal objects. Otherwise it opens a loopback UDP socket on that port, asks
 * through RemoteConsole and polls until Tick yields an answer. Each failure goes through Fail,
 * which reports it and returns 1; an answer goes to the standard output and gives 0.
 */
#include "app/rcon_command.h"

#include <windows.h>

#include <cstdlib>
#include <optional>

#include "platform/ansi_text.h"
#include "platform/loopback_udp_win32.h"
#include "platform/program_log.h"
#include "script/server_script_file.h"
#include "watch/console_exchange.h"
#include "watch/console_input.h"
#include "watch/remote_console.h"

namespace {

constexpr int kFailed = 1;

int Fail(const std::string& file, const std::string& reason) {
    ReportWithoutWindow("vexlar.exe --rcon " + file + " failed:\n" + reason);
    return kFailed;
}

// Console times are milliseconds since the system started, from GetTickCount64.
ConsoleTime Now() { return ConsoleTime(static_cast<long long>(GetTickCount64())); }

}  // namespace

int RunRconCommand(const std::string& file, const std::string& command) {
    // Only the port and the console password are needed: no game folder.
    const OpenedServerScript opened = OpenServerScript(file, []() -> const GameMapIndex* { return nullptr; });
    if (!opened.failure.empty()) return Fail(file, opened.failure);
    const ServerSettings& settings = opened.read.setup.settings;
    const std::string password = Utf8ToAnsi(settings.Console_Password);
    // Used only in messages; the socket gets the port from strtoul below.
    const std::string address = "127.0.0.1:" + settings.ServerPort;
    if (password.empty())
        return Fail(file, "The file keeps no Console Password (rconpassword): the game runs remote commands only "
                          "with one. Nothing was sent.");
    const std::string ansiCommand = Utf8ToAnsi(command);
    if (const std::optional<std::string> refusal = CommandRefusal(ansiCommand, password))
        return Fail(file, *refusal + " Nothing was sent.");

    SystemError error;
    const unsigned long port = std::strtoul(settings.ServerPort.c_str(), nullptr, 10);
    std::optional<LoopbackUdp> socket = LoopbackUdp::Open(static_cast<unsigned short>(port), error);
    if (!socket) return Fail(file, "Vexlar could not open a socket to " + address + ": " + error.description);

    RemoteConsole console([&socket](const std::string& packet) { socket->Send(packet); }, password);
    console.Ask({ansiCommand, ConsolePurpose::Shown}, Now());
    AppendToProgramLog(address + ": --rcon: " + WithoutPassword(ansiCommand, password));
    std::optional<ConsoleAnswer> answer;
    // Bounded: the console gives its answer, whole, overdue or cut at its longest wait.
    while (!answer) {
        // Every waiting datagram is handed to the console before Tick is asked for an answer.
        while (std::optional<std::string> datagram = socket->Receive(kMaxConsolePacketSize))
            console.Reply(*datagram, Now());
        answer = console.Tick(Now());
        // A 5 ms pause between polls keeps the loop from spinning.
        if (!answer) Sleep(5);
    }
    if (!answer->answered)
        return Fail(file, "The server at " + address + " did not answer \"" + WithoutPassword(ansiCommand, password) +
                              "\" within a few seconds. Is it running?");
    if (RefusedForPassword(answer->text))
        return Fail(file, "The server at " + address + " refused the console password: " +
                              AnsiToUtf8(answer->text.substr(0, answer->text.find('\n'))));
    WriteToStandardOutput(AnsiToUtf8(ShownReplyText(answer->text, password, kMaxConsoleReplySize, false)));
    return 0;
}
