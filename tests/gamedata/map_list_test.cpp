// The Map List: the stock maps as they always were, then the maps found in
// the game folder; and the Maps tab's note about them.
#include "gamedata/map_list.h"

#include <gtest/gtest.h>

#include "gamedata/map_catalogue.h"
#include "support/game_folder_maker.h"

namespace {

void ExpectStockEntries(const MapList& list) {
    const auto catalogue = MapCatalogue();
    // GE rather than EQ, because found maps may follow the stock ones. An ASSERT here ends only
    // this helper, and the calling test carries on.
    ASSERT_GE(list.entries.size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const MapListEntry& entry = list.entries[i];
        EXPECT_EQ(entry.ListLabel, catalogue[i].ListLabel);
        EXPECT_EQ(entry.PreviewTitle, catalogue[i].PreviewTitle);
        EXPECT_EQ(entry.MapFile, catalogue[i].MapFile);
        EXPECT_EQ(entry.IsCtf, catalogue[i].IsCtf);
        // For a stock map the second line is its player recommendation; found maps put their
        // archive name there instead.
        EXPECT_EQ(entry.SecondLine, catalogue[i].Recommendation);
        EXPECT_EQ(entry.Picture, catalogue[i].Picture);
    }
}

TEST(MapList, StockMapsFirstThenTheFoundMapsByLabel) {
    BaseEfMaker folder;
    // pak0.pk3 holds only a stock map, which must not be listed twice. pack.pk3 adds three maps
    // through its arena script, two with a longname and one with a type.
    folder.Archive("pak0.pk3", {{"maps/hm_borg1.bsp", "b"}, {"scripts/arenas.txt", "{ map hm_borg1 }"}});
    folder.Archive("pack.pk3", {{"maps/zulu.bsp", "z"},
                                {"maps/ctf_yankee.bsp", "y"},
                                {"maps/xray.bsp", "x"},
                                {"scripts/pack.arena",
                                 "{ map zulu longname \"Alpha Zulu\" } { map ctf_yankee longname \"Yankee\" } "
                                 "{ map xray type \"ctf\" }",
                                 true}});
    const MapList list = BuildMapList(ScanGameMaps(PathText(folder.baseEf)));
    ExpectStockEntries(list);
    ASSERT_EQ(list.entries.size(), 20u);
    struct Found {
        const char* label;
        const char* mapFile;
        bool ctf;
    };
    // Found maps follow in label order ignoring case, since by byte value Yankee would sort before
    // xray. A longname becomes the label, otherwise the map file name is used; ctf_yankee counts
    // as CTF with no type given, and xray counts as CTF by its type.
    const Found found[] = {{"Alpha Zulu", "zulu", false}, {"xray", "xray", true}, {"Yankee", "ctf_yankee", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const MapListEntry& entry = list.entries[17 + i];
        SCOPED_TRACE(found[i].label);
        EXPECT_EQ(entry.ListLabel, found[i].label);
        EXPECT_EQ(entry.PreviewTitle, found[i].label);
        EXPECT_EQ(entry.MapFile, found[i].mapFile);
        EXPECT_EQ(entry.IsCtf, found[i].ctf);
        // Every found entry names its archive as its second line and gets kUnknownPicture as its
        // picture.
        EXPECT_EQ(entry.SecondLine, "pack.pk3");
        EXPECT_EQ(entry.Picture, kUnknownPicture);
        EXPECT_EQ(FindInMapList(list, found[i].label), &entry);
    }
    // Lookup is by label and case-sensitive: neither the lower-case label nor the file name zulu
    // finds Alpha Zulu.
    EXPECT_EQ(FindInMapList(list, "alpha zulu"), nullptr);
    EXPECT_EQ(FindInMapList(list, "zulu"), nullptr);
    EXPECT_EQ(FindInMapList(list, "CTF_Honor")->MapFile, "ctf_kln1");
    EXPECT_EQ(FindInMapList(list, ""), nullptr);
}

TEST(MapList, WithNothingFoundTheListIsTheStockList) {
    BaseEfMaker folder;
    folder.Archive("pak0.pk3", {{"maps/hm_borg1.bsp", "b"}, {"scripts/arenas.txt", "{ map hm_borg1 }"}});
    // The first scan finds one archive that holds only a stock map. The second points at a folder
    // that does not exist, and its note reads as a folder with no readable PK3 file.
    const std::pair<GameMapIndex, const char*> scans[] = {
        {ScanGameMaps(PathText(folder.baseEf)),
         "Looked through 1 PK3 file of the BaseEF folder and its maps folder: no maps were found beyond the ones that "
         "came with the game."},
        {ScanGameMaps(PathText(folder.baseEf / "missing")),
         "Looked through the BaseEF folder, which holds no PK3 file that could be read, and its maps folder: no maps "
         "were found beyond the ones that came with the game."},
    };
    for (const auto& [index, note] : scans) {
        const MapList list = BuildMapList(index);
        EXPECT_EQ(list.entries.size(), 17u);
        ExpectStockEntries(list);
        EXPECT_EQ(FoundMapsNote(index), note);
    }
    // StockMapList takes no scan result and gives the same 17 entries.
    EXPECT_EQ(StockMapList().entries.size(), 17u);
    ExpectStockEntries(StockMapList());
}

TEST(MapList, TheNoteSaysWhatWasFoundAndWhatCouldNotBeRead) {
    // Only the archive field matters to the note: −1 counts toward the maps folder, and any other
    // value is one PK3 file, counted once however many maps it holds.
    const auto map = [](int archive) {
        FoundMap found;
        found.archive = archive;
        return found;
    };
    struct Case {
        std::vector<FoundMap> maps;
        std::vector<std::string> unreadable;
        std::string note;
    };
    // Worked counts: archives 0, 2 and 2 give 3 maps in 2 files, and archive 1 plus −1 names both
    // places. Singular and plural follow the counts, and unreadable files come after two spaces,
    // joined with commas, under This file or These files.
    const std::vector<Case> cases = {
        {{},
         {},
         "Looked through the BaseEF folder, which holds no PK3 file that could be read, and its maps folder: no maps "
         "were found beyond the ones that came with the game."},
        {{map(0)}, {}, "Found 1 more map in 1 PK3 file of the BaseEF folder. They follow the maps that came with the game."},
        {{map(0), map(2), map(2)},
         {},
         "Found 3 more maps in 2 PK3 files of the BaseEF folder. They follow the maps that came with the game."},
        {{map(-1), map(-1)}, {}, "Found 2 more maps in the maps folder of BaseEF. They follow the maps that came with the game."},
        {{map(1), map(-1)},
         {"bad.pk3"},
         "Found 2 more maps in 1 PK3 file of the BaseEF folder and in its maps folder. They follow the maps that came "
         "with the game.  This file could not be read and was skipped: bad.pk3."},
        {{},
         {"bad.pk3", "worse.pk3"},
         "Looked through the BaseEF folder, which holds no PK3 file that could be read, and its maps folder: no maps "
         "were found beyond the ones that came with the game.  These files could not be read and were skipped: "
         "bad.pk3, worse.pk3."},
    };
    for (const Case& c : cases) {
        GameMapIndex index;
        index.maps = c.maps;
        // The reason damaged never appears in any expected note; only the file names do.
        for (const std::string& name : c.unreadable) index.unreadable.push_back({name, "damaged"});
        EXPECT_EQ(FoundMapsNote(index), c.note);
    }
}

}  // namespace
