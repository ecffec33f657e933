// The Engage sequence over real files of this system. Starting the server,
// message boxes, cues and window closing are the system's: here they are noted
// in order (the Windows tests start a real process).
#include "launch/engage_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gamedata/game_maps.h"
#include "support/default_script.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// Puts back, on destruction, the current folder captured at construction. Errors are ignored, so a
// test that moves the current folder does not leak that change into later tests.
class CurrentFolderGuard {
public:
    ~CurrentFolderGuard() {
        std::error_code ignored;
        fs::current_path(folder_, ignored);
    }

private:
    // This is initialised when the guard is built, so the folder saved is the one current at that
    // moment.
    fs::path folder_ = fs::current_path();
};

struct Folders {
    TempFolder root;
    // Members are destroyed in reverse order, so the current folder is restored before `root` and
    // its folders are removed.
    CurrentFolderGuard current;
    // Each platform callback appends one note here, in the order the sequence asks for it.
    std::vector<std::string> calls;
    // When false, startServer records the start, sets error number 2 and returns false.
    bool startSucceeds = true;

    Folders() {
        fs::create_directories(root.path() / "program");
        fs::create_directories(root.path() / "game" / "BaseEF");
        // path.ini holds the game folder with a trailing backslash, followed by CRLF.
        WriteAll(root.path() / "program" / "path.ini", GameFolder() + "\r\n");
    }
    // Folders as the program writes them: "\" separators, read back as "/" here.
    std::string ProgramFolder() const { return root.text() + "\\program"; }
    // The trailing backslash matches the folder string in path.ini, which the "start:" notes
    // compare against.
    std::string GameFolder() const { return root.text() + "\\game\\"; }
    fs::path Script() const { return root.path() / "game" / "BaseEF" / "vexlar.cfg"; }

    // Every callback captures `this`, so the returned platform must not outlive this Folders
    // object.
    EngagePlatform Platform() {
        EngagePlatform platform;
        platform.programFolder = ProgramFolder();
        platform.showMessage = [this](const std::string& text) { calls.push_back("message: " + text); };
        platform.playWave = [this](const std::string& path) { calls.push_back("wave: " + path); };
        platform.startServer = [this](const std::string& folder, const std::string& commandLine, SystemError& error) {
            calls.push_back("start: " + folder + " | " + commandLine);
            // The error is filled in only on failure; on success it is left as it was.
            if (!startSucceeds) error = SystemErrorFromNumber(2);
            return startSucceeds;
        };
        // The tests expect exit code 0 after a launch and 1 after a failure.
        platform.sequenceEnded = [this](int exitCode) {
            calls.push_back("close, exit code " + std::to_string(exitCode));
        };
        return platform;
    }
};

TEST(EngageSequence, WritesTheScriptThenPlaysStartsPlaysAndCloses) {
    // A fresh Folders is made for each server kind. The expected notes differ only in the
    // dedicated value: "1" for Dedicated and "0" for NonDedicated.
    for (ServerKind kind : {ServerKind::NonDedicated, ServerKind::Dedicated}) {
        Folders setup;
        ServerSettings settings;
        settings.serverKind = kind;
        EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{settings, {"Assimilation"}}),
                  EngageOutcome::Launched);
        EXPECT_EQ(ReadAll(setup.Script()), DefaultScript());
        const std::string dedicated = kind == ServerKind::Dedicated ? "1" : "0";
        // Order: the first cue, the start in the game folder, the second cue from the program
        // folder, then the close with exit code 0.
        EXPECT_EQ(setup.calls, (std::vector<std::string>{
                                   "wave: C:\\Windows\\ding.wav",
                                   "start: " + setup.GameFolder() + " | stvoyHM.exe +set dedicated " + dedicated +
                                       " +exec vexlar.cfg",
                                   "wave: " + setup.ProgramFolder() + "\\stegize.wav",
                                   "close, exit code 0",
                               }));
    }
}

