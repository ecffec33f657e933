#pragma once
// Bytes read by offset from a file or from memory: what the archive reader
// works on. Every read names its range and fails, reading nothing, when the
// range does not lie inside the source.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/random_access_file.h"
#include "platform/system_error.h"

class ByteSource {
public:
    // Bytes held elsewhere, which must outlive the source.
    static ByteSource Memory(std::string_view bytes);
    static std::optional<ByteSource> File(const std::string& path, SystemError& error);

    std::uint64_t Size() const;

    // `length` bytes from `offset` into `out` (replacing its contents).
    bool Read(std::uint64_t offset, std::size_t length, std::string& out) const;
    bool Read(std::uint64_t offset, std::size_t length, char* out) const;

private:
    ByteSource() = default;
    std::string_view memory_;
    std::optional<RandomAccessFile> file_;
};
