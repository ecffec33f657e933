// The Maps page under Wine, through the real window: the two lists, ">>" and
// "<<", the preview panel, and the maps and levelshots of a game folder whose
// BaseEF holds more than the stock ones, read from pak files the test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/program_folder.h"
#include "platform/wide_text.h"
#include "setup/rotation_rules.h"
#include "support/game_folder_maker.h"
#include "support/main_window_fixture.h"
#include "support/temp_folder.h"
#include "ui/rotation_lists_win32.h"

namespace fs = std::filesystem;

namespace {

// The expected offer list, in the order the window fills it; positions here are the indexes that
// IndexOf hands to SelectListEntry, so reordering breaks every Offer call.
const std::vector<std::string> kCatalogueLabels = {
    "Assimilation", "Resistance",      "Data Matrix", "Bravery",        "Waste Disposal",
    "The Machine",  "Hanger",          "Mutiny",      "Showdown",       "Siege",
    "Isolation",    "Dangerous Cargo", "CTF_Honor",   "CTF_Boarding Party", "CTF_Sea Temple",
    "CTF_Delta Station", "CTF_Rure Station"};

// Picture controls, one per catalogue label in the same order, plus the i_unknown placeholder.
// VisiblePictures walks only this array, so i_levelshot from the FoundMaps tests is never counted
// here.
const char* const kPictures[] = {"i_assimilation", "i_resistance", "i_data_matrix", "i_bravery",
                                 "i_waste_disposal", "i_the_machine", "i_hanger", "i_mutiny",
                                 "i_showdown", "i_siege", "i_isolation", "i_dangerous_cargo",
                                 "i_honor", "i_boarding_party", "i_sea_temple", "i_delta_station",
                                 "i_rure_station", "i_unknown"};

// Linear search by exact label; an unknown label gives -1, which SelectListEntry takes as clearing
// the selection.
int IndexOf(const std::string& label) {
    for (std::size_t i = 0; i < kCatalogueLabels.size(); ++i)
        if (kCatalogueLabels[i] == label) return static_cast<int>(i);
    return -1;
}

// The pictures that are shown (their own visible flag: the Maps page may be hidden).
std::vector<std::string> VisiblePictures(const MainWindowFixture& w) {
    // Collected in kPictures order, so comparing against a one-element vector asserts that exactly
    // one picture is visible.
    std::vector<std::string> shown;
    for (const char* name : kPictures)
        if (GetWindowLongW(w[name], GWL_STYLE) & WS_VISIBLE) shown.push_back(name);
    return shown;
}

// Drives the Maps page as a user would: Offer selects by catalogue position in LoadedMaps, Add and
// Remove press the two buttons, and Rotation reads SelectedMaps back.
class MapsTab : public ::testing::Test {
protected:
    std::vector<std::string> Rotation() const { return ListLabels(w["SelectedMaps"]); }
    void Offer(const std::string& label) { SelectListEntry(w["LoadedMaps"], IndexOf(label)); }
    void Add() { Click(w["b_add_map"]); }
    void Remove() { Click(w["b_del_map"]); }

    // Declared before w, so the catcher is built before the window and destroyed after it.
    MessageBoxCatcher boxes;
    MainWindowFixture w;
};

TEST_F(MapsTab, StartsWithTheCatalogueOnOfferAndAssimilationInTheRotation) {
    EXPECT_EQ(ListLabels(w["LoadedMaps"]), kCatalogueLabels);
    EXPECT_EQ(Rotation(), std::vector<std::string>{"Assimilation"});
    EXPECT_EQ(SendMessageW(w["LoadedMaps"], LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(w["SelectedMaps"], LB_GETCURSEL, 0, 0), LB_ERR);
    // The next slot is the rotation size plus one: one entry gives 2, four give 5 and an empty
    // rotation gives 1.
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 2);
    EXPECT_EQ(VisiblePictures(w), std::vector<std::string>{"i_unknown"});
    EXPECT_EQ(WindowText(w["MapText"]), "");
    EXPECT_EQ(WindowText(w["MapText2"]), "");
    // Only the placeholder has been decoded, at its natural size; every other
    // picture waits until it is first shown.
    for (const char* name : kPictures) {
        // STM_GETIMAGE returns null for a picture control that has never been given a bitmap.
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(w[name], STM_GETIMAGE, IMAGE_BITMAP, 0));
        if (std::string(name) != "i_unknown") {
            EXPECT_EQ(bitmap, nullptr) << name;
            continue;
        }
        ASSERT_NE(bitmap, nullptr) << name;
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 256) << name;
        EXPECT_EQ(info.bmHeight, 256) << name;
    }
    // Neither list may sort or multi-select, because the rotation keeps insertion order and
    // duplicates, and Add and Remove each act on one selection.
    for (const char* list : {"LoadedMaps", "SelectedMaps"})
        EXPECT_FALSE(GetWindowLongW(w[list], GWL_STYLE) & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) << list;
}