TEST(EngageSequence, AServerPortOfItsOwnGoesOnTheCommandLineAndNotInTheScript) {
    Folders setup;
    ServerSettings settings;
    // A port of its own adds "+set net_port 27961" between the dedicated setting and +exec, and
    // leaves the script byte for byte the default.
    settings.ServerPort = "27961";
    EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{settings, {"Assimilation"}}), EngageOutcome::Launched);
    EXPECT_EQ(ReadAll(setup.Script()), DefaultScript());
    EXPECT_EQ(setup.calls[1],
              "start: " + setup.GameFolder() + " | stvoyHM.exe +set dedicated 0 +set net_port 27961 +exec vexlar.cfg");
}

TEST(EngageSequence, EmptyRotationLeavesTheSettingsLinesAndTheWindowOpen) {
    Folders setup;
    // The old file is twice as long as the default script, so the shorter result shows the file is
    // truncated, not overwritten in place.
    WriteAll(setup.Script(), DefaultScript() + DefaultScript());
    EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{{}, {}}),
              EngageOutcome::NoMapsSelected);
    // The only call is the message: no cue, no start and no close.
    EXPECT_EQ(setup.calls, std::vector<std::string>{"message: ERROR:  No Maps Selected!"});
    const std::string script = DefaultScript();
    // The rotation lines begin at "Set m1 ", so this prefix is the settings lines alone.
    EXPECT_EQ(ReadAll(setup.Script()), script.substr(0, script.find("Set m1 ")));
}

TEST(EngageSequence, FailuresReportTheErrorAndEndTheProgram) {
    struct Case {
        const char* name;
        std::function<void(Folders&)> spoil;
        // Example: a failure while starting comes after the cue and the start note, so its message
        // is at index 2.
        std::size_t messageAt;  // calls before the message
    };
    const Case cases[] = {
        {"no path.ini", [](Folders& s) { fs::remove(s.root.path() / "program" / "path.ini"); }, 0},
        {"zero-byte path.ini", [](Folders& s) { WriteAll(s.root.path() / "program" / "path.ini", ""); }, 0},
        {"no BaseEF", [](Folders& s) { fs::remove_all(s.root.path() / "game" / "BaseEF"); }, 0},
        {"BaseEF is a file",
         [](Folders& s) {
             fs::remove_all(s.root.path() / "game" / "BaseEF");
             WriteAll(s.root.path() / "game" / "BaseEF", "not a folder");
         },
         0},
        // A NUL in the line makes a bad file name; it never names the shorter
        // path before it (here the script itself, as a folder of its own).
        {"NUL byte in the game folder",
         [](Folders& s) {
             WriteAll(s.root.path() / "program" / "path.ini",
                      s.GameFolder() + "BaseEF\\vexlar.cfg" + std::string(1, '\0') + "\\\r\n");
         },
         0},
        {"server does not start", [](Folders& s) { s.startSucceeds = false; }, 2},
    };
    // Each case builds a fresh Folders, so one spoiled setup never reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders setup;
        c.spoil(setup);
        EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{{}, {"Assimilation"}}),
                  EngageOutcome::Failed);
        // The notes before the message, the message itself and the closing note.
        ASSERT_EQ(setup.calls.size(), c.messageAt + 2);
        const std::string& message = setup.calls[c.messageAt];
        // rfind with position 0 matches only at the start, so this checks the prefix.
        EXPECT_EQ(message.rfind("message: ", 0), 0u) << message;
        EXPECT_NE(message.find("Error "), std::string::npos) << message;
        EXPECT_EQ(setup.calls.back(), "close, exit code 1") << "a script that started Vexlar can tell";
        // Only failures before any cue check the script. When the server fails to start, the
        // script has already been written.
        if (c.messageAt == 0) {
            EXPECT_FALSE(fs::exists(setup.Script())) << "nothing is written";
        }
    }
}

