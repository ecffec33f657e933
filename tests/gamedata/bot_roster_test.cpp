// The bots of a game folder, read from made-up pak files and loose files as
// the game's addbot finds them, and their icons.
#include "gamedata/bot_roster.h"

#include <gtest/gtest.h>

#include "gamedata/tga_image.h"
#include "support/fuzz_seeds.h"
#include "support/game_folder_maker.h"

namespace fs = std::filesystem;

namespace {

// One expected bot: name and model as the scan should report them, the shown name as shownName
// should read, and source, which is an archive's file name or a loose file's path relative to
// BaseEF with backslashes, as in "scripts\bots.txt".
struct Bot {
    std::string name, shown, model, source;
};

// A game folder to build: archives are written in list order under their file names, then each
// loose file under its relative path; loose defaults to empty so a case may give archives alone.
struct Folder {
    std::vector<std::pair<std::string, std::vector<ZipFileSpec>>> archives;
    std::vector<std::pair<std::string, std::string>> loose = {};
};

// Writes the folder into game's BaseEF and scans it, so every case sees only its own files. Each
// entry under scripts/ is also kept as an info_blocks fuzz seed named after its archive and its
// path without the eight characters of "scripts/", as in "pak0.pk3-bots.txt".
GameMapIndex Scan(const BaseEfMaker& game, const Folder& folder) {
    for (const auto& [name, files] : folder.archives) {
        game.Archive(name, files);
        for (const ZipFileSpec& file : files)
            if (file.name.starts_with("scripts/")) SaveFuzzSeed("info_blocks", name + "-" + file.name.substr(8), file.data);
    }
    for (const auto& [name, bytes] : folder.loose) game.Loose(name, bytes);
    return ScanGameMaps(PathText(game.baseEf));
}

TEST(BotRoster, ReadsTheBotsAsTheGameLoadsThem) {
    struct Case {
        const char* name;
        Folder folder;
        std::vector<Bot> expected;  // sorted by shown name
    };
    // Pak1.pk3 sorts after pak0.pk3 only when case is ignored, since in byte order "P" comes
    // before "p"; getting Bravo alone shows that a single bots.txt is taken and that archive order
    // ignores case, and its funname loses its colour codes and the control byte.
    const Case cases[] = {
        {"bots.txt of the last archive in name order",
         {{{"pak0.pk3", {{"scripts/bots.txt", "{ name Alpha model munro }"}}},
           {"Pak1.pk3", {{"scripts/bots.txt", "{ name Bravo funname \"^1Bra^7vo\x01\" model telsia/blue }", true}}}}},
         {{"Bravo", "Bravo", "telsia/blue", "Pak1.pk3"}}},
        {"a loose bots.txt over the archives",
         {{{"zz.pk3", {{"scripts/bots.txt", "{ name Bravo }"}}}}, {{"scripts/bots.txt", "{ name Charlie }"}}},
         {{"Charlie", "Charlie", "", "scripts\\bots.txt"}}},
        {"every .bot file, each copy as the game would open it",
         {{{"pak0.pk3", {{"scripts/a.bot", "{ name Alpha }"}, {"scripts/b.bot", "{ name Bravo }"}}},
           {"pak1.pk3", {{"scripts/A.BOT", "{ name Alpha2 }"}, {"scripts/c.bot", "{ name Charlie } { name Delta }"}}}},
          {{"scripts/d.bot", "{ name Echo funname \"  ^2E c h o  \" }"}}},
         {{"Alpha2", "Alpha2", "", "pak1.pk3"},
          {"Bravo", "Bravo", "", "pak0.pk3"},
          {"Charlie", "Charlie", "", "pak1.pk3"},
          {"Delta", "Delta", "", "pak1.pk3"},
          {"Echo", "E c h o", "", "scripts\\d.bot"}}},
        {"a name defined twice: the first loaded, whatever the case",
         {{{"pak0.pk3",
            {{"scripts/bots.txt", "{ name Munro funname First } { name MUNRO funname Second }"},
             {"scripts/a.bot", "{ name munro funname Third } { funname Nameless }"}}}}},
         {{"Munro", "First", "", "pak0.pk3"}}},
        {"sorted by shown name, any case",
         {{{"pak0.pk3", {{"scripts/bots.txt", "{ name b funname zed } { name a funname Yan } { name c }"}}}}},
         {{"c", "c", "", "pak0.pk3"}, {"a", "Yan", "", "pak0.pk3"}, {"b", "zed", "", "pak0.pk3"}}},
    };
    // In the third case pak1's A.BOT replaces pak0's a.bot (Alpha2, not Alpha) and the loose d.bot
    // adds Echo with its funname trimmed; in the fourth the block without a name is dropped
    // without being reported, as the empty botProblems below confirms. A fresh BaseEfMaker per
    // case keeps folders from mixing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseEfMaker game;
        const GameMapIndex index = Scan(game, c.folder);
        ASSERT_EQ(index.bots.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(c.expected[i].name);
            EXPECT_EQ(index.bots[i].name, c.expected[i].name);
            EXPECT_EQ(index.bots[i].shownName, c.expected[i].shown);
            EXPECT_EQ(index.bots[i].model, c.expected[i].model);
            EXPECT_EQ(index.bots[i].source, c.expected[i].source);
        }
        EXPECT_TRUE(index.botProblems.empty());
        EXPECT_TRUE(index.botsLeftOutIn.empty());
    }
}

