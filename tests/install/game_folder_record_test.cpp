#include "install/game_folder_record.h"

#include <gtest/gtest.h>

#include "install/folder_from_exe_path.h"
#include "support/temp_folder.h"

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
