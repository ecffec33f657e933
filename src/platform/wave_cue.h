#pragma once
#include <string>

// Plays a wave file to its end. Silently skips an empty path, a name whose last
// three characters are not "WAV" in any case, and anything that is not a plain
// file (missing, hidden, system, a folder). Never fails.
void PlayWave(const std::string& path);

// The skip rules of PlayWave: true when PlayWave would hand `path` to the
// system's wave player.
bool IsPlayableWavePath(const std::string& path);