// Of the names in badNames only the 35-character one survives: the 36-character one and those
// holding a blank, tab, semicolon, quote, backslash or a non-ASCII byte are left out, and
// names.pk3 is listed once in botsLeftOutIn, not once per name.
TEST(BotRoster, LeavesOutNamesTheScriptCannotCarryAndSkipsDamagedFiles) {
    BaseEfMaker game;
    const std::string badNames =
        "{ name \"Two Words\" } { name semi;colon } { name quo\"te } { name \"tab\there\" } { name back\\slash }\n"
        "{ name \"Jos\xe9\" } { name " + std::string(36, 'x') + " } { name " + std::string(35, 'y') + " }\n";
    // Entry 1 is bad.bot; with its checksum zeroed only that entry fails, so Good from good.bot
    // and the kilo map of the same archive are still found.
    ZipBytes damaged = MakeZip({{"scripts/good.bot", "{ name Good }"}, {"scripts/bad.bot", "{ name Lost }", true},
                                {"maps/kilo.bsp", "k"}, {"scripts/kilo.arena", "{ map kilo }"}});
    PutU32(damaged.bytes, damaged.directoryRecords[1] + 16, 0);  // the checksum of bad.bot
    game.WriteArchive("damaged.pk3", damaged.bytes);
    // huge.bot is one byte over kLargestBotText, so it is reported under its loose path instead of
    // read.
    const GameMapIndex index = Scan(game, {{{"names.pk3", {{"scripts/bots.txt", badNames}}}},
                                           {{"scripts/huge.bot", std::string(kLargestBotText + 1, ' ')}}});
    ASSERT_EQ(index.bots.size(), 2u);
    EXPECT_EQ(index.bots[0].name, "Good");
    EXPECT_EQ(index.bots[1].name, std::string(35, 'y'));
    EXPECT_EQ(index.botsLeftOutIn, std::vector<std::string>{"names.pk3"});
    ASSERT_EQ(index.botProblems.size(), 2u);
    EXPECT_EQ(index.botProblems[0].name, "damaged.pk3");
    // The damaged archive's problem names the entry that failed, not only the archive.
    EXPECT_NE(index.botProblems[0].problem.find("scripts/bad.bot"), std::string::npos);
    EXPECT_EQ(index.botProblems[1].name, "scripts\\huge.bot");
    ASSERT_EQ(index.maps.size(), 1u) << "the damaged archive's maps stay";

    // The two PK3 files counted are damaged.pk3 and names.pk3, the only archives in this folder.
    const std::string note = BotRosterNote(index);
    EXPECT_NE(note.find("Found 2 bots in 2 PK3 files of the BaseEF folder."), std::string::npos) << note;
    EXPECT_NE(note.find("Files that could not be read were skipped: damaged.pk3, scripts\\huge.bot."), std::string::npos)
        << note;
    EXPECT_NE(note.find("cannot carry were left out, in: names.pk3."), std::string::npos) << note;
}

