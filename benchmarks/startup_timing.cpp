// How quickly and how lightly vexlar.exe puts its main window on screen,
// beside the bare one-window program (bare_window.exe) as the yardstick, and
// for information beside the same bare window with vexlar.exe's manifest and
// Common Controls 6 loaded, which shows what the system's themed controls
// cost any program before its first control.
//
// vexlar.exe runs from a fresh folder whose path.ini already names a game
// folder (so the main window comes first) and that has no cfiles.wav (so no
// cue is waited for); each bare window runs from a folder of its own. The
// programs are started in turn, N times each after one untimed start of each.
// A run is timed from process start until the process is idle
// (WaitForInputIdle) and its window is visible; then its working set and
// private bytes are read and the window is closed by its close message.
// Prints min/median/max of each figure and the ratios of the medians.
//
// In the same turns, "vexlar.exe --engage FILE" is timed from process start
// until the server it starts (the tests' stand-in game, which writes a report
// as it starts) is running, beside the plain start to the main window: it
// shows no window, so it must not be slower.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "script/server_script_file.h"
#include "platform/ansi_text.h"
#include "support/e2e_driver.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTargetRatio = 1.5;

struct Subject {
    const char* name;
    fs::path exe;
    const wchar_t* windowClass;
    std::vector<double> milliseconds;
    std::vector<double> workingSetMiB;
    std::vector<double> privateMiB;
};

// The visible top-level window of `process` with this class, or nullptr.
HWND VisibleWindow(DWORD process, const wchar_t* windowClass) {
    for (HWND window : TopWindows(process, true))
        if (ClassOf(window) == windowClass) return window;
    return nullptr;
}

// One start of `subject` from `folder`; false (after saying why) when it fails.
bool Run(Subject& subject, const fs::path& folder, bool record) {
    ProgramUnderTest program(subject.exe, folder);
    const auto start = std::chrono::steady_clock::now();
    program.Start();
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, program.id());
    if (!process) {
        std::fprintf(stderr, "%s: the process could not be opened (error %lu)\n", subject.name, GetLastError());
        return false;
    }
    const DWORD idle = WaitForInputIdle(process, static_cast<DWORD>(kWindowTimeout.count()));
    HWND window = nullptr;
    const auto deadline = start + kWindowTimeout;
    while (!(window = VisibleWindow(program.id(), subject.windowClass)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto shown = std::chrono::steady_clock::now();
    if (idle != 0 || !window) {
        std::fprintf(stderr, "%s: %s\n", subject.name,
                     idle != 0 ? "the process did not become idle" : "its window did not appear");
        CloseHandle(process);
        return false;
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    const bool measured =
        GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)) != 0;
    CloseHandle(process);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (!measured) {
        std::fprintf(stderr, "%s: its memory could not be read (error %lu)\n", subject.name, GetLastError());
        return false;
    }
    if (!program.HasExited()) {
        std::fprintf(stderr, "%s: did not end after its window was closed\n", subject.name);
        return false;
    }
    if (record) {
        subject.milliseconds.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
        subject.workingSetMiB.push_back(static_cast<double>(memory.WorkingSetSize) / (1024.0 * 1024.0));
        // Private bytes; some systems report them only as the page-file usage (the same figure).
        const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
        subject.privateMiB.push_back(static_cast<double>(privateBytes) / (1024.0 * 1024.0));
    }
    return true;
}

// A kept server started with --engage: the time until the stand-in game runs.
struct EngageRun {
    fs::path programFolder;
    fs::path script;
    fs::path report;
    std::vector<double> milliseconds;
};

bool RunEngage(EngageRun& run, const fs::path& exe, bool record) {
    ProgramUnderTest program(exe, run.programFolder);
    const auto start = std::chrono::steady_clock::now();
    program.Start(L"--engage \"" + run.script.wstring() + L"\"");
    const auto deadline = start + kWindowTimeout;
    while (!fs::exists(run.report) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto started = std::chrono::steady_clock::now();
    if (!fs::exists(run.report) || !program.HasExited() || program.ExitCode() != 0) {
        std::fprintf(stderr, "vexlar.exe --engage: the server was not started\n");
        return false;
    }
    if (!RemoveWhenFree(run.report)) return false;
    if (record) run.milliseconds.push_back(std::chrono::duration<double, std::milli>(started - start).count());
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const char* what, const char* unit, const Subject& subject, const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-26s %-12s min %7.1f  median %7.1f  max %7.1f %s\n", what, subject.name, *low, Median(values),
                *high, unit);
}

