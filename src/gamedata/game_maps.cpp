/*
 * Builds an index of the maps, levelshots, bots, bot icons and player-model races in a BaseEF
 * folder, and later reads single pictures from that index. ScanGameMaps reads every top-level .pk3
 * in case-insensitive name order and then the loose files. Each file is classified by its
 * normalised name into shared Tables maps keyed by lower-case name, so a later archive replaces an
 * earlier one and loose files replace both. ListMaps and ListBots then turn those tables into the
 * index. ReadLevelshot and ReadBotIcon reopen the recorded archive or loose path only when a
 * picture is asked for, so they need an index from ScanGameMaps.
 */
#include "gamedata/game_maps.h"

#include <algorithm>
#include <set>

#include "gamedata/arena_info.h"
#include "gamedata/bot_roster.h"
#include "gamedata/info_blocks.h"
#include "gamedata/map_catalogue.h"
#include "gamedata/race_groups.h"
#include "platform/folder_files.h"
#include "platform/ascii_case.h"

namespace {

// A file name as the game compares them: any case, "\" the same as "/".
std::string Key(std::string_view name) {
    std::string key(name);
    // Every lookup and table key goes through this, so "Maps\DM1.BSP" and "maps/dm1.bsp" both
    // become "maps/dm1.bsp" and name the same file.
    for (char& c : key) c = c == '\\' ? '/' : LowerAscii(c);
    return key;
}

// What a file is to the scan, by its name inside BaseEF.
enum class Kind { Other, Map, TgaShot, JpgShot, Arena, Bots, TgaIcon, JpgIcon, Groups, Animation };

struct Classified {
    Kind kind = Kind::Other;
    std::string name;  // lower case: the map's name, the info file's name, or an icon's "<model>/<skin>"
};

// Expects a key already passed through Key, since every prefix and ending it tests is lower case
// with "/". Anything it does not recognise comes back as Kind::Other with an empty name.
Classified Classify(std::string_view key) {
    const auto inFolder = [&](std::string_view folder, std::string_view ending) -> std::optional<std::string> {
        // Requires a non-empty name between folder and ending: "maps/.bsp" is 9 characters, not
        // more than 5 + 4, and so it is refused.
        if (key.size() <= folder.size() + ending.size() || !key.starts_with(folder) || !key.ends_with(ending))
            return std::nullopt;
        std::string_view name = key.substr(folder.size(), key.size() - folder.size() - ending.size());
        // Only files directly in the folder count: "maps/sub/x.bsp" leaves "sub/x" and is classed
        // as Other.
        if (name.find('/') != std::string_view::npos) return std::nullopt;
        return std::string(name);
    };
    if (auto name = inFolder("maps/", ".bsp")) return {Kind::Map, *name};
    if (auto name = inFolder("levelshots/", ".tga")) return {Kind::TgaShot, *name};
    if (auto name = inFolder("levelshots/", ".jpg")) return {Kind::JpgShot, *name};
    if (key == "scripts/arenas.txt") return {Kind::Arena, "arenas.txt"};
    // The ending is kept in the name so that "x.arena" and "arenas.txt" stay distinct keys in
    // arenaTexts, where ListMaps picks out "arenas.txt" by that exact name.
    if (auto name = inFolder("scripts/", ".arena")) return {Kind::Arena, *name + ".arena"};
    if (key == "scripts/bots.txt") return {Kind::Bots, "bots.txt"};
    if (auto name = inFolder("scripts/", ".bot")) return {Kind::Bots, *name + ".bot"};
    if (key.starts_with("models/players2/")) {
        // 16 is the length of "models/players2/". Only groups.cfg or animation.cfg directly inside
        // a model folder matches, and the model folder's name becomes the table key.
        const std::string_view rest = key.substr(16);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || slash == 0) return {};
        const std::string_view file = rest.substr(slash + 1);
        if (file == "groups.cfg") return {Kind::Groups, std::string(rest.substr(0, slash))};
        if (file == "animation.cfg") return {Kind::Animation, std::string(rest.substr(0, slash))};
        return {};
    }
    if (key.starts_with("models/players/")) {
        // 15 is the length of "models/players/". For example, "models/players/munro/icon_red.tga"
        // gives TgaIcon "munro/red". The size test needs at least one skin character between
        // "icon_" (5) and the ending (4).
        const std::string_view rest = key.substr(15);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || slash == 0) return {};
        const std::string_view model = rest.substr(0, slash);
        const std::string_view file = rest.substr(slash + 1);
        for (const auto& [ending, kind] : {std::pair{".tga", Kind::TgaIcon}, std::pair{".jpg", Kind::JpgIcon}})
            if (file.size() > 5 + 4 && file.starts_with("icon_") && file.ends_with(ending) &&
                file.find('/') == std::string_view::npos)
                return {kind, std::string(model) + "/" + std::string(file.substr(5, file.size() - 9))};
    }
    return {};
}