TEST(BotRoster, TheNoteSaysWhereVexlarLookedWhenThereAreNoBots) {
    // An index never filled by a scan has no folder to name, so the note says so instead of
    // pointing at a path.
    GameMapIndex unset;
    EXPECT_EQ(BotRosterNote(unset),
              "No bots: no game folder is recorded, so Vexlar had nowhere to look for the game's bot files.");
    // A folder holding only a map pack scans fine but yields no bots; the note then names both
    // places searched and the scanned folder's path.
    BaseEfMaker game;
    game.Archive("maps.pk3", MapPackFiles());
    const GameMapIndex index = ScanGameMaps(PathText(game.baseEf));
    EXPECT_TRUE(index.bots.empty());
    EXPECT_EQ(BotRosterNote(index), "No bots found. Vexlar looked for scripts\\bots.txt and scripts\\*.bot in the "
                                    "PK3 files and the scripts folder of " + PathText(game.baseEf) + ".");
}

// A bare model uses icon_default, "model/skin" uses icon_<skin> and else icon_default, path case
// is ignored (Telsia's mixed-case entry), a later archive beats an earlier one and a loose file
// beats both, even a loose JPEG over an archived TGA; within one archive a TGA comes before a
// JPEG.
TEST(BotRoster, IconsInBothFormatsLooseOverArchives) {
    BaseEfMaker game;
    game.Archive("pak0.pk3", {{"models/players/munro/icon_default.tga", SolidTga(1, 1, 1), true},
                              {"models/players/munro/icon_red.tga", SolidTga(2, 2, 2)},
                              {"Models/Players/Telsia/Icon_Blue.jpg", "JPEG of telsia"},
                              {"models/players/chell/icon_default.jpg", "JPEG of chell"},
                              {"models/players/chell/icon_default.tga", SolidTga(3, 3, 3)}});
    game.Archive("pak1.pk3", {{"models/players/munro/icon_default.tga", SolidTga(4, 4, 4)}});
    game.Loose("models/players/munro/icon_red.jpg", "loose JPEG of munro");
    const GameMapIndex index = ScanGameMaps(PathText(game.baseEf));
    struct Case {
        const char* model;
        // pixels[0] of the decoded image is its first byte, the blue of the top left pixel; the
        // JPEG entries here are plain text, so they are compared as bytes and never decoded.
        const char* expected;  // "tga:<blue>" with the TGA's colour, "jpg:<bytes>", or "" for none
        const char* source;
    };
    const Case cases[] = {
        {"munro", "tga:4", "pak1.pk3"},               // icon_default; the later archive
        {"munro/red", "jpg:loose JPEG of munro", "models\\players\\munro\\icon_red.jpg"},
        {"telsia/blue", "jpg:JPEG of telsia", "pak0.pk3"},
        {"telsia/green", "", ""},                     // neither icon_green nor icon_default
        {"chell/none", "tga:3", "pak0.pk3"},          // icon_default, a .tga before a .jpg
        {"../munro", "", ""},
        {"", "", ""},
    };
    // "../munro" and the empty model both get no icon.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        std::string problem;
        // problem stays empty both when an icon is found and when none exists, so no icon is not
        // an error.
        const std::optional<GamePicture> icon = ReadBotIcon(index, c.model, problem);
        EXPECT_EQ(problem, "");
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(icon);
            continue;
        }
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->source, c.source);
        if (icon->format == GamePictureFormat::Tga) {
            const auto image = DecodeTga(icon->bytes, problem);
            ASSERT_TRUE(image) << problem;
            EXPECT_EQ("tga:" + std::to_string(image->pixels[0]), c.expected);
        } else {
            EXPECT_EQ("jpg:" + icon->bytes, c.expected);
        }
    }
}

}  // namespace
