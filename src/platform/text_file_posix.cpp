// POSIX files for the native test build: "\" in a path is read as "/".
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/text_file.h"

namespace {
// Every '\' becomes '/': "logs\a.txt" opens as "logs/a.txt".
std::string NativePath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
// A NUL would end the name early and name some shorter path.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }
}  // namespace

struct FileWriter::Handle {
    std::FILE* file = nullptr;
    std::string path;  // names the file in error descriptions
};

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    if (HasNul(path)) {
        result.error = SystemErrorFromNumber(EINVAL, path);
        return result;
    }
    std::FILE* f = std::fopen(NativePath(path).c_str(), "rb");
    if (!f) {
        // Only ENOENT makes the status NotFound. Any other open failure, such as EACCES, is
        // Failed.
        result.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = LastSystemError(path);
        return result;
    }
    char buffer[4096];
    std::size_t n;
    // Each read asks only for what is left under `limit`, so the result never exceeds it: with
    // limit 5000 the reads ask for 4096, then 904. The loop ends at the end of the file or on a
    // read error, and ferror below tells the two apart.
    while (result.bytes.size() < limit &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, limit - result.bytes.size()), f)) > 0)
        result.bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    if (failed) result.error = LastSystemError(path);
    std::fclose(f);
    // A read cut short by `limit` is still Ok; bytes past the limit are never read.
    result.status = failed ? ReadStatus::Failed : ReadStatus::Ok;
    return result;
}

FileWriter::FileWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileWriter::FileWriter(FileWriter&&) noexcept = default;
FileWriter& FileWriter::operator=(FileWriter&&) noexcept = default;
// A moved-from writer has no handle, and a closed one has no file; neither closes anything here.
FileWriter::~FileWriter() {
    if (handle_ && handle_->file) std::fclose(handle_->file);
}

std::optional<FileWriter> FileWriter::Create(const std::string& path, SystemError& error) {
    if (HasNul(path)) {
        error = SystemErrorFromNumber(EINVAL, path);
        return std::nullopt;
    }
    // "wb" creates the file or truncates an existing one to zero length.
    std::FILE* f = std::fopen(NativePath(path).c_str(), "wb");
    if (!f) {
        error = LastSystemError(path);
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = f;
    // The caller's path is kept, not the native one, so error texts show the name as it was given.
    handle->path = path;
    return FileWriter(std::move(handle));
}

bool FileWriter::Write(std::string_view bytes, SystemError& error) {
    // A moved-from or already closed writer reports EBADF without naming a file.
    if (!handle_ || !handle_->file) {
        error = SystemErrorFromNumber(EBADF);
        return false;
    }
    // fwrite is buffered, so some write failures may only show when Close flushes the file.
    if (std::fwrite(bytes.data(), 1, bytes.size(), handle_->file) != bytes.size()) {
        error = LastSystemError(handle_->path);
        return false;
    }
    return true;
}

bool FileWriter::Close(SystemError& error) {
    if (!handle_ || !handle_->file) return true;
    std::FILE* f = handle_->file;
    // The pointer is cleared before fclose, so a second Close or the destructor never closes it
    // again, even when this close fails.
    handle_->file = nullptr;
    if (std::fclose(f) != 0) {
        error = LastSystemError(handle_->path);
        return false;
    }
    return true;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, SystemError& error) {
    if (HasNul(path)) {
        error = SystemErrorFromNumber(EINVAL, path);
        return false;
    }
    const std::string target = NativePath(path);
    // A name of this process's own beside the file (see the Windows version).
    static std::atomic<unsigned> counter{0};
    std::string fresh;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Each attempt takes a new number from the counter, which all threads of the process
        // share: "notes.txt.4312-1.new", then "-2" when that name exists. O_EXCL makes the
        // creation fail rather than reuse a file that is already there.
        fresh = target + "." + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".new";
        fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is retried, at most 100 times. Any other error ends the search and is
        // reported below from errno.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = LastSystemError(path);
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // write may take fewer bytes than asked, so the rest is sent again. An interruption by a
        // signal (EINTR) just retries.
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that takes zero bytes with no error is reported as a full disk.
            error = n < 0 ? LastSystemError(path) : SystemErrorFromNumber(ENOSPC, path);
            ok = false;
        }
    }
    // The data reaches the disk before the rename, so the name never points at data held only in
    // memory.
    if (ok && fsync(fd) != 0) {
        error = LastSystemError(path);
        ok = false;
    }
    // The descriptor is closed whatever happened before. A close error is reported only when
    // nothing failed earlier, so the first error is the one kept.
    if (close(fd) != 0 && ok) {
        error = LastSystemError(path);
        ok = false;
    }
    // rename puts the new file in the target's place in one step, replacing the target when it
    // exists.
    if (ok && std::rename(fresh.c_str(), target.c_str()) != 0) {
        error = LastSystemError(path);
        ok = false;
    }
    // On any failure the new file is removed; the target is not touched before the rename
    // succeeds.
    if (!ok) unlink(fresh.c_str());
    return ok;
}
