/*
 * Checks DecideAddMap, which decides whether a map may be appended to the rotation and which
 * message refuses it, against the stock map list and against a list built from a scanned map pack.
 * It also checks the seeded rotation and loaded-map lists. The cases fix the order of the checks.
 * A full rotation is refused first. Then a non-capture-the-flag map under capture the flag is
 * refused. Only then is an empty selection refused, which is why an empty label under capture the
 * flag gets kCtfOnlyMessage.
 */
#include "setup/rotation_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/game_folder_maker.h"

namespace {

// One row holds the slot the next map would take, the selected label, whether the game type is
// capture the flag, the expected append flag, and the expected message (nullptr for none).
struct Case {
    int nextMapSlot;
    const char* selected;
    bool ctf;
    bool append;
    const char* message;
};

// Messages are compared as text with EXPECT_STREQ, so a row naming a constant also passes for an
// equal string. A null message in the row requires d.message itself to be nullptr.
void ExpectDecisions(const std::vector<Case>& cases, const MapList& maps) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nextMapSlot << " '" << c.selected << "' ctf=" << c.ctf);
        const AddDecision d = DecideAddMap(c.nextMapSlot, c.selected, c.ctf, maps);
        EXPECT_EQ(d.append, c.append);
        if (c.message)
            EXPECT_STREQ(d.message, c.message);
        else
            EXPECT_EQ(d.message, nullptr);
    }
}

TEST(RotationRules, DecideAddMap) {
    const std::vector<Case> cases = {
        {2, "Siege", false, true, nullptr},
        {2, "CTF_Honor", false, true, nullptr},  // CTF maps may join any game type
        {29, "Siege", false, true, nullptr},     // the 29th entry
        {30, "Siege", false, false, kRotationFullMessage},
        {30, "", false, false, kRotationFullMessage},            // full comes first...
        {30, "CTF_Honor", true, false, kRotationFullMessage},    // ...whatever the game type
        {30, "", true, false, kRotationFullMessage},
        {2, "", false, false, kNoMapSelectedMessage},
        {2, "", true, false, kCtfOnlyMessage},  // not "No Map Selected!" under CTF
        {2, "Siege", true, false, kCtfOnlyMessage},
        {2, "CTF_Rure Station", true, true, nullptr},
        {1, "Assimilation", false, true, nullptr},  // after emptying the rotation
    };
    ExpectDecisions(cases, StockMapList());
}

TEST(RotationRules, SeededLists) {
    EXPECT_EQ(SeedRotation(), std::vector<std::string>{"Assimilation"});
    const auto loaded = SeedLoadedMaps();
    ASSERT_EQ(loaded.size(), 17u);
    EXPECT_EQ(loaded.front(), "Assimilation");
    EXPECT_EQ(loaded[12], "CTF_Honor");
    EXPECT_EQ(loaded.back(), "CTF_Rure Station");
}

// The maps come from a pack archive placed in a freshly made BaseEF folder, so scanned labels
// reach DecideAddMap only through BuildMapList.
TEST(RotationRules, FoundMapsFollowTheSameRules) {
    BaseEfMaker folder;
    folder.Archive("pack.pk3", MapPackFiles());
    const MapList maps = BuildMapList(ScanGameMaps(PathText(folder.baseEf)));
    const std::vector<Case> cases = {
        {2, "Alpha Base", false, true, nullptr},
        {2, "Alpha Base", true, false, kCtfOnlyMessage},
        {2, "Bravo Flags", true, true, nullptr},  // capture the flag by its file name
        {2, "charlie", true, true, nullptr},      // capture the flag by its arena type
        {2, "alpha base", true, false, kCtfOnlyMessage},  // labels are exact
        {2, "CTF_Honor", true, true, nullptr},
        {2, "Siege", true, false, kCtfOnlyMessage},
        {30, "Bravo Flags", true, false, kRotationFullMessage},
        {2, "", false, false, kNoMapSelectedMessage},
    };
    ExpectDecisions(cases, maps);
    // Without the list a found map is no capture-the-flag map.
    EXPECT_STREQ(DecideAddMap(2, "Bravo Flags", true).message, kCtfOnlyMessage);

    // Found maps are offered after the seventeen stock maps, in the order the scan gives them:
    // Alpha Base, Bravo Flags, charlie.
    std::vector<std::string> offered = SeedLoadedMaps();
    offered.insert(offered.end(), {"Alpha Base", "Bravo Flags", "charlie"});
    EXPECT_EQ(SeedLoadedMaps(maps), offered);
}

}  // namespace
