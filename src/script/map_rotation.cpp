#include "script/map_rotation.h"

void WriteMapRotation(std::string& script, const std::vector<std::string>& labels, const MapList& maps) {
    const std::size_t n = labels.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const MapListEntry* entry = FindInMapList(maps, labels[k - 1]);
        const std::size_t next = k < n ? k + 1 : 1;
        script += "Set m" + std::to_string(k) + " \"map ";
        if (entry) script += entry->MapFile;
        script += "; set nextmap vstr m" + std::to_string(next) + "\"\r\n";
    }
    script += "vstr m1\r\n";
}
