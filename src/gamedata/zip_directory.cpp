/*
 * Reads a zip archive through a ByteSource. ReadZipDirectory finds the end record and accepts only
 * a single-disk archive without ZIP64. It then parses each central directory record into a
 * ZipEntry, refusing any entry that is encrypted, uses a method other than stored or deflated, or
 * reaches past the directory's start. ExtractZipEntry takes such an entry, checks its local
 * header, copies or inflates exactly the stated number of bytes and verifies the CRC-32. Each
 * failure leaves a phrase in `problem`, such as "its directory is too large" or "its entry "x" is
 * damaged".
 */
#include "gamedata/zip_directory.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
// The end record's comment length is 16 bits, so the record starts at most 22 + 65535 bytes before
// the end of the file.
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::size_t kDirectoryRecordSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// Bit 0 of the zip format's general-purpose flags marks an encrypted entry and bit 6 marks strong
// encryption.
constexpr std::uint16_t kEncryptedFlags = 0x0001 | 0x0040;

// Zip fields are little-endian. Callers must already have checked that the bytes exist.
std::uint16_t U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The end record: the last signature from which a whole record and its
// comment fit inside the file. Returns its offset in the file.
std::optional<std::uint64_t> FindEndRecord(const ByteSource& source, std::string& tail) {
    const std::uint64_t size = source.Size();
    if (size < kEndSize) return std::nullopt;
    // Most archives have no comment: their record is the last 22 bytes.
    if (!source.Read(size - kEndSize, kEndSize, tail)) return std::nullopt;
    // The fast path: a signature in the last 22 bytes together with a zero comment length.
    if (U32(tail.data()) == kEndSignature && U16(tail.data() + 20) == 0) return size - kEndSize;

    // Otherwise the search covers up to the last 65557 bytes; for a 30-byte file the window is the
    // whole file.
    const std::size_t window = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + kLongestComment));
    if (!source.Read(size - window, window, tail)) return std::nullopt;
    // The search starts at window - 22, the last offset where a whole record fits, and walks down
    // to 0. The first signature whose stated comment still fits in the window wins, so a signature
    // inside a comment that claims more bytes than remain is passed over.
    for (std::size_t at = window - kEndSize + 1; at-- > 0;) {
        if (U32(tail.data() + at) != kEndSignature) continue;
        const std::size_t comment = U16(tail.data() + at + 20);
        if (at + kEndSize + comment <= window) {
            // `tail` is left starting at the record, so ReadEndRecord reads the fields from offset
            // 0.
            tail.erase(0, at);
            return size - window + at;
        }
    }
    return std::nullopt;
}

std::string EntryProblem(const std::string& name, const std::string& what) {
    return "its entry \"" + name + "\" " + what;
}

// Where the central directory lies and how many entries it counts, as the end record says.
struct DirectoryPlace {
    std::uint16_t count = 0;
    std::uint32_t size = 0;
    std::uint32_t at = 0;
};

// The end record's directory, if it is one archive of one disk, without ZIP64,
// whose directory lies inside the file and can hold its entries.
std::optional<DirectoryPlace> ReadEndRecord(const ByteSource& source, std::string& problem) {
    std::string end;
    const std::optional<std::uint64_t> endAt = FindEndRecord(source, end);
    if (!endAt) {
        problem = "it is not a zip archive, or its end is missing";
        return std::nullopt;
    }
    const char* e = end.data();
    const std::uint16_t disk = U16(e + 4);
    const std::uint16_t directoryDisk = U16(e + 6);
    const std::uint16_t entriesOnDisk = U16(e + 8);
    DirectoryPlace place;
    place.count = U16(e + 10);
    place.size = U32(e + 12);
    place.at = U32(e + 16);

    std::string locator;
    // A ZIP64 locator is 20 bytes long and sits right before the end record. Its signature marks
    // the archive as ZIP64 even when the end record's own fields look ordinary.
    const bool zip64Locator = *endAt >= 20 && source.Read(*endAt - 20, 4, locator) &&
                              U32(locator.data()) == kZip64LocatorSignature;
    // All-ones values in these 16- and 32-bit fields are the format's ZIP64 escapes and are
    // refused the same way.
    if (zip64Locator || place.count == 0xffff || entriesOnDisk == 0xffff || place.size == 0xffffffff ||
        place.at == 0xffffffff) {
        problem = "it is a ZIP64 archive";
        return std::nullopt;
    }
    if (disk != 0 || directoryDisk != 0 || entriesOnDisk != place.count) {
        problem = "it is one part of an archive split over several disks";
        return std::nullopt;
    }
    // The sum is done in 64 bits so that an offset near 4 GiB plus a size cannot wrap. The
    // directory must end at or before the end record.
    if (static_cast<std::uint64_t>(place.at) + place.size > *endAt) {
        problem = "its directory lies outside the file";
        return std::nullopt;
    }
    // Every record takes at least 46 bytes, so 10 entries need a directory of 460 bytes or more.
    // This bounds the count by the size before ReadZipDirectory reserves room for the entries.
    if (static_cast<std::uint64_t>(place.count) * kDirectoryRecordSize > place.size) {
        problem = "its directory is too short for the entries it counts";
        return std::nullopt;
    }
    // This caps the single read of the whole directory in ReadZipDirectory.
    if (place.size > kLargestZipDirectory) {
        problem = "its directory is too large";
        return std::nullopt;
    }
    return place;
}

