/*
 * Builds zip archives byte by byte for tests. Each entry's local header and data go straight into
 * the output, while its central directory record is gathered in a separate buffer, appended after
 * all entries and followed by the end record. ZipBytes keeps every record's offset so tests can
 * later overwrite single fields with PutU16 and PutU32. Multi-byte fields are little-endian, and
 * entry date and time are fixed, so the same specs always give the same bytes.
 */
#include "support/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace {

void AddU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void AddU32(std::string& out, std::uint32_t v) {
    AddU16(out, static_cast<std::uint16_t>(v & 0xffff));
    AddU16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void PutU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    // at() throws std::out_of_range for an offset past the end instead of writing there.
    bytes.at(at) = static_cast<char>(value & 0xff);
    bytes.at(at + 1) = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    PutU16(bytes, at, static_cast<std::uint16_t>(value & 0xffff));
    PutU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string Deflate(std::string_view data) {
    z_stream stream{};
    // Negative window bits request raw deflate without zlib header or checksum, as zip method 8
    // holds; level 6 and memory level 8 are zlib's usual defaults.
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound leaves room for all output, so a single Z_FINISH call ends the stream; any
    // other status throws after the stream is freed.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

ZipBytes MakeZip(const std::vector<ZipFileSpec>& files, std::string_view comment) {
    ZipBytes zip;
    std::string directory;
    for (const ZipFileSpec& file : files) {
        // Deflated entries use the given deflated bytes when present, else compress here. CRC and
        // uncompressed size always come from data, and the given deflated bytes are not checked
        // against it.
        const std::string data = !file.deflate ? file.data : !file.deflated.empty() ? file.deflated : Deflate(file.data);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(file.data.data()), static_cast<uInt>(file.data.size())));
        const std::uint16_t method = file.deflate ? 8 : 0;
        // This offset goes both into ZipBytes and into the entry's central record below.
        const auto local = static_cast<std::uint32_t>(zip.bytes.size());
        zip.localHeaders.push_back(local);
        std::string& out = zip.bytes;
        AddU32(out, 0x04034b50);
        AddU16(out, 20);  // version needed
        AddU16(out, 0);   // flags
        AddU16(out, method);
        AddU16(out, 0);  // time
        AddU16(out, 0x21);  // date: 1980-01-01
        AddU32(out, crc);
        AddU32(out, static_cast<std::uint32_t>(data.size()));
        AddU32(out, static_cast<std::uint32_t>(file.data.size()));
        AddU16(out, static_cast<std::uint16_t>(file.name.size()));
        AddU16(out, 0);  // extra
        out += file.name;
        out += data;

        // Record offsets start relative to the separate directory buffer and are shifted once the
        // directory's place in the archive is known.
        zip.directoryRecords.push_back(directory.size());
        AddU32(directory, 0x02014b50);
        AddU16(directory, 20);  // made by
        AddU16(directory, 20);  // needed
        AddU16(directory, 0);
        AddU16(directory, method);
        AddU16(directory, 0);
        AddU16(directory, 0x21);
        AddU32(directory, crc);
        AddU32(directory, static_cast<std::uint32_t>(data.size()));
        AddU32(directory, static_cast<std::uint32_t>(file.data.size()));
        AddU16(directory, static_cast<std::uint16_t>(file.name.size()));
        AddU16(directory, 0);  // extra
        AddU16(directory, 0);  // comment
        AddU16(directory, 0);  // disk
        AddU16(directory, 0);  // internal attributes
        AddU32(directory, 0);  // external attributes
        AddU32(directory, local);
        directory += file.name;
    }
    zip.directory = zip.bytes.size();
    // Example: one stored entry named "a" with 3 bytes makes a 30 + 1 + 3 = 34 byte local part, so
    // the directory starts at 34 and the first record's offset becomes 34.
    for (std::size_t& record : zip.directoryRecords) record += zip.directory;
    zip.bytes += directory;
    zip.end = zip.bytes.size();
    AddU32(zip.bytes, 0x06054b50);
    // Both disk numbers are zero and both entry counts are files.size(), as in a single-disk
    // archive; counts and comment length are cut to 16 bits.
    AddU16(zip.bytes, 0);
    AddU16(zip.bytes, 0);
    AddU16(zip.bytes, static_cast<std::uint16_t>(files.size()));
    AddU16(zip.bytes, static_cast<std::uint16_t>(files.size()));
    AddU32(zip.bytes, static_cast<std::uint32_t>(directory.size()));
    AddU32(zip.bytes, static_cast<std::uint32_t>(zip.directory));
    AddU16(zip.bytes, static_cast<std::uint16_t>(comment.size()));
    zip.bytes += comment;
    return zip;
}