TEST(EngageSequence, AnUnsetGameFolderWritesNothingRelativeToTheCurrentFolder) {
    Folders setup;
    // A path.ini holding only empty lines. The BaseEF under the current folder is where a script
    // path relative to that folder would land.
    WriteAll(setup.root.path() / "program" / "path.ini", "\r\n\r\n");
    fs::create_directories(setup.root.path() / "current" / "BaseEF");
    fs::current_path(setup.root.path() / "current");
    EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{{}, {"Assimilation"}}),
              EngageOutcome::Failed);
    ASSERT_EQ(setup.calls.size(), 2u);
    EXPECT_NE(setup.calls[0].find("No game folder is recorded"), std::string::npos) << setup.calls[0];
    EXPECT_EQ(setup.calls[1], "close, exit code 1");
    EXPECT_FALSE(fs::exists(setup.root.path() / "current" / "BaseEF" / "vexlar.cfg"));
    // is_empty also shows that no other file was created there.
    EXPECT_TRUE(fs::is_empty(setup.root.path() / "current" / "BaseEF"));
}

TEST(EngageSequence, ARotationOfFoundMapsLoadsThemByFileName) {
    Folders setup;
    // The archive holds a map file and an arena entry that gives the map "kilo" the long name
    // "Kilo Deck".
    WriteAll(setup.root.path() / "game" / "BaseEF" / "pack.pk3",
             MakeZip({{"maps/kilo.bsp", "k"}, {"scripts/kilo.arena", "{ map kilo longname \"Kilo Deck\" }"}}).bytes);
    // The list is built from what is scanned in the game folder's BaseEF, so "Kilo Deck" resolves
    // to the file name kilo.
    const MapList maps = BuildMapList(ScanGameMaps(BaseEfFolder(setup.GameFolder())));
    ASSERT_NE(FindInMapList(maps, "Kilo Deck"), nullptr);
    // The rotation is written by file name: "Kilo Deck" becomes kilo and "Siege" becomes hm_cam.
    // Each entry sets nextmap to the next one, and the last points back to m1 before "vstr m1"
    // starts the first.
    EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{{}, {"Kilo Deck", "Siege"}}, maps),
              EngageOutcome::Launched);
    const std::string script = DefaultScript();
    EXPECT_EQ(ReadAll(setup.Script()), script.substr(0, script.find("Set m1 ")) +
                                           "Set m1 \"map kilo; set nextmap vstr m2\"\r\n"
                                           "Set m2 \"map hm_cam; set nextmap vstr m1\"\r\nvstr m1\r\n");
}

TEST(EngageSequence, TheBotsOfTheLineUpFollowTheRotation) {
    Folders setup;
    ServerSettings settings;
    // Team deathmatch turns "set g_gametype 2" into 3 in the script.
    settings.gameType = GameType::GameTeamDM;
    BotLineupEntry chell;
    chell.name = "Chell";
    // Munro sets every field; Chell keeps the defaults, which are written as 2, "", "", 0 and "".
    const std::vector<BotLineupEntry> bots = {{"Munro", 3, BotTeam::Red, "Bubba", "10"}, chell};
    EXPECT_EQ(RunEngageSequence(setup.Platform(), ServerSetup{settings, {"Assimilation"}, bots}),
              EngageOutcome::Launched);
    std::string expected = DefaultScript();
    // 16 is the length of "set g_gametype 2".
    expected.replace(expected.find("set g_gametype 2"), 16, "set g_gametype 3");
    // Bot lines follow the rotation. Munro's "10" is written as 10000, and the team is written in
    // lower case.
    EXPECT_EQ(ReadAll(setup.Script()), expected +
                                           "addbot \"Munro\" 3 \"red\" \"\" 10000 \"Bubba\"\r\n"
                                           "addbot \"Chell\" 2 \"\" \"\" 0 \"\"\r\n");

    // No rotation: the script stops before the rotation lines, so no bots either.
    Folders empty;
    // The empty rotation ends the script before the rotation lines, so no bot lines are written
    // either.
    EXPECT_EQ(RunEngageSequence(empty.Platform(), ServerSetup{{}, {}, bots}),
              EngageOutcome::NoMapsSelected);
    const std::string script = DefaultScript();
    EXPECT_EQ(ReadAll(empty.Script()), script.substr(0, script.find("Set m1 ")));
}

}  // namespace
