// Under Wine: path.ini holds ANSI code page bytes, and a folder that the code
// page cannot hold is refused rather than recorded as some other folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "install/game_folder_record.h"
#include "platform/ansi_text.h"
#include "platform/code_page_win32.h"
#include "support/temp_folder.h"

namespace {

TEST(AnsiRecord, FolderIsWrittenInTheCodePageAndReadBack) {
    ASSERT_EQ(GetACP(), 1252u) << "the test prefix runs with the Western code page";
    TempFolder program;
    SystemError error;
    ASSERT_TRUE(WriteGameFolder(program.text(), "C:\\J\xC3\xA4ger\\EF\\", error)) << error.description;
    EXPECT_EQ(ReadAll(program.path() / "path.ini"), "C:\\J\xE4ger\\EF\\\r\n");
    EXPECT_EQ(ReadGameFolder(program.text()).folder, "C:\\J\xC3\xA4ger\\EF\\");
}

TEST(AnsiRecord, FolderOutsideTheCodePageIsRefusedAndTheRecordKept) {
    ASSERT_EQ(GetACP(), 1252u);
    TempFolder program;
    WriteAll(program.path() / "path.ini", "\r\n\r\n");
    SystemError error;
    // Cyrillic and a character with a best-fit look-alike ("A" for U+0100) alike.
    for (const char* folder : {"C:\\\xD0\xA1\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82\\", "C:\\\xC4\x80\\"}) {
        EXPECT_FALSE(WriteGameFolder(program.text(), folder, error)) << folder;
        EXPECT_NE(error.description.find("code page"), std::string::npos);
        EXPECT_EQ(ReadAll(program.path() / "path.ini"), "\r\n\r\n");
    }
}

// The exact conversion behind path.ini, into code pages other than this
// prefix's: a system whose ANSI code page is UTF-8 holds every folder, and a
// conversion the system cannot make gives no text at all, never an empty one.
TEST(AnsiRecord, ExactConversionGivesTheFolderOrNothing) {
    const std::string jaeger = "C:\\J\xC3\xA4ger\\";
    const std::string cyrillic = "C:\\\xD0\xA1\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82\\";
    EXPECT_EQ(Utf8ToCodePageExact(jaeger, CP_UTF8), jaeger);
    EXPECT_EQ(Utf8ToCodePageExact(cyrillic, CP_UTF8), cyrillic);
    EXPECT_EQ(Utf8ToCodePageExact(jaeger, 1252), "C:\\J\xE4ger\\");
    EXPECT_EQ(Utf8ToCodePageExact(cyrillic, 1252), std::nullopt);
    EXPECT_EQ(Utf8ToCodePageExact(cyrillic, 1251), "C:\\\xD1\xEF\xEE\xF0\xF2\\");
    EXPECT_EQ(Utf8ToCodePageExact("C:\\Games\\EF\\", 12345), std::nullopt) << "no such code page";
    EXPECT_EQ(Utf8ToCodePageExact("", 1252), "");
}

TEST(AnsiRecord, SettingsTextGetsTheBestFitReplacement) {
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(Utf8ToAnsi("Caf\xC3\xA9"), "Caf\xE9");
    EXPECT_EQ(Utf8ToAnsi("\xC4\x80"), "A");
    EXPECT_EQ(Utf8ToAnsi("\xE6\x97\xA5"), "?");
}

TEST(AnsiRecord, ProgramFolderWithCharactersOutsideTheCodePageStillWorks) {
    TempFolder parent;
    const std::string program = parent.text("\xD0\xA1\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82");
    std::filesystem::create_directory(std::filesystem::path(std::u8string(program.begin(), program.end())));
    SystemError error;
    ASSERT_TRUE(WriteGameFolder(program, "C:\\Games\\EF\\", error)) << error.description;
    EXPECT_EQ(ReadGameFolder(program).folder, "C:\\Games\\EF\\");
}

}  // namespace
