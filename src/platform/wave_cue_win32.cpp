#include <windows.h>
#include <mmsystem.h>

#include "platform/system_functions.h"
#include "platform/wave_cue.h"
#include "platform/wide_text.h"

bool IsPlayableWavePath(const std::string& path) {
    if (path.size() < 3) return false;
    std::string ending = path.substr(path.size() - 3);
    for (char& c : ending)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (ending != "WAV") return false;
    // Only a plain file counts: not a folder, not a hidden or system file.
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

void PlayWave(const std::string& path) {
    try {
        if (!IsPlayableWavePath(path)) return;
        // The sound library (and the COM it brings along) is loaded only when a cue is played.
        using PlaySoundFile = BOOL(WINAPI*)(LPCWSTR, UINT);
        static const auto play = SystemFunction<PlaySoundFile>(L"winmm.dll", "sndPlaySoundW");
        // Flags 0: synchronous, and the system's default sound for a file it cannot play.
        if (play) play(Widen(path).c_str(), 0);
    } catch (...) {
        // A cue that cannot be played is skipped silently.
    }
}