TEST_F(MapsTab, APreviewShownTwiceIsDecodedOnce) {
    auto Picture = [&](const char* name) {
        return reinterpret_cast<HBITMAP>(SendMessageW(w[name], STM_GETIMAGE, IMAGE_BITMAP, 0));
    };
    Offer("Siege");
    // The handle is kept so that a later read can be compared by identity; an equal handle means
    // the bitmap was reused, not rebuilt.
    const HBITMAP first = Picture("i_siege");
    ASSERT_NE(first, nullptr);
    BITMAP info{};
    GetObjectW(Picture("i_siege"), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 256);
    // Showing another map in between hides i_siege, so the second Siege selection really shows it
    // again.
    Offer("Hanger");
    ASSERT_NE(Picture("i_hanger"), nullptr);
    Offer("Siege");
    EXPECT_EQ(Picture("i_siege"), first) << "decoded again";
    // Hanger's picture must be hidden again, not just covered by Siege's.
    EXPECT_EQ(VisiblePictures(w), std::vector<std::string>{"i_siege"});
}

TEST_F(MapsTab, AddAppendsTheOfferedMapAgainAndAgainAndKeepsSelections) {
    Offer("Siege");
    for (int i = 0; i < 3; ++i) Add();
    EXPECT_EQ(Rotation(), (std::vector<std::string>{"Assimilation", "Siege", "Siege", "Siege"}));
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 5);
    // The offer selection survives Add, so repeated clicks keep appending the same map without
    // reselecting it.
    EXPECT_EQ(SendMessageW(w["LoadedMaps"], LB_GETCURSEL, 0, 0), IndexOf("Siege"));
    EXPECT_EQ(ListLabels(w["LoadedMaps"]), kCatalogueLabels);
    // Capture-the-flag maps may join under Death Match.
    Offer("CTF_Honor");
    Add();
    EXPECT_EQ(Rotation().back(), "CTF_Honor");
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(MapsTab, TheRotationStopsAtTwentyNineEntriesWhateverElseHolds) {
    Offer("Bravery");
    // 28 additions plus the initial Assimilation make the 29 entries of the cap, and the next slot
    // becomes 30.
    for (int i = 0; i < 28; ++i) Add();
    EXPECT_EQ(Rotation().size(), 29u);
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 30);
    EXPECT_TRUE(boxes.Take().empty());

    Add();
    SelectListEntry(w["LoadedMaps"], -1);
    Add();  // nothing selected
    Click(w["GameCTF"]);
    Add();  // Capture The Flag, nothing selected
    Offer("CTF_Honor");
    Add();  // Capture The Flag, a CTF map
    // All four clicks get the limit message, even the ones that would otherwise report no
    // selection or a non-CTF map, so the size check comes before those checks.
    EXPECT_EQ(boxes.Take(), std::vector<std::string>(4, "OK....  That's enough!"));
    EXPECT_EQ(Rotation().size(), 29u);

    // One entry out makes room for exactly one more.
    SelectListEntry(w["SelectedMaps"], 3);
    Remove();
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 29);
    Add();
    Add();
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{"OK....  That's enough!"});
    EXPECT_EQ(Rotation().size(), 29u);
    EXPECT_EQ(Rotation().back(), "CTF_Honor");
}

