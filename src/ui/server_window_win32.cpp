#include "ui/server_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "gui/control_set.h"
#include "gui/dpi.h"
#include "launch/engage_sequence.h"
#include "gui/window_class_win32.h"
#include "ui/server_game_text.h"
#include "platform/ansi_text.h"
#include "platform/close_all_windows.h"
#include "platform/loopback_udp_win32.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/program_log.h"
#include "platform/program_messages.h"
#include "platform/wide_text.h"
#include "ui/server_window_layout.h"
#include "watch/console_exchange.h"
#include "watch/console_input.h"
#include "watch/daily_restart.h"
#include "watch/player_slots.h"
#include "watch/remote_console.h"
#include "watch/server_status.h"
#include "watch/warned_action.h"

namespace {

constexpr int kFirstControlId = 3000;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr UINT_PTR kTickTimer = 1;
// Fires once, right after the window is first shown: watching begins.
constexpr UINT_PTR kBeginTimer = 2;
// The longest time between ticks, in ms: twice a second, so that the up
// time, counted in seconds, shows every second (ticks once a second land now
// just before and now just after the turn of a second, and skip one).
constexpr long long kLongestTick = 500;
// The most text the Replies field keeps; older replies give way.
constexpr int kMaxRepliesText = 60000;
// A warning's seconds when the field holds none that will do.
constexpr int kLongestWarning = 3600;
// What the controls of the remote console say when they are off.
constexpr char kNoPasswordNote[] = "Set a Console Password to run the server from here";

WatchTime Now() { return WatchTime(static_cast<long long>(GetTickCount64())); }

long long SystemLocalMinutes() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME asFile;
    SystemTimeToFileTime(&local, &asFile);
    const unsigned long long ticks = (static_cast<unsigned long long>(asFile.dwHighDateTime) << 32) | asFile.dwLowDateTime;
    return static_cast<long long>(ticks / 600000000ULL);  // 100 ns ticks to minutes
}

std::string ClockTime() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    char text[16];
    wsprintfA(text, "%02d:%02d:%02d", local.wHour, local.wMinute, local.wSecond);
    return text;
}

// A kick waiting for the "status" answer that names the slot.
struct PendingKick {
    std::vector<std::string> shownNames;  // the players as the list showed them, raw names in order
    std::size_t selected = 0;
    std::string name;  // as the window shows it
};

struct ServerWindowState {
    ServerWindowState(HWND window, HINSTANCE instance, const WatchedServer& server, std::optional<ServerProcess> process,
                      const WatchTimes& times, LocalMinutesClock clock)
        : window(window),
          server(server),
          address("127.0.0.1:" + server.port),
          process(std::move(process)),
          controls(window, instance, ServerWindowTable(), kFirstControlId, WindowDpi(window)),
          watch(Platform(), times, address, server.consolePassword),
          console([this](const std::string& packet) { Send(packet); }, server.consolePassword),
          localMinutes(clock ? std::move(clock) : LocalMinutesClock(SystemLocalMinutes)),
          tick(std::clamp<long long>(std::min({times.queryPeriod, times.silenceLimit, times.stopGrace}).count() / 4,
                                     20, kLongestTick)) {
        if (server.dailyRestart) daily.emplace(*server.dailyRestart, localMinutes());
    }

    WatchPlatform Platform();
    void Send(const std::string& packet) {
        if (socket) socket->Send(packet);
    }
    void Log(const std::string& line) const { AppendToProgramLog(address + ": " + line); }
    bool HasConsole() const { return !server.consolePassword.empty(); }

    HWND window;
    WatchedServer server;
    std::string address;  // "127.0.0.1:<port>", as shown and logged
    std::optional<ServerProcess> process;
    std::optional<LoopbackUdp> socket;
    ControlSet controls;
    ServerWatch watch;
    RemoteConsole console;
    WarnedAction warned;
    LocalMinutesClock localMinutes;
    std::optional<DailyRestart> daily;
    std::optional<PendingKick> kick;
    long long tick;  // ms between ticks
    bool closeWhenStopped = false;
    bool replyStarted = false;  // the current command's first part is shown
    std::vector<StatusPlayer> shownPlayers;
    std::vector<bool> enabled = std::vector<bool>(ServerWindowTable().size(), true);  // as the controls stand
};

