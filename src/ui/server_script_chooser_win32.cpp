#include "ui/server_script_chooser.h"

#include <commdlg.h>

#include <vector>

#include "platform/message_box.h"
#include "platform/system_functions.h"
#include "platform/wide_text.h"

namespace {

std::optional<std::string> Choose(HWND owner, const std::string& startFolder, bool save) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring folder = Widen(startFolder);
    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.lpstrFilter = L"Server scripts (*.cfg)\0*.cfg\0All files (*.*)\0*.*\0";
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file.data();
    chooser.nMaxFile = static_cast<DWORD>(file.size());
    chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    chooser.lpstrTitle = save ? kSaveChooserTitle : kOpenChooserTitle;
    chooser.lpstrDefExt = L"cfg";
    chooser.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                    (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    // The chooser's library is loaded only when a chooser is needed.
    using Chooser = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static const auto open = SystemFunction<Chooser>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveAs = SystemFunction<Chooser>(L"comdlg32.dll", "GetSaveFileNameW");
    static const auto failed = SystemFunction<DWORD(WINAPI*)()>(L"comdlg32.dll", "CommDlgExtendedError");
    EnsureComApartment();
    const Chooser run = save ? saveAs : open;
    if (!run) {
        ShowVexlarMessage(owner, "Vexlar could not open the file chooser.");
        return std::nullopt;
    }
    if (run(&chooser)) return Narrow(file.data());
    if (const DWORD failure = failed ? failed() : 0)
        ShowVexlarMessage(owner, "Vexlar could not open the file chooser (error " + std::to_string(failure) + ").");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseServerScriptToOpen(HWND owner, const std::string& startFolder) {
    return Choose(owner, startFolder, false);
}

std::optional<std::string> ChooseServerScriptToSave(HWND owner, const std::string& startFolder) {
    return Choose(owner, startFolder, true);
}