// A name that the rotation can load and write safely: "map <name>" inside a
// quoted console command, so no blanks, quotes, separators or command breaks.
bool IsLoadableMapName(std::string_view name) {
    // 54 is 63 minus the 5 characters of "maps/" and the 4 of ".bsp".
    if (name.empty() || name.size() > kLongestMapName || name == "." || name == "..") return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || std::string_view("\"';\\/:*?<>|").find(c) != std::string_view::npos) return false;
    return true;
}

// Filled across all archives and then the loose files, by assignment to a key. Whatever is read
// last for a name is what the index keeps.
struct Tables {
    std::map<std::string, GameFile> maps, tgaShots, jpgShots, tgaIcons, jpgIcons;
    std::map<std::string, std::string> arenaTexts;  // by lower-case file name
    std::map<std::string, BotText> botTexts;        // by lower-case file name
    std::map<std::string, std::string> groups, animations;  // the player models' files, by lower-case model
};

// Only maps and picture files are recorded here. Arena, bot and model texts go into their own
// tables.
void Note(Tables& tables, Kind kind, const std::string& name, GameFile file) {
    switch (kind) {
        case Kind::Map: tables.maps[name] = std::move(file); break;
        case Kind::TgaShot: tables.tgaShots[name] = std::move(file); break;
        case Kind::JpgShot: tables.jpgShots[name] = std::move(file); break;
        case Kind::TgaIcon: tables.tgaIcons[name] = std::move(file); break;
        case Kind::JpgIcon: tables.jpgIcons[name] = std::move(file); break;
        default: break;
    }
}

// The bot files of one archive. A file that cannot be extracted, or more bot
// text than an archive may hold, is skipped and noted; the archive's maps stay.
void ReadArchiveBots(const ByteSource& source, const std::vector<ZipEntry>& entries, const std::string& name,
                     GameMapIndex& index, Tables& tables) {
    // Counts the bytes of bot text this archive has yielded so far. Entries that fail to extract
    // are not counted.
    std::size_t botBytes = 0;
    for (const ZipEntry& entry : entries) {
        const Classified what = Classify(Key(entry.name));
        if (what.kind != Kind::Bots) continue;
        std::string text, problem;
        if (!ExtractZipEntry(source, entry, kLargestBotText, text, problem)) {
            index.botProblems.push_back({name, entry.name + ": " + problem});
            continue;
        }
        botBytes += text.size();
        // With files of 1,000,000 bytes, four add up to 4,000,000, below 4,194,304, and are kept.
        // The fifth makes 5,000,000 and is dropped, along with every later bot entry of this
        // archive. Bot texts stored before it stay in the tables.
        if (botBytes > kLargestBotTextPerArchive) {
            index.botProblems.push_back(
                {name, "it holds more than " + std::to_string(kLargestBotTextPerArchive) + " bytes of bot files"});
            return;
        }
        tables.botTexts[what.name] = {std::move(text), name};
    }
}

