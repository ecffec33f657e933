/*
 * Builds the list of non-stock maps in a BaseEF folder and finds each map's levelshot on demand.
 * ScanGameMaps collects the .pk3 archives in case-insensitive name order and passes each one to
 * ReadArchive, which records its map, levelshot and arena entries in shared Tables keyed by
 * lower-case name, so a later archive replaces an earlier one. ReadLooseFiles runs next, so loose
 * files replace archive entries under the same key. ListMaps then parses the arena texts, keeps
 * named maps whose .bsp was found and that the catalogue does not hold, and gives each a unique
 * label. ReadLevelshot later uses the archive number or loose path stored in the index to read one
 * picture.
 */
#include "maps/game_maps.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "maps/arena_info.h"
#include "maps/map_catalogue.h"
#include "platform/ansi_text.h"

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A file name as the game compares them: any case, "\" the same as "/".
std::string Key(std::string_view name) {
    std::string key(name);
    // Backslashes become slashes and A to Z are lowered, so "Maps\CTF_X.BSP" and "maps/ctf_x.bsp"
    // both give the key "maps/ctf_x.bsp".
    for (char& c : key) c = c == '\\' ? '/' : LowerAscii(c);
    return key;
}

// Compares lower-cased bytes first, then the shorter name first, then plain byte order, so names
// that differ only in case still keep a fixed order: "Map" comes before "map" because 'M' (0x4D)
// is less than 'm' (0x6D).
bool LessNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::string Utf8Name(const fs::path& path) {
    // Going through u8string gives the name as UTF-8 bytes whatever the system code page is.
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

// What a file is to the map list, by its name inside BaseEF.
enum class Kind { Other, Map, TgaShot, JpgShot, Arena };

struct Classified {
    Kind kind = Kind::Other;
    std::string name;  // lower case: the map's name, or the arena file's name
};

// Takes a key as Key makes it. For example, "maps/ctf_x.bsp" gives Map "ctf_x", but
// "maps/sub/x.bsp" gives Other, because the name left between folder and ending holds a '/'.
Classified Classify(std::string_view key) {
    const auto inFolder = [&](std::string_view folder, std::string_view ending) -> std::optional<std::string> {
        // The key must be longer than folder plus ending, so "maps/.bsp" with its empty name is
        // rejected.
        if (key.size() <= folder.size() + ending.size() || !key.starts_with(folder) || !key.ends_with(ending))
            return std::nullopt;
        std::string_view name = key.substr(folder.size(), key.size() - folder.size() - ending.size());
        if (name.find('/') != std::string_view::npos) return std::nullopt;
        return std::string(name);
    };
    if (auto name = inFolder("maps/", ".bsp")) return {Kind::Map, *name};
    if (auto name = inFolder("levelshots/", ".tga")) return {Kind::TgaShot, *name};
    if (auto name = inFolder("levelshots/", ".jpg")) return {Kind::JpgShot, *name};
    if (key == "scripts/arenas.txt") return {Kind::Arena, "arenas.txt"};
    // The ending stays on the name, so an arena file never shares its arenaTexts key with
    // arenas.txt; "scripts/arenas.arena" is kept as "arenas.arena".
    if (auto name = inFolder("scripts/", ".arena")) return {Kind::Arena, *name + ".arena"};
    return {};
}

// A name that the rotation can load and write safely: "map <name>" inside a
// quoted console command, so no blanks, quotes, separators or command breaks.
bool IsLoadableMapName(std::string_view name) {
    // kLongestMapName keeps "maps/" + name + ".bsp" within 63 characters: 5 + 54 + 4 = 63.
    if (name.empty() || name.size() > kLongestMapName || name == "." || name == "..") return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || std::string_view("\"';\\/:*?<>|").find(c) != std::string_view::npos) return false;
    return true;
}

// A long name as a list shows it: the game's colour codes (^ and a letter
// or digit) left out, control characters as blanks, no blanks at the ends.
std::string CleanLongName(std::string_view raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // "^1Red" gives "Red". A '^' at the end, or one followed by punctuation, is kept.
        if (c == '^' && i + 1 < raw.size() && std::isalnum(static_cast<unsigned char>(raw[i + 1]))) {
            ++i;
            continue;
        }
        // The cast to unsigned keeps bytes from 0x80 up, which are code-page letters, instead of
        // turning them into blanks.
        text += static_cast<unsigned char>(c) < ' ' || c == 0x7f ? ' ' : c;
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return AnsiToUtf8(text);
}

