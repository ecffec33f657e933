// POSIX files for the native test build: "\" in a path is read as "/".
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/text_file.h"

namespace {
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
};

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    if (HasNul(path)) {
        result.error = SystemErrorFromNumber(EINVAL);
        return result;
    }
    std::FILE* f = std::fopen(NativePath(path).c_str(), "rb");
    if (!f) {
        result.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = LastSystemError();
        return result;
    }
    char buffer[4096];
    std::size_t n;
    while (result.bytes.size() < limit &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, limit - result.bytes.size()), f)) > 0)
        result.bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    if (failed) result.error = LastSystemError();
    std::fclose(f);
    result.status = failed ? ReadStatus::Failed : ReadStatus::Ok;
    return result;
}

FileWriter::FileWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileWriter::FileWriter(FileWriter&&) noexcept = default;
FileWriter& FileWriter::operator=(FileWriter&&) noexcept = default;
FileWriter::~FileWriter() {
    if (handle_ && handle_->file) std::fclose(handle_->file);
}

std::optional<FileWriter> FileWriter::Create(const std::string& path, SystemError& error) {
    if (HasNul(path)) {
        error = SystemErrorFromNumber(EINVAL);
        return std::nullopt;
    }
    std::FILE* f = std::fopen(NativePath(path).c_str(), "wb");
    if (!f) {
        error = LastSystemError();
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = f;
    return FileWriter(std::move(handle));
}

bool FileWriter::Write(std::string_view bytes, SystemError& error) {
    if (!handle_ || !handle_->file) {
        error = SystemErrorFromNumber(EBADF);
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), handle_->file) != bytes.size()) {
        error = LastSystemError();
        return false;
    }
    return true;
}

bool FileWriter::Close(SystemError& error) {
    if (!handle_ || !handle_->file) return true;
    std::FILE* f = handle_->file;
    handle_->file = nullptr;
    if (std::fclose(f) != 0) {
        error = LastSystemError();
        return false;
    }
    return true;
}
