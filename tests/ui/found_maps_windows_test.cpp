// The Maps tab with a game folder whose BaseEF holds more maps than the stock
// ones: the real window reading pak files that the test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "ui/rotation_lists_win32.h"
#include "setup/rotation_rules.h"
#include "support/game_folder_maker.h"
#include "support/main_window_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Tests the control's own WS_VISIBLE bit, so the result does not depend on whether its parent is
// shown.
bool Shown(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

class FoundMaps : public ::testing::Test {
protected:
    // Members, the window included, are built before this body runs. The Maps page scans the game
    // folder only on first use, so the archives and path.ini written here are in place before that
    // scan.
    FoundMaps() {
        // pak0: three maps, a levelshot of one of them, and a map no arena file names.
        std::vector<ZipFileSpec> pak0 = MapPackFiles();
        // The preview test expects this picture's centre as RGB(255, 0, 0).
        pak0.push_back({"levelshots/alpha.tga", SolidTga(0, 0, 255)});
        // This map has no arena entry, so it must not be offered.
        pak0.push_back({"maps/stray.bsp", "stray"});
        game.Archive("pak0.pk3", pak0);
        // A later pak and a loose file give the stock Assimilation (hm_borg1) its levelshot.
        game.Archive("pak1.pk3", {{"levelshots/hm_borg1.tga", SolidTga(255, 0, 0)}});
        // pak1 and this loose file hold the same levelshot in different colours, so the centre
        // colour shows which one won; the test expects the loose file's.
        game.Loose("levelshots/hm_borg1.tga", SolidTga(0, 255, 0));
        // An archive cut short.
        const ZipBytes whole = MakeZip({{"maps/delta.bsp", "delta"}});
        // Only the first half of a valid zip is written, so the archive is damaged. Its delta map
        // is never offered, and the note must name the file.
        game.WriteArchive("zz_cut.pk3", whole.bytes.substr(0, whole.bytes.size() / 2));
        // The last test deletes this copy again after Engage.
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game.root.path() / "stvoyHM.exe");
        // path.ini holds the game folder, a trailing backslash and CRLF. The destructor removes it
        // so that later tests start with no recorded folder.
        WriteAll(record, game.root.text() + "\\\r\n");
    }
    ~FoundMaps() override { fs::remove(record); }

    // Returns the label's row in LoadedMaps. If the label is absent, it records a failure and
    // returns -1, so the test goes on and Offer selects row -1.
    int IndexOf(const std::string& label) {
        const std::vector<std::string> labels = ListLabels(w["LoadedMaps"]);
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return static_cast<int>(i);
        ADD_FAILURE() << label << " is not on offer";
        return -1;
    }
    void Offer(const std::string& label) { SelectListEntry(w["LoadedMaps"], IndexOf(label)); }

    BaseEfMaker game;
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    MessageBoxCatcher boxes;
    // The Maps page, and with it the scan of the game folder, is made on first use, after path.ini.
    MainWindowFixture w;
};

// The stock maps in the order the list shows them, ahead of every found map.
const std::vector<std::string> kStockLabels = {
    "Assimilation", "Resistance",      "Data Matrix", "Bravery",        "Waste Disposal",
    "The Machine",  "Hanger",          "Mutiny",      "Showdown",       "Siege",
    "Isolation",    "Dangerous Cargo", "CTF_Honor",   "CTF_Boarding Party", "CTF_Sea Temple",
    "CTF_Delta Station", "CTF_Rure Station"};

TEST_F(FoundMaps, FollowTheStockMapsSortedByLabelAndTheNoteSaysWhatWasFound) {
    std::vector<std::string> expected = kStockLabels;
    expected.insert(expected.end(), {"Alpha Base", "Bravo Flags", "charlie"});
    EXPECT_EQ(ListLabels(w["LoadedMaps"]), expected) << "stray.bsp has no arena info and is not offered";
    const std::string note = WindowText(w["MapNote"]);
    // Three maps in one file: pak1 adds only a levelshot, and zz_cut.pk3 cannot be read, so
    // neither counts.
    EXPECT_NE(note.find("Found 3 more maps in 1 PK3 file"), std::string::npos) << note;
    EXPECT_NE(note.find("zz_cut.pk3"), std::string::npos) << note;
    EXPECT_TRUE(boxes.Take().empty()) << "a damaged archive is named on the tab, not in a message";
}

