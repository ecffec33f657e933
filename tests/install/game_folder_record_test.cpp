#include "install/game_folder_record.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "install/folder_from_exe_path.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(GameFolderRecord, ReadsEveryStateOfPathIni) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no path.ini
        GameFolderStatus status;
        const char* folder;
    };
    const Case cases[] = {
        {"absent", nullptr, GameFolderStatus::FileNotFound, ""},
        {"unset", "\r\n\r\n", GameFolderStatus::Ok, ""},
        {"set", "C:\\Games\\EF\\\r\n", GameFolderStatus::Ok, "C:\\Games\\EF\\"},
        {"zero bytes", "", GameFolderStatus::Failed, ""},
        {"no CR", "D:\\EF\\", GameFolderStatus::Ok, "D:\\EF\\"},
        {"no CR, LF only", "D:\\EF\\\nmore", GameFolderStatus::Ok, "D:\\EF\\\nmore"},
        {"later lines ignored", "xyz\r\nC:\\other\\\r\n", GameFolderStatus::Ok, "xyz"},
        {"spaces kept", " E:\\My Games\\EF\\ \r\n", GameFolderStatus::Ok, " E:\\My Games\\EF\\ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder program;
        if (c.bytes) WriteAll(program.path() / "path.ini", c.bytes);
        const GameFolderRead read = ReadGameFolder(program.text());
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.folder, c.folder);
        if (read.status != GameFolderStatus::Ok) {
            EXPECT_FALSE(read.error.description.empty());
        }
    }
}

// No more is read than the first line may take: a big file in place of
// path.ini gives its first line, and a first line too long to name any folder
// is a failure of its own.
TEST(GameFolderRecord, ReadsNoMoreThanTheFirstLineCanTake) {
    const std::string longest(kLongestGameFolderLine, 'a');
    const std::string big(8u << 20, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        GameFolderStatus status;
        std::string folder;
    };
    const Case cases[] = {
        {"longest line, no CR", longest, GameFolderStatus::Ok, longest},
        {"longest line, then 8 MB", longest + "\r\n" + big, GameFolderStatus::Ok, longest},
        {"folder, then 8 MB", "C:\\Games\\EF\\\r\n" + big, GameFolderStatus::Ok, "C:\\Games\\EF\\"},
        {"one byte too long", longest + "a\r\n", GameFolderStatus::Failed, ""},
        {"8 MB without CR", big, GameFolderStatus::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder program;
        WriteAll(program.path() / "path.ini", c.bytes);
        const GameFolderRead read = ReadGameFolder(program.text());
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.folder == c.folder) << read.folder.size() << " bytes read";
        if (c.status == GameFolderStatus::Failed) {
            EXPECT_EQ(read.error.number, NameTooLongError().number);
            EXPECT_FALSE(read.error.description.empty());
        }
    }
}

TEST(GameFolderRecord, ZeroBytesAndMissingAreDifferentFailures) {
    TempFolder program;
    const GameFolderRead missing = ReadGameFolder(program.text());
    WriteAll(program.path() / "path.ini", "");
    const GameFolderRead empty = ReadGameFolder(program.text());
    EXPECT_EQ(missing.status, GameFolderStatus::FileNotFound);
    EXPECT_EQ(empty.status, GameFolderStatus::Failed);
    EXPECT_NE(missing.error.number, empty.error.number);
    EXPECT_EQ(ReadAll(program.path() / "path.ini"), "") << "reading never changes the file";
}

