/*
 * Reads files at any offset on POSIX. Handle owns a file descriptor and closes it when destroyed,
 * so every early return in Open releases what it opened. Open turns backslashes into slashes,
 * opens the file read-only, takes the size from fstat and refuses anything but a regular file.
 * ReadAt then uses pread, which leaves the descriptor's file offset unchanged.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/random_access_file.h"

struct RandomAccessFile::Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) close(fd);
    }
};

RandomAccessFile::RandomAccessFile(std::unique_ptr<Handle> handle, std::uint64_t size)
    : handle_(std::move(handle)), size_(size) {}
RandomAccessFile::RandomAccessFile(RandomAccessFile&&) noexcept = default;
RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&&) noexcept = default;
RandomAccessFile::~RandomAccessFile() = default;

std::optional<RandomAccessFile> RandomAccessFile::Open(const std::string& path, SystemError& error) {
    if (path.find('\0') != std::string::npos) {
        error = SystemErrorFromNumber(EINVAL, path);
        return std::nullopt;
    }
    std::string native = path;
    for (char& c : native)
        if (c == '\\') c = '/';
    auto handle = std::make_unique<Handle>();
    // O_CLOEXEC keeps the descriptor out of any program this process execs.
    handle->fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle->fd < 0) {
        error = LastSystemError();
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(handle->fd, &info) != 0) {
        error = LastSystemError();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        // A folder, or any other entry that is not a regular file, is reported as EISDIR.
        error = SystemErrorFromNumber(EISDIR);
        return std::nullopt;
    }
    return RandomAccessFile(std::move(handle), static_cast<std::uint64_t>(info.st_size));
}

bool RandomAccessFile::ReadAt(std::uint64_t offset, std::size_t length, char* out) const {
    while (length > 0) {
        const ssize_t n = pread(handle_->fd, out, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the file ended before length bytes were read.
        if (n <= 0) return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::size_t>(n);
    }
    return true;
}
