#include <windows.h>

#include "platform/text_file.h"
#include "platform/wide_text.h"

struct FileWriter::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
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
    BOOL ok;
    while ((ok = ReadFile(f, buffer, sizeof buffer, &n, nullptr)) && n > 0) result.bytes.append(buffer, n);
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