// The player models' groups.cfg and animation.cfg of one archive. A file the
// game would not read, or one that cannot be extracted, counts as empty.
void ReadArchiveModels(const ByteSource& source, const std::vector<ZipEntry>& entries, Tables& tables) {
    std::size_t bytes = 0;
    for (const ZipEntry& entry : entries) {
        const Classified what = Classify(Key(entry.name));
        if (what.kind != Kind::Groups && what.kind != Kind::Animation) continue;
        const bool groups = what.kind == Kind::Groups;
        std::string text, problem;
        // An entry that fails to extract is still stored, as an empty text, so the model is known.
        // Its groups.cfg or animation.cfg then counts as empty.
        if (!ExtractZipEntry(source, entry, groups ? kLargestGroupsText - 1 : kLargestAnimationText, text, problem))
            text.clear();
        bytes += text.size();
        // Stops without noting a problem, and keeps the model texts already stored from this
        // archive.
        if (bytes > kLargestModelTextPerArchive) return;
        (groups ? tables.groups : tables.animations)[what.name] = std::move(text);
    }
}

// One archive: its directory, then every arena file in it, which must all
// read; otherwise the archive is skipped as a whole.
void ReadArchive(const std::string& path, GameMapIndex& index, Tables& tables) {
    // The steps run in this order so that an archive is recorded only once every one of its arena
    // files has read. Any earlier return leaves no trace of it in archives or tables, only an
    // entry in unreadable.
    const std::string name = FileNameOf(path);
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
    // Arena texts are held here rather than written to tables, so a later failing arena entry
    // cannot leave a partial set behind.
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
        if (arenaBytes > kLargestArenaTextPerArchive) {
            index.unreadable.push_back({name, "it holds more than " + std::to_string(kLargestArenaTextPerArchive) +
                                                  " bytes of arena info"});
            return;
        }
        arenas.emplace_back(what.name, std::move(text));
    }
    // The size is taken before push_back, so it becomes the new path's position in archives.
    // GameFile::archive stores that position, and SourceOf and ReadPicture use it to find the
    // archive again.
    const int number = static_cast<int>(index.archives.size());
    index.archives.push_back(path);
    ReadArchiveBots(*source, *entries, name, index, tables);
    ReadArchiveModels(*source, *entries, tables);
    // A second pass over the directory records the .bsp, levelshot and icon entries. Arena, bot
    // and model entries were handled above.
    for (const ZipEntry& entry : *entries) {
        const Classified what = Classify(Key(entry.name));
        if (what.kind == Kind::Other || what.kind == Kind::Arena || what.kind == Kind::Bots ||
            what.kind == Kind::Groups || what.kind == Kind::Animation)
            continue;
        GameFile file;
        file.archive = number;
        file.entry = entry;
        Note(tables, what.kind, what.name, std::move(file));
    }
    for (auto& [arena, text] : arenas) tables.arenaTexts[arena] = std::move(text);
}

// A loose file's whole text, at most `limit` bytes; false and `problem` otherwise.
bool ReadLooseText(const std::string& path, std::size_t limit, std::string& text, std::string& problem) {
    SystemError error;
    const std::optional<ByteSource> source = ByteSource::File(path, error);
    if (!source) {
        problem = "it cannot be opened: " + error.description;
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded. Passing this check
    // also keeps the cast below within size_t.
    if (source->Size() > limit) {
        problem = "it is larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    if (!source->Read(0, static_cast<std::size_t>(source->Size()), text)) {
        problem = "it cannot be read";
        return false;
    }
    return true;
}

// Runs after every archive, so a loose file replaces an archive entry with the same key. Only
// files directly in the three folders are seen. Sorting makes the result the same on every run
// when two names differ only in case, since the later one wins.
void ReadLooseFiles(const std::string& baseEf, GameMapIndex& index, Tables& tables) {
    for (const char* folder : {"maps", "levelshots", "scripts"}) {
        std::vector<std::string> names = FilesInFolder(JoinPath(baseEf, folder));
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const Classified what = Classify(Key(std::string(folder) + "/" + name));
            if (what.kind == Kind::Other || what.kind == Kind::Groups || what.kind == Kind::Animation) continue;
            const std::string shown = std::string(folder) + "\\" + name;
            const std::string path = JoinPath(baseEf, shown);
            if (what.kind == Kind::Arena || what.kind == Kind::Bots) {
                const bool arena = what.kind == Kind::Arena;
                std::string text, problem;
                // A loose arena file that fails goes to unreadable, and a loose bot file to
                // botProblems. Unlike an archive, it costs nothing else.
                if (!ReadLooseText(path, arena ? kLargestArenaText : kLargestBotText, text, problem))
                    (arena ? index.unreadable : index.botProblems).push_back({shown, problem});
                else if (arena)
                    tables.arenaTexts[what.name] = std::move(text);
                else
                    tables.botTexts[what.name] = {std::move(text), shown};
                continue;
            }
            GameFile loose;
            loose.loose = path;
            Note(tables, what.kind, what.name, std::move(loose));
        }
    }
}