// The directory record at `at` of `directory`, entry number `number` (from 1),
// if it is whole and describes an entry the game can read; `recordSize` is
// how many bytes it takes.
std::optional<ZipEntry> ReadDirectoryRecord(const std::string& directory, std::size_t at, std::uint16_t number,
                                            std::uint32_t directoryAt, std::size_t& recordSize,
                                            std::string& problem) {
    const std::size_t directorySize = directory.size();
    // `at` never passes the directory's size, because each earlier record was checked to fit, so
    // the subtraction cannot wrap.
    if (directorySize - at < kDirectoryRecordSize || U32(directory.data() + at) != kDirectorySignature) {
        problem = "its directory is damaged at entry " + std::to_string(number);
        return std::nullopt;
    }
    const char* r = directory.data() + at;
    const std::uint16_t flags = U16(r + 8);
    const std::size_t nameLength = U16(r + 28);
    // A record is 46 fixed bytes followed by the name, the extra field and the comment, each with
    // a 16-bit stated length. Only the name is kept.
    recordSize = kDirectoryRecordSize + nameLength + U16(r + 30) + U16(r + 32);
    if (recordSize > directorySize - at) {
        problem = "its directory is damaged at entry " + std::to_string(number);
        return std::nullopt;
    }
    ZipEntry entry;
    entry.name.assign(r + kDirectoryRecordSize, nameLength);
    entry.method = U16(r + 10);
    entry.crc = U32(r + 16);
    entry.compressedSize = U32(r + 20);
    entry.size = U32(r + 24);
    entry.localHeaderOffset = U32(r + 42);
    // The directory's start bounds every entry's data. FindEntryData checks against it again once
    // the local header's own lengths are known.
    entry.dataEnd = directoryAt;
    const std::uint16_t startDisk = U16(r + 34);

    if (entry.compressedSize == 0xffffffff || entry.size == 0xffffffff || entry.localHeaderOffset == 0xffffffff ||
        startDisk == 0xffff) {
        problem = "it is a ZIP64 archive";
        return std::nullopt;
    }
    if (startDisk != 0) {
        problem = "it is one part of an archive split over several disks";
        return std::nullopt;
    }
    if (flags & kEncryptedFlags) {
        problem = EntryProblem(entry.name, "is encrypted");
        return std::nullopt;
    }
    if (entry.method != kZipStored && entry.method != kZipDeflated) {
        problem = EntryProblem(entry.name, "uses compression method " + std::to_string(entry.method) +
                                               ", which the game cannot read");
        return std::nullopt;
    }
    // A stored entry is copied byte for byte, so its two sizes must agree; the later read takes
    // `size` bytes.
    if (entry.method == kZipStored && entry.compressedSize != entry.size) {
        problem = EntryProblem(entry.name, "is stored with two different sizes");
        return std::nullopt;
    }
    // A first bound that counts only the fixed 30-byte local header. The local name and extra
    // lengths are added in FindEntryData.
    if (static_cast<std::uint64_t>(entry.localHeaderOffset) + kLocalHeaderSize + entry.compressedSize > directoryAt) {
        problem = EntryProblem(entry.name, "lies outside the file");
        return std::nullopt;
    }
    return entry;
}

}  // namespace

std::optional<std::vector<ZipEntry>> ReadZipDirectory(const ByteSource& source, std::string& problem) {
    const std::optional<DirectoryPlace> place = ReadEndRecord(source, problem);
    if (!place) return std::nullopt;
    std::string directory;
    if (!source.Read(place->at, place->size, directory)) {
        problem = "its directory cannot be read";
        return std::nullopt;
    }

    std::vector<ZipEntry> entries;
    entries.reserve(place->count);
    std::size_t at = 0;
    // Records are parsed one after another at the running offset. The first bad record ends the
    // whole read with no entries.
    for (std::uint16_t i = 0; i < place->count; ++i) {
        std::size_t recordSize = 0;
        std::optional<ZipEntry> entry =
            ReadDirectoryRecord(directory, at, static_cast<std::uint16_t>(i + 1), place->at, recordSize, problem);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
        at += recordSize;
    }
    return entries;
}