// Every map here is keyed by lower-case name, so an insert under an existing key replaces the
// earlier file. That is how later archives and loose files override earlier ones.
struct Tables {
    std::map<std::string, GameFile> maps, tgaShots, jpgShots;
    std::map<std::string, std::string> arenaTexts;  // by lower-case file name
};

// Arena kinds are ignored here; their texts go straight into arenaTexts once read.
void Note(Tables& tables, Kind kind, const std::string& name, GameFile file) {
    switch (kind) {
        case Kind::Map: tables.maps[name] = std::move(file); break;
        case Kind::TgaShot: tables.tgaShots[name] = std::move(file); break;
        case Kind::JpgShot: tables.jpgShots[name] = std::move(file); break;
        default: break;
    }
}

// One archive: its directory, then every arena file in it, which must all
// read; otherwise the archive is skipped as a whole.
void ReadArchive(const fs::path& path, GameMapIndex& index, Tables& tables) {
    const std::string name = Utf8Name(path);
    SystemError error;
    const std::optional<ByteSource> source = ByteSource::File(path, error);
    if (!source) {
        index.unreadable.push_back({name, "it cannot be opened: " + error.description});
        return;
    }
    std::string problem;
    const std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(*source, problem);
    if (!entries) {
        index.unreadable.push_back({name, problem});
        return;
    }
    // Arena texts are gathered here and moved into tables only at the end, so an archive that
    // fails partway leaves no map, shot or arena text behind.
    std::vector<std::pair<std::string, std::string>> arenas;
    std::size_t arenaBytes = 0;
    for (const ZipEntry& entry : *entries) {
        const Classified what = Classify(Key(entry.name));
        if (what.kind != Kind::Arena) continue;
        std::string text;
        if (!ExtractZipEntry(*source, entry, kLargestArenaText, text, problem)) {
            index.unreadable.push_back({name, problem});
            return;
        }
        arenaBytes += text.size();
        // This is a running total over all arena entries of the archive: texts of 3 MiB and 2 MiB
        // make 5 MiB, which exceeds the 4 MiB limit, and the whole archive is skipped.
        if (arenaBytes > kLargestArenaTextPerArchive) {
            index.unreadable.push_back({name, "it holds more than " + std::to_string(kLargestArenaTextPerArchive) +
                                                  " bytes of arena info"});
            return;
        }
        arenas.emplace_back(what.name, std::move(text));
    }
    // The archive gets its number only once it has passed every check, so GameFile::archive always
    // indexes an entry of index.archives.
    const int number = static_cast<int>(index.archives.size());
    index.archives.push_back(path);
    for (const ZipEntry& entry : *entries) {
        const Classified what = Classify(Key(entry.name));
        if (what.kind == Kind::Other || what.kind == Kind::Arena) continue;
        GameFile file;
        file.archive = number;
        file.entry = entry;
        Note(tables, what.kind, what.name, std::move(file));
    }
    for (auto& [arena, text] : arenas) tables.arenaTexts[arena] = std::move(text);
}

// The regular files of a folder, with their names; none when it cannot be read.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads stop the loop at the first error instead of throwing, so a missing
    // or unreadable folder gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // A file whose status cannot be read counts as not regular.
        if (it->is_regular_file(ignored)) files.push_back(it->path());
    }
    return files;
}

