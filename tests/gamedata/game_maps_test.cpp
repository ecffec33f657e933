// The maps of a game folder, found in pak files and loose files that the
// tests make, as the game's own server menu finds them.
#include "gamedata/game_maps.h"

#include <gtest/gtest.h>

#include "gamedata/tga_image.h"
#include "support/fuzz_seeds.h"
#include "support/game_folder_maker.h"

namespace fs = std::filesystem;

namespace {

// One expected map: the label shown, the map file name as arena info spells it, whether it counts
// as CTF, and the archive or loose path holding its .bsp.
struct Listed {
    std::string label, mapFile;
    bool ctf;
    std::string source;
};

// Checks the count first, so the loop never reads past index.maps, then each row in place, so
// order is checked too; every expected list here runs by label with case ignored.
void ExpectMaps(const GameMapIndex& index, const std::vector<Listed>& expected) {
    ASSERT_EQ(index.maps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(index.maps[i].label, expected[i].label);
        EXPECT_EQ(index.maps[i].mapFile, expected[i].mapFile);
        EXPECT_EQ(index.maps[i].isCtf, expected[i].ctf);
        EXPECT_EQ(index.maps[i].source, expected[i].source);
    }
}

// Just the names of the unreadable files, in the index's order, which the tests expect to be file
// name order.
std::vector<std::string> UnreadableNames(const GameMapIndex& index) {
    std::vector<std::string> names;
    for (const UnreadableFile& file : index.unreadable) names.push_back(file.name);
    return names;
}

// The colour of a TGA levelshot's top left pixel, as B, G, R.
std::vector<int> TgaColour(const GamePicture& shot) {
    std::string problem;
    const auto image = DecodeTga(shot.bytes, problem);
    // An empty result never equals a three-value colour, so a levelshot that fails to decode shows
    // as a mismatch.
    if (!image) return {};
    return {image->pixels[0], image->pixels[1], image->pixels[2]};
}

// Arena info for the pack, opening with a // line that must be skipped. CTF follows the type with
// case ignored (charlie's "ffa CTF") or a ctf_ name (ctf_bravo, typed only ffa); hm_borg1's ctf
// type never counts since it is a stock map.
const std::string kPackArena =
    "// maps of the pack\n"
    "{ map \"Alpha\" longname \"Alpha Base\" type \"ffa tourney\" }\n"
    "{ map \"ctf_bravo\" type \"ffa\" }\n"
    "{ map \"charlie\" longname \"Charlie's Keep\" type \"ffa CTF\" }\n"
    "{ map \"delta\" longname \"Twin\" }\n"
    "{ map \"echo\" longname \"Twin\" }\n"
    "{ map \"siegemap\" longname \"Siege\" }\n"
    "{ map \"bad;name\" longname \"Injected\" }\n"
    "{ map \"ghost\" longname \"Ghost\" }\n"
    "{ map \"hm_borg1\" longname \"Borg Again\" type \"ctf\" }\n";

// The game folder of the cases: a stock pak, a map pack, a later
// pak overriding both, loose files overriding all, and two damaged archives.
struct PackFolder : BaseEfMaker {
    PackFolder() {
        // The stock pak: hm_borg1 has a .bsp and arena info yet stays off the list, borg1 has no
        // arena info, and its levelshot is still readable.
        Archive("pak0.pk3", {{"maps/hm_borg1.bsp", "stock bsp"},
                             {"maps/borg1.bsp", "single-player bsp"},
                             {"levelshots/hm_borg1.jpg", "JPEG of borg1"},
                             {"scripts/arenas.txt", "{ map \"hm_borg1\" longname \"Assimilation\" type \"ffa\" }"}});
        // Kept as an info_blocks fuzz seed, like the bot scripts.
        SaveFuzzSeed("info_blocks", "pack.arena", kPackArena);
        // ALPHA.BSP matches the arena's "Alpha" with case ignored; sub/deep.bsp lies in a
        // subfolder of maps; the ctf_bravo levelshot entry is named with a backslash yet is still
        // found.
        const std::vector<ZipFileSpec> pack = {
            {"maps/ALPHA.BSP", std::string(5000, 'a'), true},
            {"maps/ctf_bravo.bsp", "b", true},
            {"maps/charlie.bsp", "c", true},
            {"maps/delta.bsp", "d", true},
            {"maps/echo.bsp", "e", true},
            {"maps/siegemap.bsp", "s", true},
            {"maps/bad;name.bsp", "x", true},
            {"maps/sub/deep.bsp", "x", true},
            {"levelshots/Alpha.TGA", SolidTga(0, 0, 255), true},
            {"levelshots\\ctf_bravo.jpg", "JPEG of bravo", false},
            {"levelshots/charlie.tga", SolidTga(0, 255, 0), true},
            {"scripts/pack.arena", kPackArena, true},
        };
        // The pack's bytes are kept to build the two damaged copies at the end.
        const ZipBytes packZip = Archive("pak1.pk3", pack);
        // "Alpha Base" is ten characters; the copy under SCRIPTS/Pack.Arena in the later archive
        // matches pak1's scripts/pack.arena with case ignored and replaces it, so Alpha's label
        // becomes Alpha Prime while its source stays pak1.pk3, where its .bsp is.
        std::string overridden = kPackArena;
        overridden.replace(overridden.find("Alpha Base"), 10, "Alpha Prime");
        // alpha.tga here beats pak1's Alpha.TGA despite the case, and charlie.tga beats pak1's but
        // loses to the loose one below.
        Archive("zz_override.pk3", {{"levelshots/alpha.tga", SolidTga(255, 0, 0), false},
                                    {"levelshots/charlie.tga", SolidTga(255, 255, 255), true},
                                    {"SCRIPTS/Pack.Arena", overridden, true}});
        Loose("levelshots/charlie.tga", SolidTga(0, 255, 255));
        // A .bsp no arena info names, a loose file that is no archive and a folder whose name ends
        // in .pk3 add neither a map nor an unreadable entry.
        Loose("maps/stray.bsp", "a map no arena info names");
        Loose("readme.txt", "not an archive");
        fs::create_directories(baseEf / "folder.pk3");

        // Half of the pack loses its end of central directory record, so broken.pk3 is reported as
        // not a zip archive.
        WriteArchive("broken.pk3", packZip.bytes.substr(0, packZip.bytes.size() / 2));
        ZipBytes outside = packZip;
        // Offset 16 of the end record holds where the central directory starts; pointing it 100
        // bytes past the file's end gives the "outside the file" problem.
        PutU32(outside.bytes, outside.end + 16, static_cast<std::uint32_t>(outside.bytes.size() + 100));
        WriteArchive("outside.pk3", outside.bytes);
    }
};

TEST(GameMaps, ListsTheMapsThatArenaInfoNamesAndWhoseBspIsPresent) {
    PackFolder folder;
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    // Stock maps stay out (hm_borg1, whatever its arena info says); so do maps
    // without arena info (borg1, stray), without a .bsp (ghost), in a
    // subfolder (deep), and with a name the rotation cannot load (bad;name).
    // Long names label their maps, but not a shared one (Twin) or a stock
    // label (Siege); the override's arena file replaces the pack's.
    ExpectMaps(index, {
                          {"Alpha Prime", "Alpha", false, "pak1.pk3"},
                          {"Charlie's Keep", "charlie", true, "pak1.pk3"},
                          {"ctf_bravo", "ctf_bravo", true, "pak1.pk3"},
                          {"delta", "delta", false, "pak1.pk3"},
                          {"echo", "echo", false, "pak1.pk3"},
                          {"siegemap", "siegemap", false, "pak1.pk3"},
                      });
    // The two damaged archives are listed by name, and index.archives holds only the three that
    // opened, in name order.
    EXPECT_EQ(UnreadableNames(index), (std::vector<std::string>{"broken.pk3", "outside.pk3"}));
    EXPECT_NE(index.unreadable[0].problem.find("not a zip archive"), std::string::npos) << index.unreadable[0].problem;
    EXPECT_NE(index.unreadable[1].problem.find("outside the file"), std::string::npos) << index.unreadable[1].problem;
    ASSERT_EQ(index.archives.size(), 3u);
    EXPECT_EQ(FileNameOf(index.archives[0]), "pak0.pk3");
    EXPECT_EQ(FileNameOf(index.archives[2]), "zz_override.pk3");
}

TEST(GameMaps, ReadsEachLevelshotFromTheSourceThatWins) {
    PackFolder folder;
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    struct Case {
        const char* map;
        GamePictureFormat format;
        const char* source;
        std::vector<int> colour;  // TGA: top left pixel, B G R
        const char* bytes;        // JPEG: the bytes
    };
    // "alpha" and "ALPHA" find the same levelshot, so map names are matched with case ignored.
    const Case cases[] = {
        {"alpha", GamePictureFormat::Tga, "zz_override.pk3", {255, 0, 0}, nullptr},  // a later archive wins
        {"ALPHA", GamePictureFormat::Tga, "zz_override.pk3", {255, 0, 0}, nullptr},
        {"charlie", GamePictureFormat::Tga, "levelshots\\charlie.tga", {0, 255, 255}, nullptr},  // a loose file wins
        {"ctf_bravo", GamePictureFormat::Jpeg, "pak1.pk3", {}, "JPEG of bravo"},
        {"hm_borg1", GamePictureFormat::Jpeg, "pak0.pk3", {}, "JPEG of borg1"},  // stock maps have theirs too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        std::string problem;
        const std::optional<GamePicture> shot = ReadLevelshot(index, c.map, problem);
        ASSERT_TRUE(shot) << problem;
        EXPECT_EQ(shot->format, c.format);
        EXPECT_EQ(shot->source, c.source);
        if (c.bytes)
            EXPECT_EQ(shot->bytes, c.bytes);
        else
            EXPECT_EQ(TgaColour(*shot), c.colour);
    }
    // None of these has a levelshot file in the folder, and the empty name matches nothing;
    // problem, set beforehand to "stale", must come back empty.
    for (const char* none : {"delta", "stray", "ghost", ""}) {
        std::string problem = "stale";
        EXPECT_FALSE(ReadLevelshot(index, none, problem)) << none;
        EXPECT_EQ(problem, "") << none;
    }
}

// The TGA in the first archive beats both a later archive's JPEG and a loose JPEG, so format
// counts before source order.
TEST(GameMaps, ATgaLevelshotComesBeforeAJpegOneWhereverItLies) {
    BaseEfMaker folder;
    folder.Archive("a.pk3", {{"maps/m.bsp", "m"}, {"levelshots/m.tga", SolidTga(1, 2, 3)},
                             {"scripts/arenas.txt", "{ map m }"}});
    folder.Archive("b.pk3", {{"levelshots/m.jpg", "later JPEG"}});
    folder.Loose("levelshots/m.jpg", "loose JPEG");
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    std::string problem;
    const auto shot = ReadLevelshot(index, "m", problem);
    ASSERT_TRUE(shot) << problem;
    EXPECT_EQ(shot->format, GamePictureFormat::Tga);
    EXPECT_EQ(shot->source, "a.pk3");
}

TEST(GameMaps, AnArchiveWithUnreadableArenaInfoIsSkippedWhole) {
    BaseEfMaker folder;
    // kilo's arena file fails its checksum, so all of damaged.pk3 is skipped, its kilo.bsp too.
    ZipBytes damaged = MakeZip({{"maps/kilo.bsp", "k"}, {"scripts/kilo.arena", "{ map kilo }", true}});
    PutU32(damaged.bytes, damaged.directoryRecords[1] + 16, 0xdeadbeef);  // its checksum
    folder.WriteArchive("damaged.pk3", damaged.bytes);
    const std::string big(kLargestArenaText + 1, ' ');
    // lima's arena file is one byte over kLargestArenaText.
    folder.Archive("big.pk3", {{"maps/lima.bsp", "l"}, {"scripts/lima.arena", "{ map lima }" + big, true}});
    std::vector<ZipFileSpec> many = {{"maps/mike.bsp", "m"}};
    // Each of the five parts is 1000012 bytes, under the 1048576-byte limit the big.pk3 message
    // names, but together they make 5000060, over 4194304; four would make 4000048 and pass.
    for (int i = 0; i < 5; ++i)
        many.push_back({"scripts/part" + std::to_string(i) + ".arena", "{ map mike }" + std::string(1000000, ' '), true});
    folder.Archive("many.pk3", many);
    folder.Archive("good.pk3", {{"maps/november.bsp", "n"}, {"scripts/n.arena", "{ map november }", true}});
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    ExpectMaps(index, {{"november", "november", false, "good.pk3"}});
    // Unreadable archives come in name order, and only good.pk3 adds a map.
    ASSERT_EQ(UnreadableNames(index), (std::vector<std::string>{"big.pk3", "damaged.pk3", "many.pk3"}));
    EXPECT_NE(index.unreadable[0].problem.find("larger than 1048576 bytes"), std::string::npos);
    EXPECT_NE(index.unreadable[1].problem.find("checksum"), std::string::npos);
    EXPECT_NE(index.unreadable[2].problem.find("more than 4194304 bytes of arena info"), std::string::npos);
}

// A loose .bsp and a loose .arena make a map with no archive at all; the source keeps the file's
// own case (Lima) while mapFile follows arena info (lima).
TEST(GameMaps, LooseMapsAndArenaFilesCount) {
    BaseEfMaker folder;
    folder.Loose("maps/Lima.bsp", "loose map");
    folder.Loose("scripts/loose.arena", "{ map lima longname \"Lima Loose\" type ctf }");
    // The oversized loose arenas.txt is reported; notes.txt is not read as arena info, so its
    // longname never shows.
    folder.Loose("scripts/arenas.txt", std::string(kLargestArenaText + 1, ' '));
    folder.Loose("scripts/notes.txt", "{ map lima longname \"Not arena info\" }");
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    ExpectMaps(index, {{"Lima Loose", "lima", true, "maps\\Lima.bsp"}});
    ASSERT_EQ(UnreadableNames(index), std::vector<std::string>{"scripts\\arenas.txt"});
    EXPECT_TRUE(index.archives.empty());
}

TEST(GameMaps, LabelsAreUniqueAndReadable) {
    BaseEfMaker folder;
    const std::string arena =
        "{ map \"Siege\" }\n"                              // a file name that is a stock label
        "{ map oscar longname \"^1Red ^7Oscar\" }\n"       // colour codes left out
        "{ map papa longname \"Two\nlines\" }\n"           // line breaks as blanks
        "{ map quebec longname \"   \" }\n"                // blank: the file name
        "{ map romeo longname \"quebec\" }\n"              // another map's file name: not its label
        "{ map sierra longname \"CTF_Honor\" }\n"          // a stock label
        "{ map tango longname \"Tango\" }\n"
        "{ map TANGO longname \"Other Tango\" }\n";        // the same map again: the first block counts
    std::vector<ZipFileSpec> files = {{"scripts/arenas.txt", arena}};
    // Every map gets a .bsp, so none drops out for lack of one; tango.bsp serves both tango
    // blocks.
    for (const char* map : {"Siege", "oscar", "papa", "quebec", "romeo", "sierra", "tango"})
        files.push_back({std::string("maps/") + map + ".bsp", "bsp"});
    folder.Archive("labels.pk3", files);
    SaveFuzzSeed("info_blocks", "labels", arena);
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    // Labels that fall back to the file name (quebec, romeo, sierra) show it as arena info spelled
    // it, and the Siege map's label repeats its name in brackets.
    ExpectMaps(index, {
                          {"quebec", "quebec", false, "labels.pk3"},
                          {"Red Oscar", "oscar", false, "labels.pk3"},
                          {"romeo", "romeo", false, "labels.pk3"},
                          {"Siege (Siege)", "Siege", false, "labels.pk3"},
                          {"sierra", "sierra", false, "labels.pk3"},
                          {"Tango", "tango", false, "labels.pk3"},
                          {"Two lines", "papa", false, "labels.pk3"},
                      });
}

TEST(GameMaps, AFolderWithoutArchivesOrThatCannotBeReadListsNothing) {
    TempFolder empty;
    // An unset game folder scans nothing, not the current folder.
    BaseEfMaker current;
    // A map pack under a BaseEF in the folder made current, where a relative path from an empty
    // game folder would lead.
    current.Archive("pack.pk3", MapPackFiles());
    const fs::path before = fs::current_path();
    fs::current_path(current.root.path());  // where a relative "BaseEF" would be
    const GameMapIndex unset = ScanGameMaps(BaseEfFolder(""));
    // The current folder is restored before any check, so a failure leaves later tests where they
    // started.
    fs::current_path(before);
    EXPECT_TRUE(unset.maps.empty());
    EXPECT_TRUE(BaseEfFolder("").empty());
    // An empty folder, a missing one and an empty path all give an index with nothing in it, not
    // even unreadable entries.
    for (const fs::path& folder : {empty.path(), empty.path() / "missing", fs::path()}) {
        const GameMapIndex index = ScanGameMaps(PathText(folder));
        EXPECT_TRUE(index.maps.empty());
        EXPECT_TRUE(index.archives.empty());
        EXPECT_TRUE(index.unreadable.empty());
        EXPECT_TRUE(index.levelshots.empty());
    }
}

TEST(GameMaps, ReportsALevelshotThatCannotBeRead) {
    BaseEfMaker folder;
    ZipBytes zip = MakeZip({{"maps/uniform.bsp", "u"}, {"levelshots/uniform.tga", SolidTga(9, 9, 9), true},
                            {"scripts/arenas.txt", "{ map uniform } { map victor }"}});
    // Entry 1 is uniform.tga; the scan still lists both maps, so the bad checksum is met only when
    // the levelshot is read.
    PutU32(zip.bytes, zip.directoryRecords[1] + 16, 0);  // its checksum
    folder.WriteArchive("u.pk3", zip.bytes);
    folder.Loose("maps/victor.bsp", "v");
    // Written empty, then grown to one byte over kLargestLevelshot without writing its contents.
    folder.Loose("levelshots/victor.jpg", "");
    fs::resize_file(folder.baseEf / "levelshots" / "victor.jpg", kLargestLevelshot + 1);
    const GameMapIndex index = ScanGameMaps(PathText(folder.baseEf));
    ASSERT_EQ(index.maps.size(), 2u);
    std::string problem;
    EXPECT_FALSE(ReadLevelshot(index, "uniform", problem));
    EXPECT_NE(problem.find("u.pk3: its entry \"levelshots/uniform.tga\" fails its checksum"), std::string::npos)
        << problem;
    EXPECT_FALSE(ReadLevelshot(index, "victor", problem));
    EXPECT_NE(problem.find("levelshots\\victor.jpg is larger than 16777216 bytes"), std::string::npos) << problem;
    // Gone since the scan.
    fs::remove(folder.baseEf / "u.pk3");
    EXPECT_FALSE(ReadLevelshot(index, "uniform", problem));
    EXPECT_NE(problem.find("u.pk3 cannot be opened"), std::string::npos) << problem;
}

TEST(GameMaps, BaseEfFolderOfTheRecordedGameFolder) {
    // One backslash and BaseEF are added whether or not the folder ends in a backslash, and UTF-8
    // bytes pass through unchanged.
    EXPECT_EQ(BaseEfFolder("C:\\Games\\EF\\"), "C:\\Games\\EF\\BaseEF");
    EXPECT_EQ(BaseEfFolder("C:\\Games\\EF"), "C:\\Games\\EF\\BaseEF");
    EXPECT_EQ(BaseEfFolder("\\games\\\xc3\xa9t\xc3\xa9\\"), "\\games\\\xc3\xa9t\xc3\xa9\\BaseEF");
}

}  // namespace