namespace {

// Where the entry's data starts, after its local header, if that header is
// where the directory says, agrees with it and the data lies inside the file.
std::optional<std::uint64_t> FindEntryData(const ByteSource& source, const ZipEntry& entry, std::string& problem) {
    std::string local;
    // The local header's name and extra lengths may differ from the directory's, so the data
    // offset is taken from the local header itself.
    if (!source.Read(entry.localHeaderOffset, kLocalHeaderSize, local) || U32(local.data()) != kLocalSignature) {
        problem = EntryProblem(entry.name, "has no local header where the directory says");
        return std::nullopt;
    }
    if (U16(local.data() + 6) & kEncryptedFlags) {
        problem = EntryProblem(entry.name, "is encrypted");
        return std::nullopt;
    }
    if (U16(local.data() + 8) != entry.method) {
        problem = EntryProblem(entry.name, "has a local header that disagrees with the directory");
        return std::nullopt;
    }
    // Offsets 26 and 28 hold the local name and extra lengths. A header at 100 with a 10-byte name
    // and no extra field puts the data at 140.
    const std::uint64_t dataAt =
        static_cast<std::uint64_t>(entry.localHeaderOffset) + kLocalHeaderSize + U16(local.data() + 26) +
        U16(local.data() + 28);
    // The data must end before the directory's start and within the source's size.
    if (dataAt + entry.compressedSize > entry.dataEnd || dataAt + entry.compressedSize > source.Size()) {
        problem = EntryProblem(entry.name, "lies outside the file");
        return std::nullopt;
    }
    return dataAt;
}

// Inflates the deflated entry whose data starts at `dataAt` into `out`, which
// must come to exactly the entry's stated size.
bool Inflate(const ByteSource& source, const ZipEntry& entry, std::uint64_t dataAt, std::string& out,
             std::string& problem) {
    z_stream stream{};
    // Negative window bits select raw deflate without the zlib wrapper, which is how zip stores
    // its data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        problem = EntryProblem(entry.name, "cannot be inflated: out of memory");
        return false;
    }
    // One byte of room beyond the stated size shows a stream that goes on.
    out.resize(static_cast<std::size_t>(entry.size) + 1);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Compressed data passes through this 64 KiB buffer, which is refilled only once zlib has
    // consumed the previous chunk.
    char input[64 * 1024];
    std::uint64_t inputAt = dataAt;
    std::uint64_t inputLeft = entry.compressedSize;
    int status = Z_OK;
    for (;;) {
        if (stream.avail_in == 0 && inputLeft > 0) {
            const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(inputLeft, sizeof input));
            if (!source.Read(inputAt, chunk, input)) {
                status = Z_ERRNO;
                break;
            }
            stream.next_in = reinterpret_cast<Bytef*>(input);
            stream.avail_in = static_cast<uInt>(chunk);
            inputAt += chunk;
            inputLeft -= chunk;
        }
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR only means that this call could make no progress, so the loop goes on. Any
        // other error ends the loop and keeps its status.
        if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) break;
        if (stream.avail_out == 0) break;  // more than the stated size
        // No input consumed, no output produced and nothing left to read means a truncated stream.
        // It is reported below as ending before its stated size.
        if (stream.avail_in == inBefore && stream.avail_out == outBefore && inputLeft == 0) break;  // stuck
    }
    // Taken before inflateEnd releases the stream.
    const std::uint64_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status == Z_ERRNO) {
        problem = EntryProblem(entry.name, "cannot be read");
        return false;
    }
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
        problem = EntryProblem(entry.name, "is damaged");
        return false;
    }
    if (status == Z_MEM_ERROR) {
        problem = EntryProblem(entry.name, "cannot be inflated: out of memory");
        return false;
    }
    // This test must come before the short-stream test: an overlong stream stopped by avail_out ==
    // 0 still has status Z_OK.
    if (produced > entry.size) {
        problem = EntryProblem(entry.name, "inflates beyond its stated size");
        return false;
    }
    if (status != Z_STREAM_END || produced != entry.size) {
        problem = EntryProblem(entry.name, "ends before its stated size");
        return false;
    }
    // Drops the spare byte.
    out.resize(entry.size);
    return true;
}

bool Extract(const ByteSource& source, const ZipEntry& entry, std::size_t limit, std::string& out,
             std::string& problem) {
    // The stated size is refused before any read or allocation. Inflate's exact-size test and the
    // CRC make sure the stated size is the true one.
    if (entry.size > limit) {
        problem = EntryProblem(entry.name, "is larger than " + std::to_string(limit) + " bytes");
        return false;
    }
    const std::optional<std::uint64_t> dataAt = FindEntryData(source, entry, problem);
    if (!dataAt) return false;
    if (entry.method == kZipStored) {
        if (!source.Read(*dataAt, entry.size, out)) {
            problem = EntryProblem(entry.name, "cannot be read");
            return false;
        }
    } else if (!Inflate(source, entry, *dataAt, out, problem)) {
        return false;
    }
    // The CRC-32 of the whole output must equal the directory's value. For a stored entry this is
    // the only check on the content.
    if (crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())) !=
        entry.crc) {
        problem = EntryProblem(entry.name, "fails its checksum");
        return false;
    }
    return true;
}

}  // namespace

bool ExtractZipEntry(const ByteSource& source, const ZipEntry& entry, std::size_t limit, std::string& out,
                     std::string& problem) {
    // `out` is empty after every failure, so a caller never sees partial data.
    out.clear();
    if (Extract(source, entry, limit, out, problem)) return true;
    out.clear();
    return false;
}
