#include "ui/server_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "gui/control_set.h"
#include "gui/dpi.h"
#include "gui/window_class_win32.h"
#include "ui/server_game_text.h"
#include "platform/ansi_text.h"
#include "platform/close_all_windows.h"
#include "platform/loopback_udp_win32.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/program_messages.h"
#include "platform/program_log.h"
#include "platform/wide_text.h"
#include "ui/server_window_layout.h"
#include "watch/server_status.h"

namespace {

constexpr int kFirstControlId = 3000;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr UINT_PTR kTickTimer = 1;

WatchTime Now() { return WatchTime(static_cast<long long>(GetTickCount64())); }

struct ServerWindowState {
    ServerWindowState(HWND window, HINSTANCE instance, const WatchedServer& server, ServerProcess process,
                      const WatchTimes& times)
        : window(window),
          server(server),
          process(std::move(process)),
          controls(window, instance, ServerWindowTable(), kFirstControlId, WindowDpi(window)),
          watch(Platform(), times, "127.0.0.1:" + server.port, server.consolePassword),
          tick(std::clamp<long long>(std::min({times.queryPeriod, times.silenceLimit, times.stopGrace}).count() / 4,
                                     20, 1000)) {}

    WatchPlatform Platform();

    HWND window;
    WatchedServer server;
    std::optional<ServerProcess> process;
    std::optional<LoopbackUdp> socket;
    ControlSet controls;
    ServerWatch watch;
    long long tick;  // ms between ticks of the watcher
    bool closeWhenStopped = false;
    std::vector<StatusPlayer> shownPlayers;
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
    platform.send = [this](const std::string& packet) {
        if (socket) socket->Send(packet);
    };
    platform.log = [](const std::string& line) { AppendToProgramLog(line); };
    return platform;
}

// Text of the game (its code page) for the screen.
std::wstring GameText(const std::string& bytes) { return Widen(AnsiToUtf8(bytes)); }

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

bool SamePlayers(const std::vector<StatusPlayer>& a, const std::vector<StatusPlayer>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StatusPlayer& x, const StatusPlayer& y) {
        return x.name == y.name && x.score == y.score && x.ping == y.ping;
    });
}

void ShowPlayers(ServerWindowState& state, const std::vector<StatusPlayer>& players) {
    if (SamePlayers(players, state.shownPlayers)) return;
    HWND list = state.controls.Get("PlayerList");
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
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    state.shownPlayers = players;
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
    HWND stop = state.controls.Get("Stop");
    HWND restart = state.controls.Get("Restart");
    const bool canStop = watch.running() && !watch.stopping();
    // A button that goes off hands the keyboard focus on, so that it is never lost.
    if (!canStop && GetFocus() == stop) SetFocus(restart);
    EnableWindow(stop, canStop);
    EnableWindow(restart, !watch.stopping());
    if (state.closeWhenStopped && !watch.running() && !watch.stopping()) DestroyWindow(state.window);
}

void ApplyDpi(HWND window, ServerWindowState& state, UINT dpi, const RECT* suggested) {
    state.controls.SetDpi(dpi);
    FitWindowToClient(window, TwipsToPixels(kServerWindowClientWidth, dpi),
                      TwipsToPixels(kServerWindowClientHeight, dpi), dpi, suggested);
}

void OnCommand(HWND window, ServerWindowState& state, HWND source, int id) {
    const ControlSpec* entry = state.controls.EntryOf(source);
    if (entry && entry->command == ServerWindowCommand::RestartServer) state.watch.Restart(Now());
    else if (entry && entry->command == ServerWindowCommand::StopServer) state.watch.Stop(Now());
    else if (!source && id == IDOK) PressFocusedButton(window);  // Enter presses the focused button
    Refresh(state);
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
            state.watch.Stop(Now());
            Refresh(state);  // closes at once when the stop is done
            break;
        case IDNO:
            AppendToProgramLog("127.0.0.1:" + state.server.port + ": the window closed; the server runs on, unwatched");
            DestroyWindow(window);
            break;
        default: break;
    }
}

void OnDatagrams(ServerWindowState& state) {
    if (!state.socket) return;
    while (std::optional<std::string> datagram = state.socket->Receive(kMaxStatusReplySize))
        state.watch.Reply(*datagram, Now());
    Refresh(state);
}

LRESULT ServerWindowProc(HWND window, ServerWindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(window, state, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kTickTimer) {
                // Datagrams are read here too: a notice of their arrival may be lost.
                if (state.socket)
                    while (std::optional<std::string> datagram = state.socket->Receive(kMaxStatusReplySize))
                        state.watch.Reply(*datagram, Now());
                state.watch.Tick(Now());
                Refresh(state);
            }
            return 0;
        case kDatagramsMessage: OnDatagrams(state); return 0;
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
            if (state.process) StopNotifying(state.process->handle());
            EndProgramIfLastWindow(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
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

HWND OpenServerWindow(HINSTANCE instance, const WatchedServer& server, ServerProcess process,
                      const WatchTimes& times) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    if (!RegisterStateWindowClass<ServerWindowState, ServerWindowProc>(instance, kServerWindowClass)) return nullptr;
    const std::wstring caption = ServerWindowCaption(server.title);
    HWND window = CreateStateWindow<ServerWindowState>(
        {.instance = instance, .className = kServerWindowClass, .caption = caption.c_str(), .style = kStyle,
         .exStyle = kExStyle},
        [&](HWND made) { return new ServerWindowState(made, instance, server, std::move(process), times); });
    if (!window) return nullptr;
    ServerWindowState* state = WindowState<ServerWindowState>(window);
    for (std::size_t i = 0; i < ServerWindowTable().size(); ++i) state->controls.Create(i);
    ApplyDpi(window, *state, state->controls.dpi(), nullptr);
    SetText(state->controls.Get("Address"), Widen("127.0.0.1:" + server.port));

    SystemError error;
    const unsigned long port = std::strtoul(server.port.c_str(), nullptr, 10);
    state->socket = LoopbackUdp::Open(static_cast<unsigned short>(port), error);
    if (!state->socket || !state->socket->NotifyOnArrival(window, kDatagramsMessage))
        AppendToProgramLog("127.0.0.1:" + server.port + ": Vexlar could not open its status socket (" +
                           error.description + "); the server cannot be asked and counts as silent");
    // The process's end is seen at once, by the message loop, on this thread.
    NotifyWhenSignalled(state->process->handle(), window, kProcessEndedMessage, 1);
    state->watch.Began(Now());
    SetTimer(window, kTickTimer, static_cast<UINT>(state->tick), nullptr);
    Refresh(*state);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(state->controls.Get("Stop"));
    return window;
}