// Only a set record names the game folder; every other state gives nothing.
TEST(GameFolderRecord, TheRecordedFolderIsThereOnlyWhenSet) {
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // path.ini's bytes; nothing: no path.ini
        std::optional<std::string> folder;
    } cases[] = {
        {"no path.ini", std::nullopt, std::nullopt},
        {"zero bytes", "", std::nullopt},
        {"unset", "\r\n\r\n", std::nullopt},
        {"a line too long", std::string(kLongestGameFolderLine + 1, 'x'), std::nullopt},
        {"set", "C:\\Games\\EF\\\r\n", "C:\\Games\\EF\\"},
        {"set, no CR", "D:\\EF\\", "D:\\EF\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program;
        if (c.bytes) WriteAll(program.path() / "path.ini", *c.bytes);
        EXPECT_EQ(RecordedGameFolder(program.text()), c.folder);
    }
}

TEST(GameFolderRecord, WritesTheSetAndUnsetForms) {
    TempFolder program;
    SystemError error;
    WriteAll(program.path() / "path.ini", "a much longer previous content\r\nwith two lines\r\n");
    ASSERT_TRUE(WriteGameFolder(program.text(), "C:\\Games\\EF\\", error)) << error.description;
    EXPECT_EQ(ReadAll(program.path() / "path.ini"), "C:\\Games\\EF\\\r\n");
    EXPECT_EQ(ReadAll(program.path() / "path.ini").size(), 14u);
    EXPECT_EQ(ReadGameFolder(program.text()).folder, "C:\\Games\\EF\\");

    ASSERT_TRUE(CreateGameFolderRecord(program.text(), error)) << error.description;
    EXPECT_EQ(ReadAll(program.path() / "path.ini"), "\r\n\r\n");
    const GameFolderRead unset = ReadGameFolder(program.text());
    EXPECT_EQ(unset.status, GameFolderStatus::Ok);
    EXPECT_EQ(unset.folder, "");
}

TEST(GameFolderRecord, WriteFailuresAreReported) {
    TempFolder program;
    SystemError error;
    const std::string missingFolder = program.text("no such folder");
    EXPECT_FALSE(WriteGameFolder(missingFolder, "C:\\Games\\EF\\", error));
    EXPECT_FALSE(error.description.empty());
    error = {};
    EXPECT_FALSE(CreateGameFolderRecord(missingFolder, error));
    EXPECT_FALSE(error.description.empty());
}

// What a folder holds: each entry's name and its bytes ("<folder>" for a folder).
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        contents[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : ReadAll(entry.path());
    return contents;
}

#if defined(_WIN32)
// path.ini open in another program that lets others read it but not replace it.
class HeldOpen {
public:
    explicit HeldOpen(const fs::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
    }
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }

private:
    HANDLE handle_;
};
#else
// A limit on the size of every file this process writes, as a full disk sets
// one: a write that reaches it stops part way and fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};
#endif