TEST_F(MapsTab, CaptureTheFlagTakesOnlyCaptureTheFlagMaps) {
    Click(w["GameCTF"]);
    // Under Capture The Flag an empty selection gets the CTF message rather than "No Map
    // Selected!", so two messages come from this click and the Siege one.
    Add();  // nothing selected
    Offer("Siege");
    Add();
    for (const char* ctf : {"CTF_Honor", "CTF_Boarding Party", "CTF_Sea Temple", "CTF_Delta Station", "CTF_Rure Station"}) {
        Offer(ctf);
        Add();
    }
    EXPECT_EQ(boxes.Take(), std::vector<std::string>(2, "Selected Gametyp is CTF - Maps must be CTF!"));
    // Assimilation stays at the front: changing the game type does not filter entries already in
    // the rotation. Six entries give slot 7.
    EXPECT_EQ(Rotation(), (std::vector<std::string>{"Assimilation", "CTF_Honor", "CTF_Boarding Party",
                                                    "CTF_Sea Temple", "CTF_Delta Station", "CTF_Rure Station"}));
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 7);

    // Back under Team Death Match: nothing selected is "No Map Selected!".
    Click(w["GameTeamDM"]);
    SelectListEntry(w["LoadedMaps"], -1);
    Add();
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{"No Map Selected!"});
    // The refused click left the six entries untouched.
    EXPECT_EQ(Rotation().size(), 6u);
}

TEST_F(MapsTab, RemoveDeletesTheSelectedEntryOnlyAndThenNothing) {
    Remove();  // nothing selected
    EXPECT_EQ(Rotation(), std::vector<std::string>{"Assimilation"});
    Offer("Siege");
    Add();
    Offer("Mutiny");
    Add();
    Offer("Siege");
    Add();
    // The rotation is Assimilation, Siege, Mutiny, Siege, so index 3 is the later copy and the
    // earlier one survives.
    SelectListEntry(w["SelectedMaps"], 3);  // the second "Siege"
    Remove();
    EXPECT_EQ(Rotation(), (std::vector<std::string>{"Assimilation", "Siege", "Mutiny"}));
    // Remove clears the selection, which is why the next press removes nothing.
    EXPECT_EQ(SendMessageW(w["SelectedMaps"], LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 4);
    Remove();  // a second press without a new selection
    EXPECT_EQ(Rotation().size(), 3u);

    for (int i = 0; i < 3; ++i) {
        SelectListEntry(w["SelectedMaps"], 0);
        Remove();
    }
    EXPECT_TRUE(Rotation().empty());
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 1);
    // Removing from an empty rotation leaves the slot at 1, not 0.
    Remove();  // on an empty rotation
    EXPECT_EQ(MainWindowNextMapSlot(w.form()), 1);
    EXPECT_TRUE(boxes.Take().empty());
}

// One selection step and the preview it should produce: the only visible picture, the MapText
// title and the MapText2 recommendation line.
struct PreviewStep {
    const char* list;
    const char* label;
    const char* picture;
    const char* title;
    const char* recommendation;
};

