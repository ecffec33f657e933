// How quickly vexlar.exe puts its main window on screen: a copy of the program
// in a fresh folder whose path.ini already names a game folder (so the main
// window comes first) and without cfiles.wav (so no cue is waited for), started
// again and again; each run is timed from process start to the main window
// being visible, then closed by its close box. Prints the figures.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "support/e2e_driver.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const fs::path programExe(VEXLAR_PROGRAM_EXE);

    TempFolder program;
    TempFolder game;
    fs::create_directory(game.path() / "BaseEF");
    WriteAll(program.path() / "path.ini", game.text() + "\\\r\n");

    std::vector<double> milliseconds;
    for (int i = 0; i < runs; ++i) {
        ProgramUnderTest vexlar(programExe, program.path());
        const auto start = std::chrono::steady_clock::now();
        vexlar.Start();
        HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        const auto shown = std::chrono::steady_clock::now();
        if (!form1) {
            std::fprintf(stderr, "run %d: the main window did not appear\n", i + 1);
            return 1;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
        PostMessageW(form1, WM_CLOSE, 0, 0);
        if (!vexlar.HasExited()) {
            std::fprintf(stderr, "run %d: vexlar.exe did not end after its window was closed\n", i + 1);
            return 1;
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("vexlar.exe: %ju bytes\n", static_cast<std::uintmax_t>(fs::file_size(programExe)));
    std::printf("start to main window, %d runs: min %.0f ms, median %.0f ms, max %.0f ms\n", runs,
                milliseconds.front(), milliseconds[milliseconds.size() / 2], milliseconds.back());
    return 0;
}
