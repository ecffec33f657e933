#pragma once
// The maps of the game folder, found as the game's own server menu finds
// them: every map that the game's arena info names and whose .bsp is present
// in BaseEF, either in a pak file (BaseEF\*.pk3, zip archives read in name
// order, a later one overriding an earlier one for the same file) or loose in
// BaseEF\maps, BaseEF\levelshots or BaseEF\scripts, which override the
// archives. Names are matched without regard to case, as the game does.
// Scanning reads the archives' directories and their small arena files only;
// a levelshot is read when it is about to be shown.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/zip_directory.h"

// The most that is inflated or read of one file.
inline constexpr std::size_t kLargestLevelshot = 16u << 20;
inline constexpr std::size_t kLargestArenaText = 1u << 20;
// The most arena text that one archive may hold in all.
inline constexpr std::size_t kLargestArenaTextPerArchive = 4u << 20;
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
    std::filesystem::path loose;
};

struct LevelshotFiles {
    std::optional<GameFile> tga;  // the game looks for a .tga first
    std::optional<GameFile> jpg;
};

struct UnreadableFile {
    std::string name;     // the archive's file name (or a loose arena file's, under scripts\)
    std::string problem;  // why, in plain words
};

struct GameMapIndex {
    std::filesystem::path baseEf;
    std::vector<std::filesystem::path> archives;  // the archives read, in reading order
    std::vector<UnreadableFile> unreadable;       // archives (and loose arena files) skipped
    std::vector<FoundMap> maps;  // the maps beyond the stock ones, sorted by label
    std::map<std::string, LevelshotFiles> levelshots;  // by lower-case map name, stock maps too
};

// BaseEF of the game folder as the program holds it (UTF-8, "\" separators,
// with or without a trailing one); empty while the game folder is unset.
std::filesystem::path BaseEfFolder(const std::string& gameFolder);

// The maps in `baseEf`. An empty path or a folder that cannot be read gives an
// empty index;
// an archive that is damaged or unsupported is skipped and listed in
// `unreadable` with its problem. Nothing is ever written.
GameMapIndex ScanGameMaps(const std::filesystem::path& baseEf);

enum class LevelshotFormat { Jpeg, Tga };

struct Levelshot {
    LevelshotFormat format = LevelshotFormat::Jpeg;
    std::string bytes;
    std::string source;  // the archive's file name, or "levelshots\<name>"
};

// The game's levelshot of `mapFile` (any case), at most kLargestLevelshot
// bytes: nullopt when the game has none, or with `problem` set when it cannot
// be read.
std::optional<Levelshot> ReadLevelshot(const GameMapIndex& index, std::string_view mapFile, std::string& problem);
