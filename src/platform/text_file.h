#pragma once
// Whole-file reading and sequential writing of the program's small text files.
// Paths are UTF-8 and use Windows separators ("\"); the POSIX build, which only
// serves the tests, reads "\" as "/". Content is passed through as bytes. A
// path holding a NUL character is refused as a bad file name.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_error.h"

enum class ReadStatus { Ok, NotFound, Failed };

struct FileBytes {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;      // the whole file when status is Ok
    SystemError error;      // why, when status is not Ok
};

// The file's bytes from its start, at most `limit` of them.
FileBytes ReadFileBytes(const std::string& path, std::size_t limit = static_cast<std::size_t>(-1));

// A file opened for writing: created, or truncated when it exists.
class FileWriter {
public:
    static std::optional<FileWriter> Create(const std::string& path, SystemError& error);
    FileWriter(FileWriter&&) noexcept;
    FileWriter& operator=(FileWriter&&) noexcept;
    ~FileWriter();  // closes the file if Close() was not called

    bool Write(std::string_view bytes, SystemError& error);
    bool Close(SystemError& error);

private:
    struct Handle;
    explicit FileWriter(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

// Replaces the whole file with `bytes` in one step, creating it when it is not
// there. The bytes go to a new file beside it first, which is flushed to disk
// and then takes the file's name: a failure at any point (a full disk, a folder
// that cannot be written, a file held open elsewhere) leaves the file exactly
// as it was, or absent as it was, and leaves no new file behind.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes, SystemError& error);
