#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/text_file.h"
#include "platform/wide_text.h"

struct FileWriter::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string path;  // names the file in error descriptions
};

namespace {
// A NUL ends a name at the Win32 API: a path holding one would name some
// shorter path. Such a path is a bad file name, as the system calls it.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// The last error, taken before anything else can change it, naming `subject`.
SystemError ErrorAbout(const std::string& subject) {
    const DWORD code = GetLastError();
    return SystemErrorFromNumber(code, subject);
}

// Writes all of `bytes` to an open file.
bool WriteAllTo(HANDLE file, std::string_view bytes, const std::string& path, SystemError& error) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            error = ErrorAbout(path);
            return false;
        }
        if (written == 0) {  // nothing taken and no error: the disk is full
            error = SystemErrorFromNumber(ERROR_DISK_FULL, path);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}
}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    if (HasNul(path)) {
        result.error = SystemErrorFromNumber(ERROR_INVALID_NAME, path);
        return result;
    }
    // Shared for deleting too: a file being read can still be replaced in one
    // step by another copy of the program (ReplaceFileBytes).
    HANDLE f = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        result.status = code == ERROR_FILE_NOT_FOUND ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = SystemErrorFromNumber(code, path);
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
        result.error = ErrorAbout(path);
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
        error = SystemErrorFromNumber(ERROR_INVALID_NAME, path);
        return std::nullopt;
    }
    HANDLE f = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        error = ErrorAbout(path);
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = f;
    handle->path = path;
    return FileWriter(std::move(handle));
}

bool FileWriter::Write(std::string_view bytes, SystemError& error) {
    if (!handle_ || handle_->file == INVALID_HANDLE_VALUE) {
        error = SystemErrorFromNumber(ERROR_INVALID_HANDLE);
        return false;
    }
    return WriteAllTo(handle_->file, bytes, handle_->path, error);
}

bool FileWriter::Close(SystemError& error) {
    if (!handle_ || handle_->file == INVALID_HANDLE_VALUE) return true;
    HANDLE f = handle_->file;
    handle_->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(f)) {
        error = ErrorAbout(handle_->path);
        return false;
    }
    return true;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, SystemError& error) {
    if (HasNul(path)) {
        error = SystemErrorFromNumber(ERROR_INVALID_NAME, path);
        return false;
    }
    const std::wstring target = Widen(path);
    // A read-only file is not replaced, as it would not be overwritten (not
    // every system refuses to move another file over it).
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = SystemErrorFromNumber(ERROR_ACCESS_DENIED, path);
        return false;
    }
    // A name of this process's own beside the file: two copies of the program
    // replacing the same file never write into each other's new file.
    static std::atomic<unsigned> counter{0};
    std::wstring fresh;
    HANDLE f = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && f == INVALID_HANDLE_VALUE; ++attempt) {
        fresh = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".new";
        f = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (f == INVALID_HANDLE_VALUE) {
        error = ErrorAbout(path);
        return false;
    }
    bool ok = WriteAllTo(f, bytes, path, error);
    if (ok && !FlushFileBuffers(f)) {
        error = ErrorAbout(path);
        ok = false;
    }
    if (!CloseHandle(f) && ok) {
        error = ErrorAbout(path);
        ok = false;
    }
    if (ok && !MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ErrorAbout(path);
        ok = false;
    }
    if (!ok) DeleteFileW(fresh.c_str());
    return ok;
}
