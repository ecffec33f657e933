// Shows the main window and brings each of its seven tabs to the front in
// turn, for scripts/screenshots; then, as an eighth picture, the Maps tab of a
// game folder whose BaseEF holds a made-up map pack with levelshots, and as a
// ninth the Bots tab of a game folder with the demo's bots and a line-up, and
// as a tenth the server window watching the tests' stand-in game. For
// picture N it writes "<folder>/tabN.ready" holding the window's screen
// rectangle "left top width height", then waits until the script has taken
// its picture and deleted the file.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamedata/bgra_image.h"
#include "platform/message_loop.h"
#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "ui/main_window.h"
#include "ui/server_window.h"
#include "support/game_folder_maker.h"
#include "support/temp_folder.h"
#include "support/tga_writer.h"
#include "support/ui_driver.h"

namespace {

void PumpFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        PumpPendingMessages();
        Sleep(10);
    }
}

// Hands the window's rectangle to the script as picture `number` and waits until it is taken.
void TakePicture(const std::filesystem::path& folder, HWND window, int number) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(std::chrono::milliseconds(800));
    RECT r;
    GetWindowRect(window, &r);
    const auto ready = folder / ("tab" + std::to_string(number) + ".ready");
    {
        std::ofstream out(folder / "next.tmp");
        out << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' ' << (r.bottom - r.top) << '\n';
    }
    std::filesystem::rename(folder / "next.tmp", ready);
    for (int waited = 0; std::filesystem::exists(ready) && waited < 6000; ++waited) PumpFor(std::chrono::milliseconds(10));
}

void SelectTab(HWND window, int tab) {
    HWND tabs = MainWindowControl(window, "TAB_General");
    SendMessageW(tabs, TCM_SETCURSEL, tab, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(window, WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
}

void Click(HWND window, const char* name) { Click(MainWindowControl(window, name)); }

void Select(HWND window, const char* list, int entry) { SelectListEntry(MainWindowControl(window, list), entry); }

// The main window, shown at the same place for every picture; nullptr when it could not be made.
HWND ShowPlacedMainWindow(HINSTANCE instance) {
    HWND window = LoadMainWindow(instance);
    if (!window) return nullptr;
    SetWindowPos(window, nullptr, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowMainWindow(window);
    return window;
}

// Records the made-up game folder in path.ini beside the driver, as the
// program records a folder, so that the main window reads it; the record's file.
std::filesystem::path RecordGameFolder(const BaseEfMaker& game) {
    const std::filesystem::path record = std::filesystem::path(Widen(ProgramFolder())) / "path.ini";
    std::ofstream(record, std::ios::binary) << game.root.text() << "\\\r\n";
    return record;
}

// A made-up levelshot: a sky fading into a floor, with a block of `colour` in the middle.
std::string Levelshot(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    BgraImage image;
    image.width = 320;
    image.height = 240;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool block = x > 100 && x < 220 && y > 70 && y < 190;
            const auto shade = static_cast<std::uint8_t>(40 + y * 150 / image.height);
            if (block) image.pixels.insert(image.pixels.end(), {blue, green, red, 255});
            else if (y < 120) image.pixels.insert(image.pixels.end(), {shade, static_cast<std::uint8_t>(shade / 2), 20, 255});
            else image.pixels.insert(image.pixels.end(), {60, 60, static_cast<std::uint8_t>(shade), 255});
        }
    return MakeTga(image, {24, true, false, ""});
}

// The Maps tab with found maps: a made-up pak in a temporary game folder, recorded in path.ini.
void ShowFoundMaps(HINSTANCE instance, const std::filesystem::path& folder) {
    BaseEfMaker game;
    game.Archive("zz_vexlar_demo.pk3",
                 {{"maps/borg_outpost.bsp", "demo"},
                  {"maps/ctf_nebula.bsp", "demo"},
                  {"maps/cargo_bay.bsp", "demo"},
                  {"scripts/demo.arena",
                   "{ map borg_outpost longname \"Borg Outpost\" type ffa }\n"
                   "{ map ctf_nebula longname \"Nebula Flags\" type ctf }\n{ map cargo_bay type \"ffa team\" }\n"},
                  {"levelshots/borg_outpost.tga", Levelshot(40, 200, 40)},
                  {"levelshots/ctf_nebula.tga", Levelshot(200, 60, 160)}});
    const std::filesystem::path record = RecordGameFolder(game);
    HWND window = ShowPlacedMainWindow(instance);
    if (window) {
        SelectTab(window, 4);
        HWND list = MainWindowControl(window, "LoadedMaps");
        const LRESULT found = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(L"Borg Outpost"));
        Select(window, "LoadedMaps", static_cast<int>(found));
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
        SetFocus(list);
        TakePicture(folder, window, 7);
        DestroyWindow(window);
    }
    std::filesystem::remove(record);
}

// The Bots tab with a line-up: the demo's bots in a temporary game folder, recorded in path.ini.
void ShowBotLineup(HINSTANCE instance, const std::filesystem::path& folder) {
    BaseEfMaker game;
    game.Archive("zz_vexlar_bots.pk3", DemoBotPackFiles());
    const std::filesystem::path record = RecordGameFolder(game);
    HWND window = ShowPlacedMainWindow(instance);
    if (window) {
        Click(window, "GameTeamDM");
        Click(window, "pModSpecialties");  // each bot a class
        SelectTab(window, 5);
        Select(window, "LoadedBots", 2);  // Lt. Vesh
        Click(window, "b_add_bot");
        Click(window, "bot_team_blue");
        Select(window, "LoadedBots", 0);  // Cmdr. Tal
        Click(window, "b_add_bot");
        Click(window, "bot_skill_4");
        Click(window, "bot_team_red");
        SetWindowTextW(MainWindowControl(window, "BotShownName"), L"Bubba");
        SetWindowTextW(MainWindowControl(window, "BotJoinSeconds"), L"30");
        HWND classes = MainWindowControl(window, "BotClass");
        SendMessageW(classes, CB_SETCURSEL, 4, 0);  // Demolitions
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(classes), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(classes));
        SetFocus(MainWindowControl(window, "SelectedBots"));
        TakePicture(folder, window, 8);
        DestroyWindow(window);
    }
    std::filesystem::remove(record);
}