void ReadLooseFiles(const fs::path& baseEf, GameMapIndex& index, Tables& tables) {
    for (const char* folder : {"maps", "levelshots", "scripts"}) {
        std::vector<fs::path> files = FilesIn(baseEf / folder);
        // Paths are sorted so that, among loose files with the same key, the last in path order
        // wins.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string name = Utf8Name(file);
            // Each file is classified under the folder it was found in, so a .tga inside maps
            // counts as Other.
            const Classified what = Classify(Key(std::string(folder) + "/" + name));
            if (what.kind == Kind::Other) continue;
            if (what.kind != Kind::Arena) {
                GameFile loose;
                loose.loose = file;
                Note(tables, what.kind, what.name, std::move(loose));
                continue;
            }
            const std::string shown = std::string(folder) + "\\" + name;
            SystemError error;
            const std::optional<ByteSource> source = ByteSource::File(file, error);
            std::string text;
            if (!source) {
                index.unreadable.push_back({shown, "it cannot be opened: " + error.description});
            } else if (source->Size() > kLargestArenaText) {
                index.unreadable.push_back({shown, "it is larger than " + std::to_string(kLargestArenaText) + " bytes"});
            } else if (!source->Read(0, static_cast<std::size_t>(source->Size()), text)) {
                index.unreadable.push_back({shown, "it cannot be read"});
            } else {
                // The text is stored only when it reads in full. A loose arena file that fails
                // leaves any archive text of the same name in place.
                tables.arenaTexts[what.name] = std::move(text);
            }
        }
    }
}

std::string SourceOf(const GameMapIndex& index, const GameFile& file, std::string_view looseFolder) {
    // Archive files are shown by the archive's name; loose files are shown by folder and name with
    // a backslash, as the game folder writes them.
    if (file.archive >= 0) return Utf8Name(index.archives[static_cast<std::size_t>(file.archive)]);
    return std::string(looseFolder) + "\\" + Utf8Name(file.loose);
}

struct Candidate {
    FoundMap map;
    std::string longName;
};

void ListMaps(const Tables& tables, GameMapIndex& index) {
    std::set<std::string> stockFiles;
    std::set<std::string> taken;  // labels
    // The stock map files are excluded from the found maps, and the stock labels count as taken
    // from the start.
    for (const MapEntry& entry : MapCatalogue()) {
        stockFiles.insert(Key(entry.MapFile));
        taken.emplace(entry.ListLabel);
    }

    // arenas.txt first, then the .arena files in name order; the first block
    // that names a map describes it.
    std::vector<const std::string*> texts;
    if (auto it = tables.arenaTexts.find("arenas.txt"); it != tables.arenaTexts.end()) texts.push_back(&it->second);
    // std::map iterates in key order, so the .arena files follow in lower-case name order.
    for (const auto& [name, text] : tables.arenaTexts)
        if (name != "arenas.txt") texts.push_back(&text);

    std::set<std::string> named;
    std::vector<Candidate> candidates;
    for (const std::string* text : texts) {
        for (const ArenaInfo& info : ParseArenaInfo(*text)) {
            if (!IsLoadableMapName(info.map)) continue;
            const std::string key = Key(info.map);
            const auto bsp = tables.maps.find(key);
            // A map named again in a later block is skipped because named already holds it. Maps
            // without a .bsp, and stock maps, are dropped.
            if (bsp == tables.maps.end() || !named.insert(key).second || stockFiles.count(key)) continue;
            Candidate c;
            c.map.mapFile = info.map;
            // A map counts as CTF when its arena info lists the type "ctf" or when its file name
            // starts with "ctf_".
            c.map.isCtf = HasArenaType(info, "ctf") || key.starts_with("ctf_");
            c.map.source = SourceOf(index, bsp->second, "maps");
            c.map.archive = bsp->second.archive;
            c.longName = CleanLongName(info.longName);
            candidates.push_back(std::move(c));
        }
    }

    // A long name labels its map when no other map has it as its long name or
    // file name and it is no stock label; otherwise, and without one, the file
    // name does. A label that is still taken gets the file name (and a number)
    // added.
    std::map<std::string, int> longNames;
    for (const Candidate& c : candidates) {
        // Long names and file names share one count. If map A has the long name "Base" and map B's
        // file is "Base", the count is 2, so A is labelled by its file name.
        if (!c.longName.empty()) ++longNames[c.longName];
        ++longNames[c.map.mapFile];
    }
    // Sorting by file key makes numbered labels follow file-name order.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return Key(a.map.mapFile) < Key(b.map.mapFile); });
    for (Candidate& c : candidates) {
        std::string label = c.longName;
        if (label.empty() || longNames[label] > 1 || taken.count(label)) label = c.map.mapFile;
        // For example, if the file name "dm1" is also taken, the label becomes "dm1 (dm1)"; if
        // that is taken too, it becomes "dm1 (dm1) 2", then "dm1 (dm1) 3", and so on.
        if (taken.count(label)) {
            const std::string base = label + " (" + c.map.mapFile + ")";
            label = base;
            for (int n = 2; taken.count(label); ++n) label = base + " " + std::to_string(n);
        }
        taken.insert(label);
        c.map.label = std::move(label);
        index.maps.push_back(std::move(c.map));
    }
    std::sort(index.maps.begin(), index.maps.end(),
              [](const FoundMap& a, const FoundMap& b) { return LessNoCase(a.label, b.label); });
}

}  // namespace

