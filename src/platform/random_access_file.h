#pragma once
// A file opened for reading at any offset, such as a pak archive whose
// directory sits at its end. The path is UTF-8 with "\" separators (the POSIX
// build reads "\" as "/"), so names outside the ANSI code page open too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/system_error.h"

class RandomAccessFile {
public:
    static std::optional<RandomAccessFile> Open(const std::string& path, SystemError& error);
    RandomAccessFile(RandomAccessFile&&) noexcept;
    RandomAccessFile& operator=(RandomAccessFile&&) noexcept;
    ~RandomAccessFile();

    // The file's size when it was opened.
    std::uint64_t Size() const { return size_; }

    // Exactly `length` bytes from `offset` into `out`; false on a read error or
    // when the file ends first.
    bool ReadAt(std::uint64_t offset, std::size_t length, char* out) const;

private:
    struct Handle;
    RandomAccessFile(std::unique_ptr<Handle> handle, std::uint64_t size);
    std::unique_ptr<Handle> handle_;
    std::uint64_t size_ = 0;
};
