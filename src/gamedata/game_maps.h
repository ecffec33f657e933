#pragma once
// The maps and bots of the game folder. The maps are found as the game's own
// server menu finds them: every map that the game's arena info names and whose .bsp is present
// in BaseEF, either in a pak file (BaseEF\*.pk3, zip archives read in name
// order, a later one overriding an earlier one for the same file) or loose in
// BaseEF\maps, BaseEF\levelshots or BaseEF\scripts, which override the
// archives. Names are matched without regard to case, as the game does.
// The bots are those the game's addbot knows: the blocks of scripts/bots.txt
// (the one copy the game opens) and of every scripts/*.bot (see bot_roster.h).
// One scan reads each archive once: its directory and its small arena and bot
// files; a levelshot or a bot's icon is read when it is about to be shown.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/zip_directory.h"

// The most that is inflated or read of one file.
inline constexpr std::size_t kLargestLevelshot = 16u << 20;
inline constexpr std::size_t kLargestArenaText = 1u << 20;
// The most arena text that one archive may hold in all.
inline constexpr std::size_t kLargestArenaTextPerArchive = 4u << 20;
// Likewise for bot files.
inline constexpr std::size_t kLargestBotText = 1u << 20;
inline constexpr std::size_t kLargestBotTextPerArchive = 4u << 20;
// The largest bot icon that is read.
inline constexpr std::size_t kLargestBotIcon = 4u << 20;
// The most of the player models' groups.cfg and animation.cfg that one archive may hold in all.
inline constexpr std::size_t kLargestModelTextPerArchive = 4u << 20;
// The longest map name that the game loads: "maps/" + name + ".bsp" in 63 characters.
inline constexpr std::size_t kLongestMapName = 54;

// A map beyond the stock ones.
struct FoundMap {
    std::string mapFile;  // as the arena info names it; the rotation loads it by this name
    std::string label;    // unique among the stock labels and the other found maps
    bool isCtf = false;
    std::string source;   // the archive's file name, or "maps\<name>.bsp" for a loose map
    int archive = -1;     // the archive of its .bsp (into GameMapIndex::archives); -1 when loose
};

// Where a file lies: an entry of one of the index's archives, or a loose file.
struct GameFile {
    int archive = -1;  // into GameMapIndex::archives; -1 for a loose file
    ZipEntry entry;
    std::string loose;  // the loose file's path
};

// The files of one picture of the game (a levelshot or a bot's icon).
struct GamePictureFiles {
    std::optional<GameFile> tga;  // the game looks for a .tga first
    std::optional<GameFile> jpg;
};

struct UnreadableFile {
    std::string name;     // the archive's file name (or a loose file's, under scripts\)
    std::string problem;  // why, in plain words
};

// A bot that addbot can add, from the game's bot files.
struct GameBot {
    std::string name;       // what addbot takes; unique in the roster, whatever the case
    std::string shownName;  // its funname without colour codes and control characters, or its name
    std::string model;      // "model" or "model/skin", as the bot file says
    std::string source;     // the archive's file name, or "scripts\<file>" for a loose file
};

struct GameMapIndex {
    std::string baseEf;                      // UTF-8, "\" separators
    std::vector<std::string> archives;       // the archives read (full paths), in reading order
    std::vector<UnreadableFile> unreadable;  // archives (and loose arena files) skipped
    std::vector<FoundMap> maps;  // the maps beyond the stock ones, sorted by label
    std::map<std::string, GamePictureFiles> levelshots;  // by lower-case map name, stock maps too
    std::vector<GameBot> bots;               // the roster, sorted by shown name
    std::vector<UnreadableFile> botProblems;  // bot files skipped
    std::vector<std::string> botsLeftOutIn;   // the sources of bots left out for their names
    std::map<std::string, GamePictureFiles> botIcons;  // in archives, by lower-case "<model>/<skin>"
    // The races of the archives' player models (see race_groups.h), sorted.
    std::vector<std::string> races;
};

// BaseEF of the game folder as the program holds it (UTF-8, "\" separators,
// with or without a trailing one); empty while the game folder is unset.
std::string BaseEfFolder(const std::string& gameFolder);

// The archive's file name, without its folder.
std::string FileNameOf(const std::string& path);

// The maps in `baseEf`. An empty path or a folder that cannot be read gives an
// empty index;
// an archive that is damaged or unsupported is skipped and listed in
// `unreadable` with its problem. Nothing is ever written.
GameMapIndex ScanGameMaps(const std::string& baseEf);

enum class GamePictureFormat { Jpeg, Tga };

// A picture of the game as its file holds it: a map's levelshot or a bot's icon.
struct GamePicture {
    GamePictureFormat format = GamePictureFormat::Jpeg;
    std::string bytes;
    std::string source;  // the archive's file name, or the loose file's name under BaseEF
};

// The game's levelshot of `mapFile` (any case), at most kLargestLevelshot
// bytes: nullopt when the game has none, or with `problem` set when it cannot
// be read.
std::optional<GamePicture> ReadLevelshot(const GameMapIndex& index, std::string_view mapFile, std::string& problem);

// The icon of a bot's model ("model" or "model/skin"), as the game's menus
// show it: models/players/<model>/icon_<skin> (icon_default without a skin,
// or when the skin has none), a .tga before a .jpg, a loose file before the
// archives; at most kLargestBotIcon bytes. nullopt when there is none, or with
// `problem` set when it cannot be read.
std::optional<GamePicture> ReadBotIcon(const GameMapIndex& index, std::string_view model, std::string& problem);