TEST_F(MapsTab, ThePreviewFollowsTheSelectionInEitherList) {
    // After these additions SelectedMaps holds Assimilation, Bravery, Waste Disposal, Resistance,
    // each label once, so the label search below finds a single row.
    Offer("Bravery");
    Add();
    Offer("Waste Disposal");
    Add();
    Offer("Resistance");
    Add();
    // The two identical Waste Disposal steps check that selecting the same entry again keeps the
    // preview. CTF maps get a title of the form "Honor (CTF)" rather than their list label.
    const PreviewStep steps[] = {
        {"SelectedMaps", "Assimilation", "i_assimilation", "Assimilation", "8 Players Recommended"},
        {"LoadedMaps", "CTF_Honor", "i_honor", "Honor (CTF)", "10 Players Recommended"},
        {"SelectedMaps", "Bravery", "i_bravery", "Bravery", "6 Players Recommended"},
        {"SelectedMaps", "Waste Disposal", "i_waste_disposal", "Waste Disposal", "8 Players Recommended"},
        {"SelectedMaps", "Waste Disposal", "i_waste_disposal", "Waste Disposal", "8 Players Recommended"},
        {"SelectedMaps", "Resistance", "i_resistance", "Resistance", "8 Players Recommended"},
        {"LoadedMaps", "Hanger", "i_hanger", "Hanger", "16 Players Recommended"},
        {"LoadedMaps", "Showdown", "i_showdown", "Showdown", "4 Players Recommended"},
        {"LoadedMaps", "CTF_Rure Station", "i_rure_station", "Rure Station (CTF)", "8 Players Recommended"},
    };
    for (const PreviewStep& step : steps) {
        SCOPED_TRACE(std::string(step.list) + ": " + step.label);
        HWND list = w[step.list];
        const std::vector<std::string> entries = ListLabels(list);
        int index = 0;
        while (entries[static_cast<std::size_t>(index)] != step.label) ++index;
        SelectListEntry(list, index);
        EXPECT_EQ(VisiblePictures(w), std::vector<std::string>{step.picture});
        EXPECT_EQ(WindowText(w["MapText"]), step.title);
        EXPECT_EQ(WindowText(w["MapText2"]), step.recommendation);
    }
    // Removing the previewed entry leaves the preview as it was.
    SelectListEntry(w["SelectedMaps"], 3);
    Remove();
    EXPECT_EQ(VisiblePictures(w), std::vector<std::string>{"i_resistance"});
    EXPECT_EQ(WindowText(w["MapText"]), "Resistance");
    EXPECT_TRUE(boxes.Take().empty());
}

// ---- a game folder with maps of its own ------------------------------------

bool Shown(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// Builds a game folder whose BaseEF holds extra maps, levelshots and a truncated archive, then
// writes path.ini pointing at it. Members are built before the constructor body runs, so w already
// exists when path.ini is written; the page reads it only on first use.
class FoundMaps : public ::testing::Test {
protected:
    FoundMaps() {
        // pak0: three maps, a levelshot of one of them, and a map no arena file names.
        std::vector<ZipFileSpec> pak0 = MapPackFiles();
        pak0.push_back({"levelshots/alpha.tga", SolidTga(0, 0, 255)});
        // A map with no arena entry; the offer test expects it to be left out.
        pak0.push_back({"maps/stray.bsp", "stray"});
        game.Archive("pak0.pk3", pak0);
        // A later pak and a loose file give the stock Assimilation (hm_borg1) its levelshot.
        game.Archive("pak1.pk3", {{"levelshots/hm_borg1.tga", SolidTga(255, 0, 0)}});
        game.Loose("levelshots/hm_borg1.tga", SolidTga(0, 255, 0));
        // An archive cut short.
        const ZipBytes whole = MakeZip({{"maps/delta.bsp", "delta"}});
        game.WriteArchive("zz_cut.pk3", whole.bytes.substr(0, whole.bytes.size() / 2));
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game.root.path() / "stvoyHM.exe");
        // The game root followed by a backslash and CRLF.
        WriteAll(record, game.root.text() + "\\\r\n");
    }
    // Removes the record from the program folder so that it does not outlive this test.
    ~FoundMaps() override { fs::remove(record); }

    // Searches the live list, since found maps follow the catalogue; a missing label is reported
    // as a failure and returns -1, which clears the selection.
    int IndexOf(const std::string& label) {
        const std::vector<std::string> labels = ListLabels(w["LoadedMaps"]);
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return static_cast<int>(i);
        ADD_FAILURE() << label << " is not on offer";
        return -1;
    }
    void Offer(const std::string& label) { SelectListEntry(w["LoadedMaps"], IndexOf(label)); }

    BaseEfMaker game;
    // Lives in the program folder, not in the temporary game folder.
    const fs::path record = fs::path(Widen(ProgramFolder())) / "path.ini";
    MessageBoxCatcher boxes;
    // The Maps page, and with it the scan of the game folder, is made on first use, after path.ini.
    MainWindowFixture w;
};

