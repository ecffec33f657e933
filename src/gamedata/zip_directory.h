#pragma once
// The central directory of a zip archive (a pak file of the game), and the
// extraction of one entry. Archives come from anywhere: every count, offset
// and size is checked against the archive before it is used, and what the
// game's own reader does not handle is refused: encrypted entries, ZIP64,
// archives split over several disks, methods other than stored and deflate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/byte_source.h"

struct ZipEntry {
    std::string name;  // as stored, "/" or "\" separated, in the archive's own case
    std::uint16_t method = 0;  // kZipStored or kZipDeflated
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t localHeaderOffset = 0;
    std::uint32_t dataEnd = 0;  // where the central directory starts: no entry's data reaches past it
};

inline constexpr std::uint16_t kZipStored = 0;
inline constexpr std::uint16_t kZipDeflated = 8;

// A directory larger than this is refused (it would take several hundred
// thousand entries of ordinary names).
inline constexpr std::uint32_t kLargestZipDirectory = 64u << 20;

// The archive's entries in directory order, or nullopt and `problem` (plain
// words, such as "its directory lies outside the file").
std::optional<std::vector<ZipEntry>> ReadZipDirectory(const ByteSource& source, std::string& problem);

// The entry's bytes into `out`: its local header is checked against the
// directory, a deflated entry is inflated to exactly its stated size and no
// further, and the checksum is compared. An entry larger than `limit` is
// refused before anything is read. False and `problem` on any failure.
bool ExtractZipEntry(const ByteSource& source, const ZipEntry& entry, std::size_t limit, std::string& out,
                     std::string& problem);
