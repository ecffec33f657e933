// PlayWave over its skip rules, with real files. Which files reach the
// system's wave player is decided by IsPlayableWavePath; PlayWave itself must
// come back from every one of them (the test prefix may have no sound device).
#include "platform/wave_cue.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/wide_text.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWave = VEXLAR_TEST_DATA "/../assets/sounds/mbye.wav";

void SetAttributes(const fs::path& file, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(file.wstring().c_str(), attributes)) << GetLastError();
}

TEST(PlayWave, SkipsAllButPlainFilesWhoseNameEndsInWav) {
    TempFolder folder;
    const fs::path& f = folder.path();
    fs::copy_file(kWave, f / "cue.wav");
    fs::copy_file(kWave, f / "upper.WAV");
    fs::copy_file(kWave, f / "mixed.Wav");
    fs::copy_file(kWave, f / "no dot wav");
    fs::copy_file(kWave, f / "cue.wave");
    fs::copy_file(kWave, f / "cue.mp3");
    fs::copy_file(kWave, f / "hidden.wav");
    fs::copy_file(kWave, f / "system.wav");
    fs::copy_file(kWave, f / "read-only.wav");
    WriteAll(f / "not wave data.wav", "This is a text file, not RIFF wave data.\r\n");
    fs::create_directory(f / "folder.wav");
    SetAttributes(f / "hidden.wav", FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(f / "system.wav", FILE_ATTRIBUTE_SYSTEM);
    SetAttributes(f / "read-only.wav", FILE_ATTRIBUTE_READONLY);

    struct Case {
        std::string path;
        bool played;
    };
    const Case cases[] = {
        {folder.text("cue.wav"), true},
        {folder.text("upper.WAV"), true},
        {folder.text("mixed.Wav"), true},
        {folder.text("no dot wav"), true},  // only the last three characters count
        {folder.text("read-only.wav"), true},
        {folder.text("not wave data.wav"), true},  // the system plays its default sound instead
        {folder.text("cue.wave"), false},
        {folder.text("cue.mp3"), false},
        {folder.text("missing.wav"), false},
        {folder.text("hidden.wav"), false},
        {folder.text("system.wav"), false},
        {folder.text("folder.wav"), false},
        {"", false},
        {"wav", false},  // a name that is all extension, in no folder that holds it
        {folder.text("bad\x01name.wav"), false},  // a name the file system rejects
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsPlayableWavePath(c.path), c.played);
        PlayWave(c.path);  // returns, plays or not, without a message
    }
    SetAttributes(f / "read-only.wav", FILE_ATTRIBUTE_NORMAL);
    SetAttributes(f / "system.wav", FILE_ATTRIBUTE_NORMAL);
    SetAttributes(f / "hidden.wav", FILE_ATTRIBUTE_NORMAL);
}

TEST(PlayWave, TheProgramsOwnCuesAreWaveFilesItPlays) {
    for (const char* cue : {"cfiles.wav", "mbye.wav", "stegize.wav"}) {
        const fs::path file = fs::path(VEXLAR_TEST_DATA "/../assets/sounds") / cue;
        SCOPED_TRACE(cue);
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(ReadAll(file).substr(0, 4), "RIFF");
        const auto u8 = fs::absolute(file).u8string();
        const std::string path(u8.begin(), u8.end());
        EXPECT_TRUE(IsPlayableWavePath(path));
        PlayWave(path);
    }
}

}  // namespace