// Assumes a loose path starts with baseEf and one separator. For example, baseEf "C:\Game\BaseEF"
// and "C:\Game\BaseEF\maps\x.bsp" give "maps\x.bsp".
std::string SourceOf(const GameMapIndex& index, const GameFile& file) {
    if (file.archive >= 0) return FileNameOf(index.archives[static_cast<std::size_t>(file.archive)]);
    // A loose file by its path inside BaseEF.
    return file.loose.size() > index.baseEf.size() ? file.loose.substr(index.baseEf.size() + 1) : file.loose;
}

// The long name is kept beside the map because the label can be chosen only after every
// candidate's long name has been counted.
struct Candidate {
    FoundMap map;
    std::string longName;
};

// The stock maps' files are left out, and their labels are reserved before any found map is
// labelled.
void ListMaps(const Tables& tables, GameMapIndex& index) {
    std::set<std::string> stockFiles;
    std::set<std::string> taken;  // labels
    for (const MapEntry& entry : MapCatalogue()) {
        stockFiles.insert(Key(entry.MapFile));
        taken.emplace(entry.ListLabel);
    }

    // arenas.txt first, then the .arena files in name order; the first block
    // that names a map describes it.
    std::vector<const std::string*> texts;
    // arenaTexts is a std::map, so the loop below visits the .arena files in lower-case name
    // order.
    if (auto it = tables.arenaTexts.find("arenas.txt"); it != tables.arenaTexts.end()) texts.push_back(&it->second);
    for (const auto& [name, text] : tables.arenaTexts)
        if (name != "arenas.txt") texts.push_back(&text);

    std::set<std::string> named;
    std::vector<Candidate> candidates;
    for (const std::string* text : texts) {
        for (const ArenaInfo& info : ParseArenaInfo(*text)) {
            if (!IsLoadableMapName(info.map)) continue;
            const std::string key = Key(info.map);
            const auto bsp = tables.maps.find(key);
            // The .bsp check comes first, so an arena block naming a missing map does not claim
            // the name. A later block that names an already-claimed map in any case (for example
            // "DM_X" after "dm_x") is ignored.
            if (bsp == tables.maps.end() || !named.insert(key).second || stockFiles.count(key)) continue;
            Candidate c;
            c.map.mapFile = info.map;
            // A map counts as capture-the-flag when its arena info lists a ctf type or its file
            // name starts with "ctf_".
            c.map.isCtf = HasArenaType(info, "ctf") || key.starts_with("ctf_");
            c.map.source = SourceOf(index, bsp->second);
            c.map.archive = bsp->second.archive;
            c.longName = ShownText(info.longName);
            candidates.push_back(std::move(c));
        }
    }

    // A long name labels its map when no other map has it as its long name or
    // file name and it is no stock label; otherwise, and without one, the file
    // name does. A label that is still taken gets the file name (and a number)
    // added.
    std::map<std::string, int> longNames;
    // File names are counted too, so a long name that equals another map's file name reaches 2.
    // For example, if map "a" has the long name "b" and map "b" exists, "b" counts 2 and "a" is
    // labelled "a".
    for (const Candidate& c : candidates) {
        if (!c.longName.empty()) ++longNames[c.longName];
        ++longNames[c.map.mapFile];
    }
    // Sorting by key before labelling makes the numbered suffixes follow file-name order, whatever
    // order the arena files listed the maps in.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return Key(a.map.mapFile) < Key(b.map.mapFile); });
    for (Candidate& c : candidates) {
        std::string label = c.longName;
        // Suppose the long name is the stock label "Harbor". The label then falls back to the file
        // name, say "harbor". If "harbor" is taken as well, it becomes "harbor (harbor)", and then
        // "harbor (harbor) 2". Labels are compared with their case.
        if (label.empty() || longNames[label] > 1 || taken.count(label)) label = c.map.mapFile;
        if (taken.count(label)) {
            const std::string base = label + " (" + c.map.mapFile + ")";
            label = base;
            for (int n = 2; taken.count(label); ++n) label = base + " " + std::to_string(n);
        }
        taken.insert(label);
        c.map.label = std::move(label);
        index.maps.push_back(std::move(c.map));
    }
    // Only this final order reaches the caller. The file-name order above served only to assign
    // labels.
    std::sort(index.maps.begin(), index.maps.end(),
              [](const FoundMap& a, const FoundMap& b) { return LessIgnoringCase(a.label, b.label); });
}