// The server window watching the stand-in game as a server with three
// players and a console password, once it has answered, with a console
// command's reply shown and a warned restart counting down.
void ShowWatchedServer(HINSTANCE instance, const std::filesystem::path& folder) {
    BaseEfMaker game;
    const std::filesystem::path root = game.root.path();
    std::filesystem::copy_file(VEXLAR_STAND_IN_GAME, root / "stvoyHM.exe");
    std::ofstream(root / "BaseEF" / "vexlar.cfg", std::ios::binary)
        << "seta sv_hostname \"^1Night ^7Shift\"\r\nset g_gametype 4\r\nset g_pModDisintegration 1\r\n"
           "seta sv_maxclients \"12\"\r\nseta rconpassword \"demo\"\r\n"
           "Set m1 \"map hm_voy1; set nextmap vstr m2\"\r\nvstr m1\r\n";
    std::ofstream(root / "stand-in-rcon-reply.txt", std::ios::binary)
        << "\"sv_maxclients\" is:\"12^7\" default:\"8^7\"\n";
    std::ofstream(root / "stand-in-players.txt", std::ios::binary)
        << "24 35 ^4Munro\n17 62 Telsia\n9 0 Chell\n";
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", L"1");
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", (root / "report.txt").c_str());
    const WatchedServer server{"^1Night ^7Shift", "27961", "demo", game.root.text() + "\\",
                               "stvoyHM.exe +set dedicated 1 +set net_port 27961 +exec vexlar.cfg",
                               {"hm_voy1", "hm_borg1", "ctf_voy2"}, 4 * 60, {}};
    SystemError error;
    std::optional<ServerProcess> process = ServerProcess::Start(server.gameFolder, server.commandLine, error);
    if (!process) return;
    // The windows closed before left the end of the program queued: it would keep the timer's messages out.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    HWND window = OpenServerWindow(instance, server, std::move(*process));
    if (!window) return;
    SetWindowPos(window, nullptr, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (int waited = 0; waited < 1000 && WindowText(GetDlgItem(window, ServerWindowControlId("State"))) != "Up";
         ++waited)
        PumpFor(std::chrono::milliseconds(10));
    const auto control = [window](const char* name) { return GetDlgItem(window, ServerWindowControlId(name)); };
    SetText(control("Command"), "sv_maxclients");
    Click(control("Send"));
    PumpFor(std::chrono::milliseconds(600));
    SetText(control("Message"), "Next map in five minutes!");
    Click(control("Say"));
    SetText(control("Message"), "");
    Click(control("WarnFirst"));
    Click(control("Restart"));
    PumpFor(std::chrono::milliseconds(2500));  // "Up for" past its first seconds
    SetFocus(control("Command"));
    TakePicture(folder, window, 9);
    Click(control("Cancel"));
    WriteAll(root / "stand-in-end", "");  // the stand-in ends; the window goes before it is started again
    DestroyWindow(window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path folder = argv[1];
    HWND form1 = ShowPlacedMainWindow(GetModuleHandleW(nullptr));
    if (!form1) return 1;
    // The Server Type tab with two modifications that go together: the others greyed.
    Click(form1, "pModDisintegration");
    Click(form1, "pModElimination");
    for (int tab = 0; tab < 7; ++tab) {
        SelectTab(form1, tab);
        SetFocus(MainWindowControl(form1, "Engage"));
        TakePicture(folder, form1, tab);
    }
    DestroyWindow(form1);
    ShowFoundMaps(GetModuleHandleW(nullptr), folder);
    ShowBotLineup(GetModuleHandleW(nullptr), folder);
    ShowWatchedServer(GetModuleHandleW(nullptr), folder);
    return 0;
}