WatchPlatform ServerWindowState::Platform() {
    WatchPlatform platform;
    platform.startServer = [this](SystemError& error) {
        if (process) StopNotifying(process->handle());
        process = ServerProcess::Start(server.gameFolder, server.commandLine, error);
        if (!process) return false;
        NotifyWhenSignalled(process->handle(), window, kProcessEndedMessage, static_cast<WPARAM>(watch.start() + 1));
        return true;
    };
    platform.endServer = [this] {
        if (!process) return;
        StopNotifying(process->handle());
        process->End();
    };
    platform.send = [this](const std::string& packet) { Send(packet); };
    platform.log = [](const std::string& line) { AppendToProgramLog(line); };
    return platform;
}

// Text of the game (its code page) for the screen.
std::wstring GameText(const std::string& bytes) { return Widen(AnsiToUtf8(bytes)); }
// Text of a field, in the game's code page.
std::string FieldText(HWND field) { return Utf8ToAnsi(Narrow(WindowTextOf(field))); }

void SetText(HWND control, const std::wstring& text) {
    if (control && WindowTextOf(control) != text) SetWindowTextW(control, text.c_str());
}

std::wstring Duration(WatchTime time) {
    const long long seconds = time.count() / 1000;
    wchar_t text[32];
    wsprintfW(text, L"%d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
              static_cast<int>(seconds % 60));
    return text;
}

// Adds `text` (the game's code page, CR LF line ends) to the end of the Replies field.
void AddReply(ServerWindowState& state, const std::string& text) {
    HWND replies = state.controls.Get("Replies");
    std::wstring wide = GameText(text);
    int length = GetWindowTextLengthW(replies);
    if (length + static_cast<int>(wide.size()) > kMaxRepliesText) {
        // The older half gives way, from a line's start.
        std::wstring kept = WindowTextOf(replies);
        std::size_t cut = kept.find(L'\n', kept.size() / 2);
        kept = cut == std::wstring::npos ? std::wstring() : kept.substr(cut + 1);
        SetWindowTextW(replies, kept.c_str());
        length = GetWindowTextLengthW(replies);
        if (wide.size() > static_cast<std::size_t>(kMaxRepliesText)) wide.resize(kMaxRepliesText);
    }
    SendMessageW(replies, EM_SETSEL, length, length);
    SendMessageW(replies, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(replies, EM_SCROLLCARET, 0, 0);
}

// A line of the window's own in the Replies field, with the time.
void AddNote(ServerWindowState& state, const std::string& line) { AddReply(state, ClockTime() + "  " + line + "\r\n"); }

bool SamePlayers(const std::vector<StatusPlayer>& a, const std::vector<StatusPlayer>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StatusPlayer& x, const StatusPlayer& y) {
        return x.rawName == y.rawName && x.score == y.score && x.ping == y.ping;
    });
}

int SelectedRow(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)); }

// The place of `row` among the players of its name, so that a selection
// follows its player when the list is written anew.
std::size_t PlaceAmongNamesakes(const std::vector<StatusPlayer>& players, std::size_t row) {
    return static_cast<std::size_t>(std::count_if(players.begin(), players.begin() + static_cast<long>(row),
                                                  [&](const StatusPlayer& p) { return p.rawName == players[row].rawName; }));
}

