#pragma once
// What the game does with a server script, modelled on its engine's console
// apart from Vexlar's own reader, so that tests can compare what two scripts
// make the game do rather than their bytes: the command buffer (exec'd text
// runs in order, "vstr" puts a variable's text in front of what is left, a
// "map" loads the level at once and resets nextmap to "map_restart 0" before
// the commands after it run), the variables set, the commands the game runs
// before the first level and once it is up, and the levels played each time
// a level ends ("vstr nextmap").
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct GameRun {
    std::map<std::string, std::string> variables;  // by lower-case name: their last values
    std::map<std::string, bool> setBy;              // the variables a command of the script set
    std::vector<std::string> rotationVariables;     // lower-case: those the levels played ran with vstr
    std::vector<std::string> before;                // other commands run before the first level, words joined by '|'
    std::vector<std::string> after;                 // and once it is up (addbot lines as the game reads them)
    std::vector<std::string> levels;                // lower-case: the first level, then each next one
};

// Runs `script` as "+exec" would, then ends `levelEnds` levels one after another.
GameRun RunInGame(std::string_view script, int levelEnds = 40);
