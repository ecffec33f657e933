/*
 * Presents either a memory view or an opened random-access file as one byte range, with reads
 * checked against its bounds. File passes on the open error. Memory keeps only a view, so its
 * bytes must outlive the source.
 */
#include "gamedata/byte_source.h"

#include <cstring>

ByteSource ByteSource::Memory(std::string_view bytes) {
    ByteSource source;
    source.memory_ = bytes;
    return source;
}

std::optional<ByteSource> ByteSource::File(const std::string& path, SystemError& error) {
    std::optional<RandomAccessFile> file = RandomAccessFile::Open(path, error);
    if (!file) return std::nullopt;
    ByteSource source;
    source.file_ = std::move(file);
    return source;
}

std::uint64_t ByteSource::Size() const { return file_ ? file_->Size() : memory_.size(); }

bool ByteSource::Read(std::uint64_t offset, std::size_t length, char* out) const {
    const std::uint64_t size = Size();
    // Written as length > size - offset, so that offset + length cannot overflow.
    if (offset > size || length > size - offset) return false;
    if (length == 0) return true;
    if (file_) return file_->ReadAt(offset, length, out);
    std::memcpy(out, memory_.data() + offset, length);
    return true;
}

bool ByteSource::Read(std::uint64_t offset, std::size_t length, std::string& out) const {
    const std::uint64_t size = Size();
    if (offset > size || length > size - offset) return false;
    out.resize(length);
    return Read(offset, length, out.data());
}