void ShowPlayers(ServerWindowState& state, const std::vector<StatusPlayer>& players) {
    if (SamePlayers(players, state.shownPlayers)) return;
    HWND list = state.controls.Get("PlayerList");
    // The selected player stays selected, found by name and place among namesakes.
    std::optional<std::pair<std::string, std::size_t>> selected;
    if (const int row = SelectedRow(list); row >= 0 && static_cast<std::size_t>(row) < state.shownPlayers.size())
        selected.emplace(state.shownPlayers[row].rawName, PlaceAmongNamesakes(state.shownPlayers, row));
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        std::wstring cells[] = {GameText(players[i].name), std::to_wstring(players[i].score),
                                std::to_wstring(players[i].ping)};
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = cells[0].data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 3; ++column) {
            item.iSubItem = column;
            item.pszText = cells[column].data();
            SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        }
        if (selected && players[i].rawName == selected->first && PlaceAmongNamesakes(players, i) == selected->second) {
            LVITEMW state{};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    state.shownPlayers = players;
}

// Turns a control on or off when that changes; one going off hands the
// keyboard focus on first, so that it is never lost.
void Enable(ServerWindowState& state, const char* name, bool on) {
    const int index = ServerWindowTable().IndexOf(name);
    if (index < 0 || state.enabled[static_cast<std::size_t>(index)] == on) return;
    state.enabled[static_cast<std::size_t>(index)] = on;
    HWND control = state.controls.Get(static_cast<std::size_t>(index));
    if (!on && GetFocus() == control) {
        HWND next = state.window;
        for (const char* name : {"Restart", "PlayerList", "Replies"})
            if (HWND other = state.controls.Get(name); other != control && IsWindowEnabled(other)) {
                next = other;
                break;
            }
        SetFocus(next);
    }
    EnableWindow(control, on);
}

// Every value shows what the watcher knows now; only what changed is written.
void Refresh(ServerWindowState& state) {
    const ServerWatch& watch = state.watch;
    const std::optional<ServerStatus>& status = watch.status();
    SetText(state.controls.Get("State"), Widen(WatchStateText(watch.state())));
    SetText(state.controls.Get("Level"), status ? GameText(status->mapname) : L"");
    SetText(state.controls.Get("Game"), status ? Widen(ServerGameText(*status)) : L"");
    SetText(state.controls.Get("PlayerCount"),
            status ? std::to_wstring(status->players.size()) + L" of " + std::to_wstring(status->maxPlayers) +
                         L" players"
                   : L"");
    SetText(state.controls.Get("UpTime"), watch.upSince() ? Duration(Now() - *watch.upSince()) : L"");
    SetText(state.controls.Get("Restarts"), std::to_wstring(watch.restarts()));
    SetText(state.controls.Get("Note"), Widen(watch.note()));
    ShowPlayers(state, status ? status->players : std::vector<StatusPlayer>());

    const bool canStop = watch.running() && !watch.stopping();
    const bool console = state.HasConsole() && canStop;
    const bool counting = state.warned.running();
    for (const char* name : {"Command", "Send", "Message", "Say", "Levels", "Go", "NextLevel", "RestartLevel", "Kick"})
        Enable(state, name, console);
    Enable(state, "WarnFirst", state.HasConsole() && !counting);
    Enable(state, "WarnSeconds", state.HasConsole() && !counting);
    Enable(state, "Cancel", counting);
    Enable(state, "Stop", canStop && !counting);
    Enable(state, "Restart", !watch.stopping() && !counting);
    std::wstring countdown;
    if (counting)
        countdown = (state.warned.kind() == WarnedKind::Restart ? L"Restarting in " : L"Stopping in ") +
                    std::to_wstring(state.warned.SecondsLeft(Now())) + L" s";
    SetText(state.controls.Get("Countdown"), countdown);
    if (state.closeWhenStopped && !watch.running() && !watch.stopping()) DestroyWindow(state.window);
}

// Sends `command` through the remote console and logs `logged` (never the password).
void Ask(ServerWindowState& state, ConsoleCommand command, const std::string& logged) {
    if (!state.console.Ask(command, Now())) {
        AddNote(state, "Too many commands wait for the server's answer; this one was not sent.");
        return;
    }
    state.Log(WithoutPassword(logged, state.server.consolePassword));
}

