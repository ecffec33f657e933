// Any bytes as a pak file: its directory, then every entry extracted with a
// small limit.
#include <cstddef>
#include <cstdint>

#include "gamedata/zip_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteSource source = ByteSource::Memory({reinterpret_cast<const char*>(data), size});
    std::string problem;
    const auto entries = ReadZipDirectory(source, problem);
    if (!entries) return 0;
    std::string out;
    for (const ZipEntry& entry : *entries)
        if (ExtractZipEntry(source, entry, 64 * 1024, out, problem) && out.size() != entry.size) __builtin_trap();
    return 0;
}