TEST_F(FoundMaps, FollowTheStockMapsSortedByLabelAndTheNoteSaysWhatWasFound) {
    std::vector<std::string> expected = kCatalogueLabels;
    // Found maps come after all stock ones, in label order among themselves.
    expected.insert(expected.end(), {"Alpha Base", "Bravo Flags", "charlie"});
    EXPECT_EQ(ListLabels(w["LoadedMaps"]), expected) << "stray.bsp has no arena info and is not offered";
    const std::string note = WindowText(w["MapNote"]);
    // pak1 holds only a levelshot and zz_cut.pk3 cannot be read, so pak0 is the one archive
    // counted.
    EXPECT_NE(note.find("Found 3 more maps in 1 PK3 file"), std::string::npos) << note;
    EXPECT_NE(note.find("zz_cut.pk3"), std::string::npos) << note;
    EXPECT_TRUE(boxes.Take().empty()) << "a damaged archive is named on the tab, not in a message";
}

// One selection in LoadedMaps and the preview expected for it.
struct PreviewCase {
    const char* label;
    const char* picture;   // the picture control shown
    COLORREF colour;       // at its centre; CLR_INVALID: not checked
    const char* title;
    const char* secondLine;
};

TEST_F(FoundMaps, PreviewsShowTheGamesLevelshotsWhereItHasThem) {
    // The closing Alpha Base step checks that a levelshot preview comes back after other previews
    // in between. Found maps name their archive on the second line, stock maps keep their
    // recommendation, and charlie, with no levelshot, falls back to the placeholder.
    const PreviewCase cases[] = {
        {"Alpha Base", "i_levelshot", RGB(255, 0, 0), "Alpha Base", "pak0.pk3"},
        // The loose levelshot overrides both paks; the stock texts stay.
        {"Assimilation", "i_levelshot", RGB(0, 255, 0), "Assimilation", "8 Players Recommended"},
        {"charlie", "i_unknown", CLR_INVALID, "charlie", "pak0.pk3"},
        {"Siege", "i_siege", CLR_INVALID, "Siege", "6 Players Recommended"},
        {"Alpha Base", "i_levelshot", RGB(255, 0, 0), "Alpha Base", "pak0.pk3"},
    };
    // Exactly the expected one of these four must be visible; i_assimilation stays hidden even for
    // Assimilation, whose levelshot takes its place.
    const char* pictures[] = {"i_levelshot", "i_unknown", "i_siege", "i_assimilation"};
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.label);
        Offer(c.label);
        for (const char* picture : pictures) EXPECT_EQ(Shown(w[picture]), std::string(picture) == c.picture) << picture;
        if (c.colour != CLR_INVALID) {
            EXPECT_EQ(CentreColour(w[c.picture]), c.colour);
        }
        EXPECT_EQ(WindowText(w["MapText"]), c.title);
        EXPECT_EQ(WindowText(w["MapText2"]), c.secondLine);
    }
}

TEST_F(FoundMaps, TheCaptureTheFlagRuleHoldsForFoundMapsAndEngageWritesTheirFiles) {
    Click(w["GameCTF"]);
    Offer("Alpha Base");
    Click(w["b_add_map"]);
    // Alpha Base is refused under CTF, while Bravo Flags and charlie are expected to be accepted
    // below.
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{kCtfOnlyMessage}) << "Alpha Base is no CTF map";
    for (const char* label : {"Bravo Flags", "charlie"}) {
        Offer(label);
        Click(w["b_add_map"]);
    }
    EXPECT_TRUE(boxes.Take().empty());
    EXPECT_EQ(ListLabels(w["SelectedMaps"]), (std::vector<std::string>{"Assimilation", "Bravo Flags", "charlie"}));

    // The rotation is written with the maps' file names, not their labels: Bravo Flags becomes
    // ctf_bravo. The last entry's nextmap points back to m1, so the cycle repeats.
    const std::string script = w.EngageAndReadScript(game.root.path() / "report.txt", game.baseEf / "vexlar.cfg");
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\n"
                                 "Set m2 \"map ctf_bravo; set nextmap vstr m3\"\r\n"
                                 "Set m3 \"map charlie; set nextmap vstr m1\"\r\n"
                                 "vstr m1\r\n";
    // Guards the substr below, which would throw if the script were shorter than the expected
    // tail.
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