// A picture of the game, from its archive or loose file; nullopt and `problem` when it cannot be read.
std::optional<GamePicture> ReadPicture(const GameMapIndex& index, const GamePictureFiles& files, std::size_t limit,
                                       std::string& problem) {
    // Expects at least one of tga and jpg to be set, and a .tga wins when both are. The source is
    // reopened on each call; nothing is held open between calls.
    GamePicture picture;
    picture.format = files.tga ? GamePictureFormat::Tga : GamePictureFormat::Jpeg;
    const GameFile& file = files.tga ? *files.tga : *files.jpg;
    const std::string& path = file.archive >= 0 ? index.archives[static_cast<std::size_t>(file.archive)] : file.loose;
    picture.source = SourceOf(index, file);

    SystemError error;
    const std::optional<ByteSource> source = ByteSource::File(path, error);
    if (!source) {
        problem = picture.source + " cannot be opened: " + error.description;
        return std::nullopt;
    }
    // An archive entry is inflated with `limit` as its bound. A loose file is read whole, but only
    // after its size has been checked against the same bound.
    if (file.archive >= 0) {
        if (!ExtractZipEntry(*source, file.entry, limit, picture.bytes, problem)) {
            problem = picture.source + ": " + problem;
            return std::nullopt;
        }
    } else if (source->Size() > limit) {
        problem = picture.source + " is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    } else if (!source->Read(0, static_cast<std::size_t>(source->Size()), picture.bytes)) {
        problem = picture.source + " cannot be read";
        return std::nullopt;
    }
    return picture;
}

}  // namespace

// Both separators end a folder: "C:\x/y.pk3" gives "y.pk3".
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty result makes ScanGameMaps return an empty index.
std::string BaseEfFolder(const std::string& gameFolder) {
    if (gameFolder.empty()) return {};
    return JoinPath(gameFolder, "BaseEF");
}