void PrintRatio(const char* what, const std::vector<double>& program, const std::vector<double>& bare) {
    const double ratio = Median(program) / Median(bare);
    std::printf("  %-26s vexlar/bare  %.2fx  (target <= %.1fx: %s)\n", what, ratio, kTargetRatio,
                ratio <= kTargetRatio ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    TempFolder programFolder;
    TempFolder bareFolder;
    TempFolder themedFolder;
    TempFolder game;
    fs::create_directory(game.path() / "BaseEF");
    WriteAll(programFolder.path() / "path.ini", game.text() + "\\\r\n");

    Subject program{"vexlar.exe", fs::path(VEXLAR_PROGRAM_EXE), kMainWindowClass, {}, {}, {}};
    Subject bare{"bare window", fs::path(VEXLAR_BARE_WINDOW_EXE), L"VexlarBareWindow", {}, {}, {}};
    Subject themed{"bare + CC6", fs::path(VEXLAR_BARE_WINDOW_COMMON_CONTROLS_EXE), L"VexlarBareWindow", {}, {}, {}};

    // A kept server to start: a game folder with the stand-in game, and a saved script.
    TempFolder engageFolder;
    TempFolder kept;
    fs::create_directory(kept.path() / "game");
    fs::create_directory(kept.path() / "game" / "BaseEF");
    fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), kept.path() / "game" / "stvoyHM.exe");
    WriteAll(engageFolder.path() / "path.ini", kept.text() + "\\game\\\r\n");
    ServerSetup setup;
    setup.rotation = {"Assimilation", "Siege", "CTF_Honor"};
    WriteAll(kept.path() / "server.cfg", Utf8ToAnsi(ServerScriptText(setup, StockMapList())));
    EngageRun engage{engageFolder.path(), kept.path() / "server.cfg", kept.path() / "report.txt", {}};
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", engage.report.c_str());

    for (int i = 0; i <= runs; ++i) {
        const bool record = i > 0;  // the first start of each only warms the caches
        if (!Run(program, programFolder.path(), record) || !Run(bare, bareFolder.path(), record) ||
            !Run(themed, themedFolder.path(), record) || !RunEngage(engage, program.exe, record))
            return 1;
    }

    std::printf("vexlar.exe: %ju bytes; bare window: %ju bytes\n",
                static_cast<std::uintmax_t>(fs::file_size(program.exe)),
                static_cast<std::uintmax_t>(fs::file_size(bare.exe)));
    std::printf("%d runs each, in turn, after one untimed start of each:\n", runs);
    const Subject* all[] = {&program, &bare, &themed};
    for (const Subject* s : all) PrintRow("start to window shown, idle", "ms", *s, s->milliseconds);
    for (const Subject* s : all) PrintRow("working set, idle", "MiB", *s, s->workingSetMiB);
    const bool privateKnown = Median(program.privateMiB) > 0 && Median(bare.privateMiB) > 0;
    if (privateKnown)
        for (const Subject* s : all) PrintRow("private bytes, idle", "MiB", *s, s->privateMiB);
    else
        std::printf("  private bytes: not reported by this system\n");
    {
        const auto [low, high] = std::minmax_element(engage.milliseconds.begin(), engage.milliseconds.end());
        std::printf("  %-26s %-12s min %7.1f  median %7.1f  max %7.1f ms\n", "start to server started", "--engage",
                    *low, Median(engage.milliseconds), *high);
    }
    PrintRatio("start-up", program.milliseconds, bare.milliseconds);
    {
        const double ratio = Median(engage.milliseconds) / Median(program.milliseconds);
        std::printf("  %-26s --engage/window  %.2fx  (target: not slower than the start to the main window, <= 1.0x: "
                    "%s)\n",
                    "start to server started", ratio, ratio <= 1.0 ? "met" : "MISSED");
    }
    PrintRatio("working set", program.workingSetMiB, bare.workingSetMiB);
    std::printf("  %-26s vexlar/(bare + CC6)  %.2fx  (for information: beside a bare window that loads Common "
                "Controls 6 as vexlar.exe does)\n",
                "start-up", Median(program.milliseconds) / Median(themed.milliseconds));
    if (privateKnown)
        std::printf("  %-26s vexlar/bare  %.2fx  (for information; the target is on the working set)\n",
                    "private bytes", Median(program.privateMiB) / Median(bare.privateMiB));
    return 0;
}
