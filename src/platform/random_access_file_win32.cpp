/*
 * Reads files at any offset on Windows. Handle owns the file handle and closes it when destroyed,
 * so an early return in Open releases it. Open opens the widened path for reading and records its
 * size. ReadAt reads at explicit offsets through OVERLAPPED, in pieces that fit ReadFile's DWORD
 * length.
 */
#include <windows.h>

#include "platform/random_access_file.h"
#include "platform/wide_text.h"

struct RandomAccessFile::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
};

RandomAccessFile::RandomAccessFile(std::unique_ptr<Handle> handle, std::uint64_t size)
    : handle_(std::move(handle)), size_(size) {}
RandomAccessFile::RandomAccessFile(RandomAccessFile&&) noexcept = default;
RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&&) noexcept = default;
RandomAccessFile::~RandomAccessFile() = default;

std::optional<RandomAccessFile> RandomAccessFile::Open(const std::string& path, SystemError& error) {
    // A NUL would end the name early and name some shorter path.
    if (path.find('\0') != std::string::npos) {
        error = SystemErrorFromNumber(ERROR_INVALID_NAME, path);
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    // The share flags let other programs read, write, rename or delete the file while it is open;
    // FILE_FLAG_RANDOM_ACCESS tells the cache that reads will jump around.
    handle->file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (handle->file == INVALID_HANDLE_VALUE) {
        error = LastSystemError();
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle->file, &size)) {
        error = LastSystemError();
        return std::nullopt;
    }
    return RandomAccessFile(std::move(handle), static_cast<std::uint64_t>(size.QuadPart));
}

bool RandomAccessFile::ReadAt(std::uint64_t offset, std::size_t length, char* out) const {
    while (length > 0) {
        // Each piece is at most 1 GiB, so 3 GiB takes three reads.
        const DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        // Offset 0x100000010 splits into OffsetHigh 1 and Offset 0x10.
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD n = 0;
        // A read of zero bytes means the end of the file came first.
        if (!ReadFile(handle_->file, out, chunk, &n, &at) || n == 0) return false;
        out += n;
        offset += n;
        length -= n;
    }
    return true;
}
