#pragma once
// Reading the report of the stand-in game (tests/support/stand_in_game.cpp).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct StandInReport {
    std::string exe;      // its own full path
    std::string cmdline;  // its command line, exactly
    std::string cwd;      // its working folder
    std::string show;     // wShowWindow as a number, or "none"
    bool hasScript = false;
    std::string script;   // the bytes of BaseEF\vexlar.cfg it found
};

std::optional<StandInReport> ParseStandInReport(const std::string& bytes);

// Waits, at most `timeout`, for the report to appear, then reads it. nullopt
// when none came (or it cannot be parsed).
std::optional<StandInReport> WaitForStandInReport(const std::filesystem::path& report,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Deletes a file that a stand-in may still be running from, waiting at most
// `timeout` for it to be let go. True once it is gone.
bool RemoveWhenFree(const std::filesystem::path& file, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Folder paths compared as Windows compares them: case-insensitive, trailing
// backslashes ignored.
bool SameFolder(std::string a, std::string b);
