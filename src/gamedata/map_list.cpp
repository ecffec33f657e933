/*
 * Builds the Map List from the stock catalogue, copied once into owned strings, followed by the
 * maps that a scan of the game folder found. FoundMapsNote writes the Maps tab's sentence from the
 * same scan result. BuildMapList copies the cached stock list on each call, so FindInMapList
 * pointers point into whichever list the caller keeps.
 */
#include "gamedata/map_list.h"

#include <set>

#include "gamedata/map_catalogue.h"

namespace {

MapList MakeStockList() {
    MapList list;
    for (const MapEntry& entry : MapCatalogue())
        list.entries.push_back({std::string(entry.ListLabel), std::string(entry.PreviewTitle),
                                std::string(entry.MapFile), entry.IsCtf, std::string(entry.Recommendation),
                                std::string(entry.Picture)});
    return list;
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

const MapList& StockMapList() {
    // Built on the first call and kept for the run, so the returned reference and pointers into it
    // stay valid.
    static const MapList list = MakeStockList();
    return list;
}

MapList BuildMapList(const GameMapIndex& index) {
    MapList list = StockMapList();
    for (const FoundMap& map : index.maps)
        list.entries.push_back(
            {map.label, map.label, map.mapFile, map.isCtf, map.source, std::string(kUnknownPicture)});
    return list;
}

const MapListEntry* FindInMapList(const MapList& list, std::string_view label) {
    for (const MapListEntry& entry : list.entries)
        if (entry.ListLabel == label) return &entry;
    return nullptr;
}

std::string FoundMapsNote(const GameMapIndex& index) {
    std::string note;
    if (!index.maps.empty()) {
        std::set<int> archives;
        bool loose = false;
        for (const FoundMap& map : index.maps) {
            if (map.archive >= 0)
                archives.insert(map.archive);
            else
                loose = true;
        }
        // Archives are counted by distinct index, not by map. Four maps from archives 0 and 2, one
        // of them loose, give "Found 4 more maps in 2 PK3 files of the BaseEF folder and in its
        // maps folder."
        note = "Found " + Count(index.maps.size(), "more map", "more maps") + " in ";
        if (!archives.empty()) note += Count(archives.size(), "PK3 file", "PK3 files") + " of the BaseEF folder";
        if (!archives.empty() && loose) note += " and in its maps folder";
        if (archives.empty()) note += "the maps folder of BaseEF";
        note += ". They follow the maps that came with the game.";
    } else {
        // A plain install: say what was looked through.
        note = "Looked through ";
        note += index.archives.empty() ? std::string("the BaseEF folder, which holds no PK3 file that could be read,")
                                       : Count(index.archives.size(), "PK3 file", "PK3 files") + " of the BaseEF folder";
        note += " and its maps folder: no maps were found beyond the ones that came with the game.";
    }
    if (!index.unreadable.empty()) {
        if (!note.empty()) note += "  ";
        note += index.unreadable.size() == 1 ? "This file could not be read and was skipped: "
                                             : "These files could not be read and were skipped: ";
        for (std::size_t i = 0; i < index.unreadable.size(); ++i)
            note += (i == 0 ? "" : ", ") + index.unreadable[i].name;
        note += ".";
    }
    return note;
}
