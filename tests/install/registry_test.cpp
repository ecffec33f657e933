// Under Wine: real registry keys written by the test, read back by mdlRegistry.
#include "install/game_registry_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test key sits under HKEY_LOCAL_MACHINE\SOFTWARE. SetUp deletes any leftover copy before
// creating it again, and TearDown removes its whole parent tree, so each test starts with a key
// that holds no values.
constexpr char kTestKey[] = "SOFTWARE\\Vexlar Tests\\Registry";

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        // The result is ignored because the key is normally absent. The create below then starts
        // from an empty key.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestKey);
        // KEY_WOW64_32KEY creates the key in the 32-bit registry view. ReadRegistryValue below is
        // given only the root and the path.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // key_ is closed before its tree is deleted.
        RegCloseKey(key_);
        HKEY parent;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &parent) ==
            ERROR_SUCCESS) {
            // Deleting the parent removes the test key and anything under it.
            RegDeleteTreeA(parent, "Vexlar Tests");
            RegCloseKey(parent);
        }
    }
    // Stores exactly `size` bytes, so a caller can leave out the terminating NUL. A failed
    // ASSERT_EQ in this void helper returns only from Set, not from the test.
    void Set(const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    HKEY key_ = nullptr;
};

// Only REG_SZ text (returned as std::string) and REG_DWORD numbers come back as values.
// REG_EXPAND_SZ data, a missing value and a missing key all come back as std::monostate.
TEST_F(RegistryTest, ReadsTextAndNumbersAndNothingElse) {
    const char text[] = "C:\\Games\\EF\\stvoyHM.exe";
    // sizeof text counts the terminating NUL, so the stored data ends in one NUL that must not
    // appear in the string read back.
    Set("sz", REG_SZ, text, sizeof text);
    const DWORD number = 4242;
    Set("dword", REG_DWORD, &number, sizeof number);
    const char expand[] = "%ProgramFiles%\\EF\\stvoyHM.exe";
    Set("expand", REG_EXPAND_SZ, expand, sizeof expand);
    // Size 1 stores only the NUL; the read must give an empty string, not monostate.
    Set("empty", REG_SZ, "", 1);
    // Stored without its terminating NUL: must end where the data ends.
    Set("unterminated", REG_SZ, "D:\\EF\\stvoyHM.exe", 17);

    // std::get throws if another alternative is held, so each of these lines also checks the
    // value's type.
    EXPECT_EQ(std::get<std::string>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "sz")), text);
    EXPECT_EQ(std::get<std::uint32_t>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "dword")), 4242u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "expand")));
    EXPECT_EQ(std::get<std::string>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "empty")), "");
    EXPECT_EQ(std::get<std::string>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "unterminated")),
              "D:\\EF\\stvoyHM.exe");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "missing")));

    // Text the ANSI code page cannot hold arrives exactly (as UTF-8), never as
    // a look-alike: "C:\Ω Games\Jäger\stvoyHM.exe".
    const wchar_t wide[] = L"C:\\\u03A9 Games\\J\u00E4ger\\stvoyHM.exe";
    // The W call stores the UTF-16 text as it is, without the ANSI conversion of the A calls.
    // sizeof wide is in bytes and includes the terminating NUL.
    ASSERT_EQ(RegSetValueExW(key_, L"unicode", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide), sizeof wide),
              ERROR_SUCCESS);
    EXPECT_EQ(std::get<std::string>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "unicode")),
              "C:\\\xCE\xA9 Games\\J\xC3\xA4ger\\stvoyHM.exe");
    // An odd number of bytes, without a terminating NUL: the whole characters
    // stored, and not a byte more.
    ASSERT_EQ(RegSetValueExW(key_, L"odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"D:\\EFx"), 11),
              ERROR_SUCCESS);
    // 11 bytes are five whole UTF-16 units plus half of the sixth. The stray byte is dropped,
    // leaving the five characters "D:\EF".
    EXPECT_EQ(std::get<std::string>(ReadRegistryValue(HKEY_LOCAL_MACHINE, kTestKey, "odd")), "D:\\EF");
    // A key that does not exist also yields monostate rather than an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        ReadRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vexlar Tests\\No Such Key", "sz")));
}

// Works on the game's own key and value, kGameRegistryKey and kGameRegistryValue, and clears their
// SOFTWARE subtree before and after each test.
class GameEntryTest : public testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    static void Remove() {
        HKEY software;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &software) ==
            ERROR_SUCCESS) {
            // SOFTWARE was opened in the 32-bit view, so only that view's copy is deleted here.
            RegDeleteTreeA(software, "Activision");
            RegCloseKey(software);
        }
    }
    // `view` chooses the registry view that is written to. The key is created if needed, and each
    // call overwrites the value with the given type and bytes.
    static void Write(REGSAM view, DWORD type, const void* data, DWORD size) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kGameRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS | view,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, kGameRegistryValue, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(GameEntryTest, RegisteredExePathReadsTheGamesOwnEntry) {
    // With no entry, RegisteredExePath returns an empty string.
    EXPECT_EQ(RegisteredExePath(), "") << "no entry";

    const char path[] = "C:\\Games\\EF\\stvoyHM.exe";
    Write(KEY_WOW64_32KEY, REG_SZ, path, sizeof path);
    EXPECT_EQ(RegisteredExePath(), path);

    const DWORD number = 17;
    Write(KEY_WOW64_32KEY, REG_DWORD, &number, sizeof number);
    // A REG_DWORD entry comes back as its decimal text: 17 becomes "17".
    EXPECT_EQ(RegisteredExePath(), "17");

    // The same value is overwritten, so the empty result comes from the REG_EXPAND_SZ type, not
    // from a missing entry.
    Write(KEY_WOW64_32KEY, REG_EXPAND_SZ, path, sizeof path);
    EXPECT_EQ(RegisteredExePath(), "") << "REG_EXPAND_SZ counts as not found";
}

// Remove clears only the 32-bit view, so this test deletes the 64-bit copy by hand before writing
// it and again after reading.
TEST_F(GameEntryTest, TheEntryIsReadInThe32BitView) {
    const char path[] = "C:\\Only64\\stvoyHM.exe";
    HKEY software;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &software),
              ERROR_SUCCESS);
    RegDeleteTreeA(software, "Activision");
    RegCloseKey(software);
    Write(KEY_WOW64_64KEY, REG_SZ, path, sizeof path);
    // An entry that exists only in the 64-bit view is not found.
    EXPECT_EQ(RegisteredExePath(), "");
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &software),
              ERROR_SUCCESS);
    RegDeleteTreeA(software, "Activision");
    RegCloseKey(software);
}

}  // namespace
