/*
 * These tests check the server script file both ways. ReadServerScriptFile reports in its failure
 * text a file over kLargestServerScript bytes or a file it cannot open. SaveServerScript writes
 * the default script for a one-map setup, and the tests check it against expected text that has
 * comment lines for server type, port, listing, watching and daily restart after the first line,
 * plus a master server line after g_allowvote. OpenServerScript then reads the saved file back to
 * an equal setup.
 */
#include "script/server_script_file.h"

#include <gtest/gtest.h>

#include "support/default_script.h"
#include "support/temp_folder.h"

namespace {

TEST(ServerScriptFile, OpensUpTo1MiBAndRefusesMore) {
    TempFolder folder;
    // A file of exactly the limit opens and one a byte larger is refused, which the message calls
    // 1 MiB.
    WriteAll(folder.path() / "full.cfg", std::string(kLargestServerScript, ' '));
    WriteAll(folder.path() / "over.cfg", std::string(kLargestServerScript + 1, ' '));
    EXPECT_TRUE(ReadServerScriptFile(folder.text("full.cfg")).failure.empty());
    const ServerScriptFile over = ReadServerScriptFile(folder.text("over.cfg"));
    EXPECT_FALSE(over.failure.empty());
    EXPECT_NE(over.failure.find("larger than 1 MiB"), std::string::npos) << over.failure;
    const ServerScriptFile missing = ReadServerScriptFile(folder.text("none.cfg"));
    EXPECT_FALSE(missing.failure.empty());
    // rfind with position 0 checks that the failure text begins with this prefix: the path on its
    // own line, then a blank line.
    EXPECT_EQ(missing.failure.rfind("Vexlar could not open the server script\n" + folder.text("none.cfg") + "\n\n", 0), 0u)
        << missing.failure;
}

TEST(ServerScriptFile, SavesWhatEngageWritesWithTypePortListingAndWatchingAfterTheFirstLine) {
    TempFolder folder;
    ServerSetup setup;
    setup.rotation = {"Assimilation"};
    SystemError error;
    ASSERT_TRUE(SaveServerScript(folder.text("a.cfg"), setup, StockMapList(), error)) << error.description;
    EXPECT_EQ(ReadAll(folder.path() / "a.cfg"), DefaultScript());
    setup.settings.ServerPort = "27961";
    setup.settings.serverKind = ServerKind::Dedicated;
    setup.settings.watchServer = true;
    setup.settings.internetServer = true;
    setup.settings.MasterServer = "master.example.org";
    ASSERT_TRUE(SaveServerScript(folder.text("a.cfg"), setup, StockMapList(), error)) << error.description;
    std::string expected = DefaultScript();
    // The offset 22 is the length of "seta g_allowvote \"0\"\r\n", so the master server line lands
    // right after it.
    expected.insert(expected.find("seta g_allowvote \"0\"\r\n") + 22, "seta sv_master1 \"master.example.org\"\r\n");
    // Adding 2 to the first CR LF's position points just past the first line, where the comment
    // lines go.
    expected.insert(expected.find("\r\n") + 2,
                    "//Server Type: Dedicated\r\n//Server Port: 27961\r\n//Server Listing: Internet\r\n"
                    "//Watch Server: Yes\r\n");
    EXPECT_EQ(ReadAll(folder.path() / "a.cfg"), expected);
    // The target folder does not exist, so the save reports failure by returning false.
    EXPECT_FALSE(SaveServerScript(folder.text("no such folder\\a.cfg"), setup, StockMapList(), error));

    // The daily restart goes in a comment line too, and reads back.
    setup.settings.dailyRestart = "04:30";
    ASSERT_TRUE(SaveServerScript(folder.text("b.cfg"), setup, StockMapList(), error)) << error.description;
    const std::string saved = ReadAll(folder.path() / "b.cfg");
    EXPECT_NE(saved.find("//Watch Server: Yes\r\n//Daily Restart: 04:30\r\n"), std::string::npos) << saved;
    const OpenedServerScript opened = OpenServerScript(folder.text("b.cfg"), [] { return nullptr; });
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    EXPECT_EQ(opened.read.setup.settings.dailyRestart, "04:30");
    // Comparing the whole setup shows that the daily restart and every other saved field survive
    // the round trip.
    EXPECT_EQ(opened.read.setup, setup);
}

}  // namespace