fs::path BaseEfFolder(const std::string& gameFolder) {
    if (gameFolder.empty()) return {};
    std::string text = gameFolder;
#ifndef _WIN32
    // Off Windows, a backslash is no separator, so backslashes are turned into slashes.
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    // Building the path from a u8string makes the path read the text as UTF-8.
    return fs::path(std::u8string(text.begin(), text.end())) / "BaseEF";
}

GameMapIndex ScanGameMaps(const fs::path& baseEf) {
    GameMapIndex index;
    index.baseEf = baseEf;
    if (baseEf.empty()) return index;
    std::vector<fs::path> archives;
    for (fs::path& file : FilesIn(baseEf)) {
        const std::string name = Utf8Name(file);
        // The .pk3 ending is matched in any case.
        if (Key(name).ends_with(".pk3")) archives.push_back(std::move(file));
    }
    // Archives are read in case-insensitive name order, so a later name overrides an earlier one
    // for the same file.
    std::sort(archives.begin(), archives.end(),
              [](const fs::path& a, const fs::path& b) { return LessNoCase(Utf8Name(a), Utf8Name(b)); });

    Tables tables;
    // The order matters: archives first, then loose files that override them, then ListMaps, which
    // needs index.archives complete for SourceOf.
    for (const fs::path& archive : archives) ReadArchive(archive, index, tables);
    ReadLooseFiles(baseEf, index, tables);
    ListMaps(tables, index);
    // Every levelshot is kept, including those of stock maps.
    for (auto& [name, file] : tables.tgaShots) index.levelshots[name].tga = std::move(file);
    for (auto& [name, file] : tables.jpgShots) index.levelshots[name].jpg = std::move(file);
    return index;
}

std::optional<Levelshot> ReadLevelshot(const GameMapIndex& index, std::string_view mapFile, std::string& problem) {
    problem.clear();
    const auto found = index.levelshots.find(Key(mapFile));
    // A nullopt return with `problem` left empty means the map has no levelshot.
    if (found == index.levelshots.end()) return std::nullopt;
    Levelshot shot;
    shot.format = found->second.tga ? LevelshotFormat::Tga : LevelshotFormat::Jpeg;
    // An entry in levelshots always holds at least one of the two files, since ScanGameMaps
    // creates each one only while setting one of them.
    const GameFile& file = found->second.tga ? *found->second.tga : *found->second.jpg;
    const fs::path& path =
        file.archive >= 0 ? index.archives[static_cast<std::size_t>(file.archive)] : file.loose;
    shot.source = SourceOf(index, file, "levelshots");

    SystemError error;
    const std::optional<ByteSource> source = ByteSource::File(path, error);
    if (!source) {
        problem = shot.source + " cannot be opened: " + error.description;
        return std::nullopt;
    }
    if (file.archive >= 0) {
        // A file inside an archive is inflated with kLargestLevelshot as its bound. A loose file
        // is checked by its size before it is read.
        if (!ExtractZipEntry(*source, file.entry, kLargestLevelshot, shot.bytes, problem)) {
            problem = shot.source + ": " + problem;
            return std::nullopt;
        }
    } else if (source->Size() > kLargestLevelshot) {
        problem = shot.source + " is larger than " + std::to_string(kLargestLevelshot) + " bytes";
        return std::nullopt;
    } else if (!source->Read(0, static_cast<std::size_t>(source->Size()), shot.bytes)) {
        problem = shot.source + " cannot be read";
        return std::nullopt;
    }
    return shot;
}