GameMapIndex ScanGameMaps(const std::string& baseEf) {
    GameMapIndex index;
    index.baseEf = baseEf;
    // Trailing separators are removed but never the last character, so "/" stays "/". SourceOf
    // depends on baseEf carrying no trailing separator, because it skips exactly one character
    // after it.
    while (index.baseEf.size() > 1 && (index.baseEf.back() == '\\' || index.baseEf.back() == '/'))
        index.baseEf.pop_back();
    if (index.baseEf.empty()) return index;
    std::vector<std::string> archives;
    for (std::string& name : FilesInFolder(index.baseEf))
        if (Key(name).ends_with(".pk3")) archives.push_back(std::move(name));
    // This order is the override order: ReadArchive runs for each archive in turn, and a later one
    // replaces an earlier one's entries in the tables.
    std::sort(archives.begin(), archives.end(), [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });

    Tables tables;
    for (const std::string& archive : archives) ReadArchive(JoinPath(index.baseEf, archive), index, tables);
    // Loose files are read after every archive and before ListMaps, so loose .bsp and arena files
    // take part in the map list.
    ReadLooseFiles(index.baseEf, index, tables);
    ListMaps(tables, index);
    // The levelshots are not filtered against the found maps, so stock maps keep theirs.
    for (auto& [name, file] : tables.tgaShots) index.levelshots[name].tga = std::move(file);
    for (auto& [name, file] : tables.jpgShots) index.levelshots[name].jpg = std::move(file);

    // bots.txt first, then the .bot files in name order.
    std::vector<const BotText*> botTexts;
    // These pointers point into tables, which is a local, so ListBots has to use them before this
    // function returns.
    if (auto it = tables.botTexts.find("bots.txt"); it != tables.botTexts.end()) botTexts.push_back(&it->second);
    for (const auto& [name, text] : tables.botTexts)
        if (name != "bots.txt") botTexts.push_back(&text);
    ListBots(botTexts, index.bots, index.botsLeftOutIn);
    for (auto& [name, file] : tables.tgaIcons) index.botIcons[name].tga = std::move(file);
    for (auto& [name, file] : tables.jpgIcons) index.botIcons[name].jpg = std::move(file);

    // A model without groups.cfg belongs to no race the menu offers.
    std::vector<std::vector<std::string>> modelRaces;
    // A model that has an animation.cfg but no groups.cfg yields no entry. A missing animation.cfg
    // is passed as an empty text.
    for (const auto& [model, groups] : tables.groups) {
        const auto animation = tables.animations.find(model);
        modelRaces.push_back(ModelRaces(groups, animation == tables.animations.end() ? "" : animation->second));
    }
    index.races = ListRaces(modelRaces);
    return index;
}

std::optional<GamePicture> ReadLevelshot(const GameMapIndex& index, std::string_view mapFile, std::string& problem) {
    // Clearing `problem` lets the caller tell "no levelshot" (nullopt, empty problem) apart from
    // "unreadable" (nullopt, problem set).
    problem.clear();
    const auto found = index.levelshots.find(Key(mapFile));
    if (found == index.levelshots.end()) return std::nullopt;
    return ReadPicture(index, found->second, kLargestLevelshot, problem);
}

// "Munro/Red" gives folder "munro" and skin "red". "munro" gives skin "default". "a/b/c" gives
// folder "a/b", which holds a "/" and is refused.
std::optional<GamePicture> ReadBotIcon(const GameMapIndex& index, std::string_view model, std::string& problem) {
    problem.clear();
    if (index.baseEf.empty()) return std::nullopt;
    const std::string key = Key(model);
    const std::size_t slash = key.rfind('/');
    const std::string folder = slash == std::string::npos ? key : key.substr(0, slash);
    const std::string skin = slash == std::string::npos ? "default" : key.substr(slash + 1);
    if (folder.empty() || folder.find('/') != std::string::npos || folder == "." || folder == "..") return std::nullopt;
    // The asked-for skin is tried first, then "default". When the skin already is "default", the
    // second pass repeats the first.
    for (const std::string& wanted : {skin, std::string("default")}) {
        // An empty skin, as in "munro/", skips straight to the default icon.
        if (wanted.empty() || wanted == "." || wanted == "..") continue;
        // A loose icon overrides the archives: looked for as it is asked for.
        GamePictureFiles loose;
        for (const char* ending : {".tga", ".jpg"}) {
            const std::string path =
                JoinPath(index.baseEf, "models\\players\\" + folder + "\\icon_" + wanted + ending);
            SystemError error;
            // A path counts as present when it can be opened. That handle is discarded, and
            // ReadPicture opens the file again.
            if (!ByteSource::File(path, error)) continue;
            GameFile file;
            file.loose = path;
            (ending[1] == 't' ? loose.tga : loose.jpg) = std::move(file);
            // The .tga is probed first, so a .jpg is looked for only when no .tga opens.
            break;
        }
        // Once a loose icon opens, it is returned, or its read failure is. The archives are not
        // consulted for this skin.
        if (loose.tga || loose.jpg) return ReadPicture(index, loose, kLargestBotIcon, problem);
        const auto found = index.botIcons.find(folder + "/" + wanted);
        if (found != index.botIcons.end()) return ReadPicture(index, found->second, kLargestBotIcon, problem);
    }
    return std::nullopt;
}
