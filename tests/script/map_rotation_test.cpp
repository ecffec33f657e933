/*
 * These tests check how WriteMapRotation turns list labels into a chain of console variables m1 to
 * mN. Each variable loads one map and sets nextmap to the next variable, the last points back to
 * m1, and a closing "vstr m1" line starts the chain. The cases cover one map looping to itself,
 * repeated labels, a label with a space, and 29 maps taken from the catalogue. They also cover the
 * overload that takes a scanned MapList, where maps found in a pk3 load by their file name and
 * stock labels give the same bytes as without the list.
 */
#include "script/map_rotation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/map_catalogue.h"
#include "support/game_folder_maker.h"

namespace {

// Wraps the two-argument WriteMapRotation, which appends into a string it is given, so each case
// compares one returned string.
std::string Rotation(const std::vector<std::string>& labels) {
    std::string script;
    WriteMapRotation(script, labels);
    return script;
}

TEST(MapRotation, ChainsEachMapToTheNextAndTheLastBackToTheFirst) {
    struct Case {
        std::vector<std::string> labels;
        std::string expected;
    };
    // A single label gives m1 naming itself as nextmap, and a repeated label gets its own variable
    // each time instead of being merged.
    const std::vector<Case> cases = {
        {{"Assimilation"}, "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n"},
        {{"Mutiny", "Showdown"},
         "Set m1 \"map hm_for1; set nextmap vstr m2\"\r\n"
         "Set m2 \"map hm_noon; set nextmap vstr m1\"\r\nvstr m1\r\n"},
        {{"Assimilation", "Siege", "CTF_Honor"},
         "Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\n"
         "Set m2 \"map hm_cam; set nextmap vstr m3\"\r\n"
         "Set m3 \"map ctf_kln1; set nextmap vstr m1\"\r\nvstr m1\r\n"},
        {{"Siege", "Siege"},
         "Set m1 \"map hm_cam; set nextmap vstr m2\"\r\n"
         "Set m2 \"map hm_cam; set nextmap vstr m1\"\r\nvstr m1\r\n"},
        {{"CTF_Delta Station"}, "Set m1 \"map ctf_voy1; set nextmap vstr m1\"\r\nvstr m1\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rotation(c.labels), c.expected);
}

TEST(MapRotation, TwentyNineMapsNumberM1ToM29) {
    std::vector<std::string> labels;
    const auto maps = MapCatalogue();
    // Labels cycle through the catalogue with i % size, so the test builds 29 entries whatever the
    // catalogue's length.
    for (int i = 0; i < 29; ++i) labels.emplace_back(maps[static_cast<std::size_t>(i) % maps.size()].ListLabel);

    std::string expected;
    // The expected text is built here on its own terms: for k = 29 the test k < 29 fails, so the
    // last line names m1 and closes the loop.
    for (int k = 1; k <= 29; ++k) {
        const MapEntry& entry = maps[static_cast<std::size_t>(k - 1) % maps.size()];
        expected += "Set m" + std::to_string(k) + " \"map " + std::string(entry.MapFile) +
                    "; set nextmap vstr m" + std::to_string(k < 29 ? k + 1 : 1) + "\"\r\n";
    }
    expected += "vstr m1\r\n";
    const std::string script = Rotation(labels);
    EXPECT_EQ(script, expected);
    // Spot checks that do not depend on the loop above.
    EXPECT_NE(script.find("Set m9 \"map hm_noon; set nextmap vstr m10\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("Set m29 \"map hm_voy2; set nextmap vstr m1\"\r\nvstr m1\r\n"), std::string::npos);
    // Each Set line holds exactly two double quotes, so 58 quotes means 29 lines and no quote
    // inside any map name.
    EXPECT_EQ(std::count(script.begin(), script.end(), '"'), 2 * 29);
}

TEST(MapRotation, FoundMapsLoadByTheirFileNameAndStockMapsAsBefore) {
    BaseEfMaker folder;
    folder.Archive("pack.pk3", MapPackFiles());
    // The folder holds one archive of MapPackFiles, and the maps scanned from it are built into
    // the list that WriteMapRotation resolves labels against.
    const MapList maps = BuildMapList(ScanGameMaps(PathText(folder.baseEf)));
    std::string script;
    // Found labels such as "Bravo Flags" load by their file names, while the stock "Assimilation"
    // still loads hm_borg1.
    WriteMapRotation(script, {"Bravo Flags", "Assimilation", "charlie", "Alpha Base"}, maps);
    EXPECT_EQ(script,
              "Set m1 \"map ctf_bravo; set nextmap vstr m2\"\r\n"
              "Set m2 \"map hm_borg1; set nextmap vstr m3\"\r\n"
              "Set m3 \"map charlie; set nextmap vstr m4\"\r\n"
              "Set m4 \"map alpha; set nextmap vstr m1\"\r\nvstr m1\r\n");
    // Every stock rotation writes the same bytes through the longer list.
    std::vector<std::string> all;
    for (const MapEntry& entry : MapCatalogue()) all.emplace_back(entry.ListLabel);
    // The whole catalogue, a duplicate pair and a single map are each written both with and
    // without the scanned list, and the bytes must match.
    for (const auto& labels : {all, std::vector<std::string>{"Siege", "Siege"}, std::vector<std::string>{"CTF_Honor"}}) {
        std::string throughList;
        WriteMapRotation(throughList, labels, maps);
        EXPECT_EQ(throughList, Rotation(labels));
    }
}

}  // namespace