// A warned restart or stop: the players are told, and the window counts down.
// Without a console password, or unchecked, it acts at once.
// A restart nobody asked for just now (the daily one) is not held up by a
// question: with unusable seconds it goes ahead unwarned, and says so in the log.
void RestartOrStop(ServerWindowState& state, WarnedKind kind, const char* why, bool unattended = false) {
    const bool warn = state.HasConsole() && state.watch.running() && !state.watch.stopping() &&
                      SendMessageW(state.controls.Get("WarnFirst"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (warn) {
        const int seconds = std::atoi(FieldText(state.controls.Get("WarnSeconds")).c_str());
        if (seconds >= 1 && seconds <= kLongestWarning) {
            const std::string warning = WarningText(kind, seconds);
            Ask(state, {"say " + warning, ConsolePurpose::Said}, std::string(why) + ": warning the players: " + warning);
            state.warned.Start(kind, seconds, Now());
            return;
        }
        if (!unattended) {
            ShowVexlarMessage(state.window, "Warn players first: give the seconds to wait, from 1 to " +
                                                std::to_string(kLongestWarning) + ".");
            return;
        }
        state.Log(std::string(why) + ": the seconds to warn the players are not usable; restarting unwarned");
    }
    if (kind == WarnedKind::Restart) state.watch.Restart(Now());
    else state.watch.Stop(Now());
}

void CarryOutWarned(ServerWindowState& state, WarnedKind kind) {
    state.Log(kind == WarnedKind::Restart ? "the warning's time is up; restarting the server"
                                          : "the warning's time is up; stopping the server");
    if (kind == WarnedKind::Restart) state.watch.Restart(Now());
    else state.watch.Stop(Now());
}

void OnSend(ServerWindowState& state) {
    HWND field = state.controls.Get("Command");
    const std::string command = FieldText(field);
    if (const std::optional<std::string> refusal = CommandRefusal(command, state.server.consolePassword)) {
        ShowVexlarMessage(state.window, *refusal);
        return;
    }
    Ask(state, {command, ConsolePurpose::Shown}, "Send: " + command);
    SetWindowTextW(field, L"");
}

void OnSay(ServerWindowState& state) {
    HWND field = state.controls.Get("Message");
    const std::string text = FieldText(field);
    if (const std::optional<std::string> refusal = SayRefusal(text)) {
        ShowVexlarMessage(state.window, *refusal);
        return;
    }
    Ask(state, {"say " + text, ConsolePurpose::Said}, "Say: " + text);
    SetWindowTextW(field, L"");
}

void OnKick(ServerWindowState& state) {
    const int row = SelectedRow(state.controls.Get("PlayerList"));
    if (row < 0 || static_cast<std::size_t>(row) >= state.shownPlayers.size()) {
        ShowVexlarMessage(state.window, "Select the player to kick in the list first.");
        return;
    }
    // What the list shows now is what the host answers about.
    PendingKick kick;
    for (const StatusPlayer& player : state.shownPlayers) kick.shownNames.push_back(player.rawName);
    kick.selected = static_cast<std::size_t>(row);
    kick.name = state.shownPlayers[row].name;
    const std::wstring question = L"Kick \u201C" + GameText(kick.name) + L"\u201D from the server?";
    if (MessageBoxW(state.window, question.c_str(), L"Vexlar", MB_YESNO) != IDYES) return;
    if (state.kick) {
        AddNote(state, "A kick is under way already; try again when it is done.");
        return;
    }
    state.kick = std::move(kick);
    // The slot comes from the game's own list of players, asked now.
    Ask(state, {"status", ConsolePurpose::PlayerSlots}, "Kick: asking the server for the slot of " + state.kick->name);
}

void OnChangeLevel(ServerWindowState& state) {
    HWND levels = state.controls.Get("Levels");
    const LRESULT chosen = SendMessageW(levels, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= state.server.levels.size()) {
        ShowVexlarMessage(state.window, "Choose a level first.");
        return;
    }
    const std::string& map = state.server.levels[static_cast<std::size_t>(chosen)];
    if (!IsMapName(map)) {
        ShowVexlarMessage(state.window, "\"" + map + "\" is not a map's file name; the level was not changed.");
        return;
    }
    Ask(state, {"map " + map, ConsolePurpose::Said}, "Change Level: map " + map);
}

// The answer of the "status" a kick asked for: the slot to kick, or why nobody.
void FinishKick(ServerWindowState& state, const ConsoleAnswer& answer) {
    const PendingKick kick = std::move(*state.kick);
    state.kick.reset();
    std::string why;
    if (!answer.answered) why = "The server did not answer; nobody was kicked.";
    else if (RefusedForPassword(answer.text))
        why = "The server refused the console password (" + answer.text.substr(0, answer.text.find('\n')) +
              "); nobody was kicked.";
    KickTarget target;
    if (why.empty()) {
        target = FindKickTarget(answer.text, kick.shownNames, kick.selected, kick.name);
        why = target.why;
    }
    if (!target.slot) {
        AddNote(state, why);
        state.Log("Kick: " + why);
        return;
    }
    Ask(state, {KickCommand(*target.slot), ConsolePurpose::Said},
        "Kick: " + kick.name + " (slot " + std::to_string(*target.slot) + ")");
}

// One part of an answer, shown at once.
void ShowPart(ServerWindowState& state, std::string_view part) {
    const ConsoleCommand* command = state.console.current();
    if (!command || command->purpose == ConsolePurpose::PlayerSlots) return;
    const std::string& password = state.server.consolePassword;
    if (!state.replyStarted) {
        AddReply(state, ClockTime() + "  " + ShownReplyText(command->command, password, 200, false) + "\r\n");
        state.replyStarted = true;
    }
    AddReply(state, ShownReplyText(part, password, kMaxConsoleReplySize, true));
}

void Finished(ServerWindowState& state, const ConsoleAnswer& answer) {
    state.replyStarted = false;
    if (answer.command.purpose == ConsolePurpose::PlayerSlots) {
        if (state.kick) FinishKick(state, answer);
        return;
    }
    const std::string shown = ShownReplyText(answer.command.command, state.server.consolePassword, 200, false);
    if (!answer.answered) {
        AddNote(state, shown + ": no answer from the server within a few seconds.");
        state.Log("no answer to a console command within a few seconds");
    } else if (answer.cut) {
        AddNote(state, "(the rest of a longer answer was left out)");
    }
}

// Everything that has come and is due, in one place: datagrams read (the
// server's replies and its console's answers), the watcher, the console, the
// countdown and the daily restart moved on, and the window brought up to date.
void Pump(ServerWindowState& state) {
    if (state.socket)
        while (std::optional<std::string> datagram = state.socket->Receive(kMaxStatusReplySize)) {
            const WatchTime now = Now();
            if (const std::optional<std::string_view> part = state.console.Reply(*datagram, now))
                ShowPart(state, *part);
            else
                state.watch.Reply(*datagram, now);
        }
    const WatchTime now = Now();
    state.watch.Tick(now);
    while (std::optional<ConsoleAnswer> answer = state.console.Tick(now)) Finished(state, *answer);
    if (const std::optional<WarnedKind> due = state.warned.Due(now)) CarryOutWarned(state, *due);
    if (state.daily && state.daily->Due(state.localMinutes()) && state.watch.running()) {
        state.Log("the daily restart");
        if (!state.warned.running()) RestartOrStop(state, WarnedKind::Restart, "Daily restart", true);
    }
    Refresh(state);
}

void ApplyDpi(HWND window, ServerWindowState& state, UINT dpi, const RECT* suggested) {
    state.controls.SetDpi(dpi);
    FitWindowToClient(window, TwipsToPixels(kServerWindowClientWidth, dpi),
                      TwipsToPixels(kServerWindowClientHeight, dpi), dpi, suggested);
}

void OnCommand(HWND window, ServerWindowState& state, HWND source, int id) {
    using Command = ServerWindowCommand;
    const ControlSpec* entry = state.controls.EntryOf(source);
    const Command command = entry ? entry->command.As<Command>() : Command::None;
    switch (command) {
        case Command::RestartServer: RestartOrStop(state, WarnedKind::Restart, "Restart"); break;
        case Command::StopServer: RestartOrStop(state, WarnedKind::Stop, "Stop"); break;
        case Command::SendCommand: OnSend(state); break;
        case Command::SayMessage: OnSay(state); break;
        case Command::KickPlayer: OnKick(state); break;
        case Command::ChangeLevel: OnChangeLevel(state); break;
        case Command::NextLevel: Ask(state, {"vstr nextmap", ConsolePurpose::Said}, "Next Level: vstr nextmap"); break;
        case Command::RestartLevel: Ask(state, {"map_restart", ConsolePurpose::Said}, "Restart Level: map_restart"); break;
        case Command::CancelWarning:
            state.warned.Cancel();
            state.Log("the warned restart or stop was cancelled");
            break;
        case Command::None:
            if (!source && id == IDOK) {
                // Enter sends what its field holds, or presses the focused button.
                HWND focus = GetFocus();
                if (focus == state.controls.Get("Command")) OnSend(state);
                else if (focus == state.controls.Get("Message")) OnSay(state);
                else PressFocusedButton(window);
            }
            break;
    }
    Pump(state);
}

// Closing asks whether the server goes with the window; Cancel keeps both.
void OnClose(HWND window, ServerWindowState& state) {
    if (!state.watch.running() && !state.watch.stopping()) {
        DestroyWindow(window);
        return;
    }
    const std::wstring question = Widen(kCloseServerWindowQuestion);
    switch (MessageBoxW(window, question.c_str(), L"Vexlar", MB_YESNOCANCEL)) {
        case IDYES:
            state.closeWhenStopped = true;
            state.warned.Cancel();
            state.watch.Stop(Now());
            Refresh(state);  // closes at once when the stop is done
            break;
        case IDNO:
            state.Log("the window closed; the server runs on, unwatched");
            DestroyWindow(window);
            break;
        default: break;
    }
}

// The window's first step once it is up: the game started, when the window
// starts it (when it cannot start, the window closes and is gone after this);
// the socket to the server's port (the socket library is loaded now, after
// the window is up: it costs the first display some milliseconds under Wine)
// and the watcher's first status query.
void BeginWatching(ServerWindowState& state) {
    SystemError error;
    if (!state.process) {
        state.process = ServerProcess::Start(state.server.gameFolder, state.server.commandLine, error);
        if (!state.process) {
            if (state.server.startFailed) state.server.startFailed(ServerStartFailure(state.server.gameFolder, error));
            DestroyWindow(state.window);
            return;
        }
        NotifyWhenSignalled(state.process->handle(), state.window, kProcessEndedMessage, 1);
        state.watch.ServerStarted();
    }
    const unsigned long port = std::strtoul(state.server.port.c_str(), nullptr, 10);
    state.socket = LoopbackUdp::Open(static_cast<unsigned short>(port), error);
    if (!state.socket || !state.socket->NotifyOnArrival(state.window, kDatagramsMessage))
        state.Log("Vexlar could not open its status socket (" + error.description +
                  "); the server cannot be asked and counts as silent");
    // The watcher asked when it began, before there was a socket: the question goes now.
    state.Send(StatusQueryPacket());
    SetTimer(state.window, kTickTimer, static_cast<UINT>(state.tick), nullptr);
    Refresh(state);
}

LRESULT ServerWindowProc(HWND window, ServerWindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(window, state, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
            return 0;
        case WM_TIMER:
            // Datagrams are read here too: a notice of their arrival may be lost.
            if (wParam == kTickTimer) Pump(state);
            if (wParam == kBeginTimer) {
                KillTimer(window, kBeginTimer);
                BeginWatching(state);
            }
            return 0;
        case kDatagramsMessage: Pump(state); return 0;
        case kProcessEndedMessage:
            if (state.process) {
                state.watch.ProcessEnded(static_cast<int>(wParam), Now(), state.process->ExitCode());
                Refresh(state);
            }
            return 0;
        case WM_CLOSE: OnClose(window, state); return 0;
        case WM_DPICHANGED: ApplyDpi(window, state, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (const LRESULT brush =
                    state.controls.Colour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return brush;
            break;
        case WM_DESTROY:
            KillTimer(window, kTickTimer);
            KillTimer(window, kBeginTimer);
            if (state.process) StopNotifying(state.process->handle());
            // The drop-down list of levels is a top-level window of the combo box's own (under Wine of
            // this program's classes): it goes first, so that this window is seen to be the last.
            DestroyWindow(state.controls.Get("Levels"));
            EndProgramIfLastWindow(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The console's side as it opens: the levels to choose from, and the note that says why it is off.
void FillConsole(ServerWindowState& state) {
    HWND levels = state.controls.Get("Levels");
    for (const std::string& map : state.server.levels)
        SendMessageW(levels, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GameText(map).c_str()));
    if (!state.server.levels.empty()) SendMessageW(levels, CB_SETCURSEL, 0, 0);
    std::string note = state.HasConsole() ? "" : kNoPasswordNote;
    if (state.server.dailyRestart) {
        char daily[48];
        wsprintfA(daily, "Restarted every day at %02d:%02d", *state.server.dailyRestart / 60,
                  *state.server.dailyRestart % 60);
        note = note.empty() ? std::string(daily) : note + ". " + daily;
    }
    SetText(state.controls.Get("ConsoleNote"), Widen(note));
}

}  // namespace

std::wstring ServerWindowCaption(const std::string& title) {
    // Cleaned as the game cleans it: in the game's code page, byte by byte.
    return L"Vexlar: " + Widen(AnsiToUtf8(WithoutColourCodes(Utf8ToAnsi(title))));
}

int ServerWindowControlId(std::string_view name) {
    const int index = ServerWindowTable().IndexOf(name);
    return index < 0 ? 0 : kFirstControlId + index;
}

HWND OpenServerWindow(HINSTANCE instance, const WatchedServer& server, std::optional<ServerProcess> process,
                      const WatchTimes& times, LocalMinutesClock localMinutes) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    if (!RegisterStateWindowClass<ServerWindowState, ServerWindowProc>(instance, kServerWindowClass)) return nullptr;
    const std::wstring caption = ServerWindowCaption(server.title);
    // Made at its size for the system's DPI; only a window on a screen of another DPI is sized again.
    const UINT systemDpi = SystemDpi();
    const SIZE size = WindowSizeForClient(TwipsToPixels(kServerWindowClientWidth, systemDpi),
                                          TwipsToPixels(kServerWindowClientHeight, systemDpi), kStyle, kExStyle,
                                          systemDpi);
    HWND window = CreateStateWindow<ServerWindowState>(
        {.instance = instance, .className = kServerWindowClass, .caption = caption.c_str(), .style = kStyle,
         .exStyle = kExStyle, .width = size.cx, .height = size.cy},
        [&](HWND made) {
            return new ServerWindowState(made, instance, server, std::move(process), times, std::move(localMinutes));
        });
    if (!window) return nullptr;
    ServerWindowState* state = WindowState<ServerWindowState>(window);
    for (std::size_t i = 0; i < ServerWindowTable().size(); ++i) state->controls.Create(i);
    // The controls are made at the window's DPI; only the window's own size may still need to follow it.
    const UINT dpi = state->controls.dpi();
    FitWindowToClient(window, TwipsToPixels(kServerWindowClientWidth, dpi), TwipsToPixels(kServerWindowClientHeight, dpi),
                      dpi, nullptr);
    SetText(state->controls.Get("Address"), Widen(state->address));
    FillConsole(*state);

    // The process's end is seen at once, by the message loop, on this thread.
    if (state->process) NotifyWhenSignalled(state->process->handle(), window, kProcessEndedMessage, 1);
    // Watching begins now (its clocks start), its first query once the window is up.
    state->watch.Began(Now(), state->process.has_value());
    Refresh(*state);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(state->controls.Get("Stop"));
    SetTimer(window, kBeginTimer, USER_TIMER_MINIMUM, nullptr);
    return window;
}
