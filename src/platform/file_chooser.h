#pragma once
// The system's Open and Save file choosers, as every window of the program
// shows them: Explorer style, without the read-only box, leaving the
// program's current folder as it was.
#include <optional>
#include <string>

#include <windows.h>

struct FileChooserRequest {
    HWND owner = nullptr;
    // Pairs of description and pattern, each ended by a NUL, the list by a second one.
    const wchar_t* filter = nullptr;
    const wchar_t* title = nullptr;
    std::string startFolder;                     // UTF-8; empty: the system's choice
    std::string fileName;                        // UTF-8; what the name box starts with
    const wchar_t* defaultExtension = nullptr;   // added to a name without one; nullptr adds none
    bool save = false;                           // the Save chooser rather than the Open one
    DWORD flags = 0;                             // OFN_… flags of what the chooser tests and asks
};

// The full path the user confirmed (UTF-8), nothing when cancelled. A chooser
// that cannot open is reported to the user and counts as cancelled.
std::optional<std::string> ShowFileChooser(const FileChooserRequest& request);