// One step of the preview test: the only picture that may be shown, its expected centre colour,
// and the two text lines.
struct PreviewCase {
    const char* label;
    const char* picture;   // the picture control shown
    COLORREF colour;       // at its centre; CLR_INVALID: not checked
    const char* title;
    const char* secondLine;
};

TEST_F(FoundMaps, PreviewsShowTheGamesLevelshotsWhereItHasThem) {
    // Alpha Base comes again after Siege, so going back from a stock picture must bring the
    // levelshot back.
    const PreviewCase cases[] = {
        {"Alpha Base", "i_levelshot", RGB(255, 0, 0), "Alpha Base", "pak0.pk3"},
        // The loose levelshot overrides both paks; the stock texts stay.
        {"Assimilation", "i_levelshot", RGB(0, 255, 0), "Assimilation", "8 Players Recommended"},
        {"charlie", "i_unknown", CLR_INVALID, "charlie", "pak0.pk3"},
        {"Siege", "i_siege", CLR_INVALID, "Siege", "6 Players Recommended"},
        {"Alpha Base", "i_levelshot", RGB(255, 0, 0), "Alpha Base", "pak0.pk3"},
    };
    const char* pictures[] = {"i_levelshot", "i_unknown", "i_siege", "i_assimilation"};
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.label);
        Offer(c.label);
        // Each of the four pictures must be shown exactly when it is the case's picture, so a
        // picture left visible from an earlier case fails.
        for (const char* picture : pictures) EXPECT_EQ(Shown(w[picture]), std::string(picture) == c.picture) << picture;
        // Skipped where colour is CLR_INVALID; those pictures are checked for visibility only.
        if (c.colour != CLR_INVALID) EXPECT_EQ(CentreColour(w[c.picture]), c.colour);
        EXPECT_EQ(WindowText(w["MapText"]), c.title);
        EXPECT_EQ(WindowText(w["MapText2"]), c.secondLine);
    }
}

TEST_F(FoundMaps, TheCaptureTheFlagRuleHoldsForFoundMapsAndEngageWritesTheirFiles) {
    Click(w["GameCTF"]);
    Offer("Alpha Base");
    Click(w["b_add_map"]);
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{kCtfOnlyMessage}) << "Alpha Base is no CTF map";
    for (const char* label : {"Bravo Flags", "charlie"}) {
        Offer(label);
        Click(w["b_add_map"]);
    }
    EXPECT_TRUE(boxes.Take().empty());
    // Assimilation is already selected before the additions, and Bravo Flags is kept even though
    // Alpha Base was refused.
    EXPECT_EQ(ListLabels(w["SelectedMaps"]), (std::vector<std::string>{"Assimilation", "Bravo Flags", "charlie"}));

    const fs::path report = game.root.path() / "report.txt";
    // The report path is set only for the duration of the Engage click and cleared afterwards, so
    // later tests do not inherit it.
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report.wstring().c_str());
    // The working folder is saved and put back after Engage, so whatever folder Engage leaves does
    // not carry over into later tests.
    const fs::path folder = fs::current_path();
    Click(w["Engage"]);
    fs::current_path(folder);
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    const std::string script = ReadAll(game.baseEf / "vexlar.cfg");
    // Each slot mN loads its map and points nextmap at the next slot, the last back to m1, and
    // vstr m1 starts the rotation. Bravo Flags is written as ctf_bravo.
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\n"
                                 "Set m2 \"map ctf_bravo; set nextmap vstr m3\"\r\n"
                                 "Set m3 \"map charlie; set nextmap vstr m1\"\r\n"
                                 "vstr m1\r\n";
    // Guards the substr below, which would throw on a shorter script.
    ASSERT_GE(script.size(), rotation.size());
    EXPECT_EQ(script.substr(script.size() - rotation.size()), rotation);
    // The stand-in may still hold its file for a moment.
    for (int i = 0; i < 100 && fs::exists(game.root.path() / "stvoyHM.exe"); ++i) {
        std::error_code ignored;
        if (fs::remove(game.root.path() / "stvoyHM.exe", ignored)) break;
        Sleep(50);
    }
}

}  // namespace
