#include <windows.h>

#include <algorithm>

#include "platform/text_file.h"
#include "platform/wide_text.h"

struct FileWriter::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

namespace {
// A NUL ends a name at the Win32 API: a path holding one would name some
// shorter path. Such a path is a bad file name, as the system calls it.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }
}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    if (HasNul(path)) {
        result.error = SystemErrorFromNumber(ERROR_INVALID_NAME);
        return result;
    }
    HANDLE f = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        result.status = code == ERROR_FILE_NOT_FOUND ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = SystemErrorFromNumber(code);
        return result;
    }
    char buffer[4096];
    DWORD n = 0;
    BOOL ok = TRUE;
    while (result.bytes.size() < limit) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, limit - result.bytes.size()));
        if (!(ok = ReadFile(f, buffer, wanted, &n, nullptr)) || n == 0) break;
        result.bytes.append(buffer, n);
    }
    if (!ok) {
        result.error = LastSystemError();
        result.status = ReadStatus::Failed;
    } else {
        result.status = ReadStatus::Ok;
    }
    CloseHandle(f);
    return result;
}

FileWriter::FileWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileWriter::FileWriter(FileWriter&&) noexcept = default;
FileWriter& FileWriter::operator=(FileWriter&&) noexcept = default;
FileWriter::~FileWriter() {
    if (handle_ && handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
}

std::optional<FileWriter> FileWriter::Create(const std::string& path, SystemError& error) {
    if (HasNul(path)) {
        error = SystemErrorFromNumber(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    HANDLE f = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        error = LastSystemError();
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = f;
    return FileWriter(std::move(handle));
}

bool FileWriter::Write(std::string_view bytes, SystemError& error) {
    if (!handle_ || handle_->file == INVALID_HANDLE_VALUE) {
        error = SystemErrorFromNumber(ERROR_INVALID_HANDLE);
        return false;
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        if (!WriteFile(handle_->file, bytes.data(), chunk, &written, nullptr)) {
            error = LastSystemError();
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool FileWriter::Close(SystemError& error) {
    if (!handle_ || handle_->file == INVALID_HANDLE_VALUE) return true;
    HANDLE f = handle_->file;
    handle_->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(f)) {
        error = LastSystemError();
        return false;
    }
    return true;
}
