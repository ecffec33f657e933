// How long the main window takes to show each of its pages and each map
// preview for the first time. A first display happens once per process, so
// this program starts itself N times (default 15) with --once and prints the
// median, min and max of each figure.
//
// One run (--once): the window is loaded and shown and left idle for a
// moment, as it is before a user's first click; then every tab is brought
// to the front once (its page made, then the tab selected and the window
// painted until nothing is left to paint), then every map of LoadedMaps is
// selected once on the Maps page, and every bot of LoadedBots on the Bots
// page. The game folder is a made-up one with the demo's three bots and their
// icons, recorded in a path.ini beside this program for the runs (unless one
// is there already). No cfiles.wav lies beside this program, so no cue plays.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/message_loop.h"
#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "support/game_folder_maker.h"
#include "support/ui_driver.h"
#include "ui/main_window.h"
#include "ui/main_window_layout.h"

namespace {

constexpr double kTargetMs = 30.0;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paints every part of the window that is due, then handles what was queued.
void PaintNow(HWND form) {
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPendingMessages();
}

// Handles messages as the program's loop would, for `time`.
void WaitUntilSettled(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        PumpPendingMessages();
        Sleep(10);
    }
}

void SelectTab(HWND form, HWND tabs, int tab) {
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(form, WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
}

std::string ListEntryText(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got =
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return Narrow(text);
}

// A name as one word: spaces become '_'.
std::string OneWord(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// One run in this process. Prints one line per figure: kind, name (spaces as
// '_'), milliseconds, and for pages the part spent making the page.
int RunOnce() {
    const auto loadStart = Clock::now();
    HWND form = LoadMainWindow(GetModuleHandleW(nullptr));
    if (!form) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    ShowMainWindow(form);
    PaintNow(form);
    std::printf("window loaded_and_shown %.3f\n", MillisecondsSince(loadStart));
    // A user's first click on a tab comes well after the window appears; by
    // then the window has long been idle. Measuring sooner would time Wine's
    // own start-up work, still running in the background, instead of the page.
    WaitUntilSettled(std::chrono::milliseconds(700));

    const auto tabs = MainWindowTabs();
    HWND tabRow = MainWindowControl(form, "TAB_General");
    // The first page was shown with the window; the others in order, then the first again.
    for (std::size_t step = 1; step <= tabs.size(); ++step) {
        const int tab = static_cast<int>(step % tabs.size());
        const TabCaption& caption = tabs[static_cast<std::size_t>(tab)];
        const auto start = Clock::now();
        MainWindowControl(form, caption.page);  // asking for the page makes it without showing it
        const double made = MillisecondsSince(start);
        SelectTab(form, tabRow, tab);
        PaintNow(form);
        std::printf("page %s %.3f %.3f\n", OneWord(std::string(caption.caption)).c_str(), MillisecondsSince(start), made);
    }

    int mapsTab = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].page == "Page_Maps") mapsTab = static_cast<int>(i);
    SelectTab(form, tabRow, mapsTab);
    PaintNow(form);
    HWND loadedMaps = MainWindowControl(form, "LoadedMaps");
    const int count = static_cast<int>(SendMessageW(loadedMaps, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        SelectListEntry(loadedMaps, i);
        PaintNow(form);
        std::printf("preview %s %.3f\n", OneWord(ListEntryText(loadedMaps, i)).c_str(), MillisecondsSince(start));
    }

    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].page == "Page_Bots") SelectTab(form, tabRow, static_cast<int>(i));
    PaintNow(form);
    HWND loadedBots = MainWindowControl(form, "LoadedBots");
    const int bots = static_cast<int>(SendMessageW(loadedBots, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < bots; ++i) {
        const auto start = Clock::now();
        SelectListEntry(loadedBots, i);
        PaintNow(form);
        std::printf("bot %s %.3f\n", OneWord(ListEntryText(loadedBots, i)).c_str(), MillisecondsSince(start));
    }
    DestroyWindow(form);
    DrainMessages();
    return count > 0 && bots > 0 ? 0 : 1;
}

struct Figure {
    std::string kind;
    std::string name;
    std::vector<double> total;
    std::vector<double> made;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string ShownName(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return RunOnce();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // A game folder with the demo's bots for every run.
    BaseEfMaker game;
    game.Archive("zz_vexlar_bots.pk3", DemoBotPackFiles());
    const std::wstring record = Widen(ProgramFolder()) + L"\\path.ini";
    const bool ownRecord = GetFileAttributesW(record.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (ownRecord) WriteAll(record, game.root.text() + "\\\r\n");
    struct RemoveRecord {
        std::wstring path;
        bool own;
        ~RemoveRecord() {
            if (own) DeleteFileW(path.c_str());
        }
    } removeRecord{record, ownRecord};

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring command = L"\"\"" + std::wstring(self) + L"\" --once\"";
    std::vector<Figure> figures;  // in the order of the first run
    for (int run = 0; run < runs; ++run) {
        FILE* output = _wpopen(command.c_str(), L"r");
        if (!output) {
            std::fprintf(stderr, "page_timing could not start itself\n");
            return 1;
        }
        char line[256];
        while (std::fgets(line, sizeof line, output)) {
            char kind[32] = {}, name[128] = {};
            double total = 0, made = -1;
            if (std::sscanf(line, "%31s %127s %lf %lf", kind, name, &total, &made) < 3) continue;
            auto found = std::find_if(figures.begin(), figures.end(),
                                      [&](const Figure& f) { return f.kind == kind && f.name == name; });
            if (found == figures.end()) found = figures.insert(figures.end(), Figure{kind, name, {}, {}});
            found->total.push_back(total);
            if (made >= 0) found->made.push_back(made);
        }
        if (_pclose(output) != 0) {
            std::fprintf(stderr, "run %d of page_timing failed\n", run + 1);
            return 1;
        }
    }

    std::printf("%d runs, each in a fresh process; median (min-max) in ms, target <= %.0f ms each\n", runs, kTargetMs);
    std::map<std::string, double> worst;
    std::map<std::string, std::string> worstName;
    for (const Figure& f : figures) {
        const auto [low, high] = std::minmax_element(f.total.begin(), f.total.end());
        const double median = Median(f.total);
        std::printf("  %-8s %-20s %6.1f  (%5.1f-%5.1f)", f.kind.c_str(), ShownName(f.name).c_str(), median, *low,
                    *high);
        if (!f.made.empty()) std::printf("  made %5.1f, shown and painted %5.1f", Median(f.made), median - Median(f.made));
        if (f.kind == "page" && f.name == OneWord(std::string(MainWindowTabs()[0].caption)))
            std::printf("  (made with the window; shown again)");
        std::printf("\n");
        if (f.kind != "window" && median >= worst[f.kind]) {
            worst[f.kind] = median;
            worstName[f.kind] = ShownName(f.name);
        }
    }
    for (const auto& [kind, ms] : worst)
        std::printf("worst %-8s %6.1f ms (%s)  target <= %.0f ms: %s\n", kind.c_str(), ms, worstName[kind].c_str(),
                    kTargetMs, ms <= kTargetMs ? "met" : "MISSED");
    return 0;
}
