/*
 * Fills one OPENFILENAMEW from the request, adds the flags every chooser shares, and runs the Open
 * or Save chooser. Both chooser functions are looked up in comdlg32.dll on the first call. The
 * result is read back from the path buffer the chooser writes into. CommDlgExtendedError tells a
 * cancel, which returns 0 and shows nothing, from a failure, which is shown to the user.
 */
#include "platform/file_chooser.h"

#include <commdlg.h>

#include <vector>

#include "platform/message_box.h"
#include "platform/system_functions.h"
#include "platform/wide_text.h"

std::optional<std::string> ShowFileChooser(const FileChooserRequest& request) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = Widen(request.fileName);
    // A name that does not fit with room for its ending NUL is left out, and the box starts empty.
    if (name.size() < file.size()) name.copy(file.data(), name.size());
    const std::wstring folder = Widen(request.startFolder);
    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = request.owner;
    chooser.lpstrFilter = request.filter;
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file.data();
    chooser.nMaxFile = static_cast<DWORD>(file.size());
    chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    chooser.lpstrTitle = request.title;
    chooser.lpstrDefExt = request.defaultExtension;
    chooser.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | request.flags;
    // The chooser's library is loaded only when a chooser is needed.
    using Chooser = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static const auto open = SystemFunction<Chooser>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveAs = SystemFunction<Chooser>(L"comdlg32.dll", "GetSaveFileNameW");
    static const auto failed = SystemFunction<DWORD(WINAPI*)()>(L"comdlg32.dll", "CommDlgExtendedError");
    EnsureComApartment();
    const Chooser run = request.save ? saveAs : open;
    if (!run) {
        ShowVexlarMessage(request.owner, "Vexlar could not open the file chooser.");
        return std::nullopt;
    }
    // The confirmed path is the buffer's text up to its first NUL.
    if (run(&chooser)) return Narrow(file.data());
    if (const DWORD failure = failed ? failed() : 0)
        ShowVexlarMessage(request.owner,
                          "Vexlar could not open the file chooser (error " + std::to_string(failure) + ").");
    return std::nullopt;
}
