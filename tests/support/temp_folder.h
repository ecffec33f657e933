#pragma once
// A fresh empty folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as the program names folders: UTF-8, platform separators, no trailing separator.
    std::string text() const;
    // A file or folder inside it, as text.
    std::string text(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A path as the program names files: UTF-8, platform separators.
std::string PathText(const std::filesystem::path& path);

// Whole-file helpers for tests (bytes in, bytes out).
std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::string& bytes);