// Writing the record replaces path.ini in one step: a replacement that fails
// at any point (a write that stops part way on a full disk, a program folder
// that cannot be written, a path.ini held open) is reported and leaves the
// program folder exactly as it was, path.ini byte for byte (or absent), with
// no new file left behind.
TEST(GameFolderRecord, AFailedReplacementLeavesTheOldRecordByteForByte) {
    struct Case {
        const char* name;
        const char* pathIni;  // path.ini's bytes before; nullptr: no path.ini
        std::function<void(const fs::path& program)> prepare;
        // Held only while the record is written: what makes the writing fail.
        std::function<std::shared_ptr<void>(const fs::path& program)> whileWriting;
        const char* programName = nullptr;  // the program folder inside the test's folder; nullptr: that folder
    };
    const char* const old = "D:\\Old Games\\EF\\\r\n";
    const auto nothing = [](const fs::path&) {};
    const auto noGuard = [](const fs::path&) { return std::shared_ptr<void>(); };
    const Case cases[] = {
        {"path.ini is a folder", nullptr, [](const fs::path& p) { fs::create_directory(p / "path.ini"); }, noGuard},
        {"the program folder's name is taken by a file", nullptr,
         [](const fs::path& p) { WriteAll(p / "vexlar", "a file, not a folder"); }, noGuard, "vexlar"},
#if defined(_WIN32)
        {"path.ini held open by another program", old, nothing,
         [](const fs::path& p) { return std::shared_ptr<void>(std::make_shared<HeldOpen>(p / "path.ini")); }},
        {"path.ini is read-only", old,
         [](const fs::path& p) { SetFileAttributesW((p / "path.ini").c_str(), FILE_ATTRIBUTE_READONLY); },
         noGuard},
#else
        {"the disk fills part way, path.ini set", old, nothing,
         [](const fs::path&) { return std::shared_ptr<void>(std::make_shared<FileSizeLimit>(3)); }},
        {"the disk fills part way, no path.ini", nullptr, nothing,
         [](const fs::path&) { return std::shared_ptr<void>(std::make_shared<FileSizeLimit>(2)); }},
#endif
    };
    for (const Case& c : cases) {
        for (const bool set : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (set ? ", writing a folder" : ", creating the unset record"));
            TempFolder test;
            if (c.pathIni) WriteAll(test.path() / "path.ini", c.pathIni);
            c.prepare(test.path());
            const std::string programFolder = c.programName ? test.text(c.programName) : test.text();
            const auto before = Contents(test.path());
            SystemError error;
            bool written;
            {
                const std::shared_ptr<void> guard = c.whileWriting(test.path());
                written = set ? WriteGameFolder(programFolder, "C:\\Games\\Elite Force\\", error)
                              : CreateGameFolderRecord(programFolder, error);
            }
            EXPECT_FALSE(written);
            EXPECT_NE(error.number, 0u);
            EXPECT_FALSE(error.description.empty());
            EXPECT_EQ(Contents(test.path()), before);
#if defined(_WIN32)
            SetFileAttributesW((test.path() / "path.ini").c_str(), FILE_ATTRIBUTE_NORMAL);  // so it can be removed
#else
            if (std::string(c.name).starts_with("the disk fills")) {
                EXPECT_EQ(error.number, static_cast<std::uint32_t>(EFBIG)) << "the write stopped at the limit";
            }
#endif
        }
    }
}

TEST(FolderFromExePath, KeepsEverythingBeforeTheLastBackslashFromTheFifthCharacterOn) {
    struct Case {
        const char* path;
        const char* folder;  // nullptr: fails
    };
    const Case cases[] = {
        {"C:\\Games\\EF\\stvoyHM.exe", "C:\\Games\\EF\\"},
        {"C:\\Games\\EF\\", "C:\\Games\\EF\\"},
        {"C:\\stvoyHM.exe", "C:\\\\"},
        {"D:\\EF\\stvoyHM.exe", "D:\\EF\\"},
        {"C:\\Games\\EF\\readme.txt", "C:\\Games\\EF\\"},
        {"abcd\\x", "abcd\\"},
        {"abc\\x", "abc\\"},      // backslash at position 4: not found, first three kept
        {"abcde", "abc\\"},
        {"abcd", "abc\\"},
        {"abc", "ab\\"},
        {"a", "\\"},
        {"\\\\server\\share\\EF\\stvoyHM.exe", "\\\\server\\share\\EF\\"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto folder = FolderFromExePath(c.path);
        if (c.folder == nullptr) {
            EXPECT_FALSE(folder.has_value()) << c.path;
        } else {
            ASSERT_TRUE(folder.has_value()) << c.path;
            EXPECT_EQ(*folder, c.folder) << c.path;
        }
    }
}

TEST(FolderFromExePath, CountsCharactersNotBytes) {
    // Four characters (five bytes): all but the last character, never half of one.
    EXPECT_EQ(FolderFromExePath("\xC3\xA9" "abc"), "\xC3\xA9" "ab\\");
    EXPECT_EQ(FolderFromExePath("ab\xC3\xA9"), "ab\\");
    EXPECT_EQ(FolderFromExePath("C:\\J\xC3\xA4ger\\EF\\stvoyHM.exe"), "C:\\J\xC3\xA4ger\\EF\\");
}

}  // namespace
