/*
 * Both choosers share one request builder and differ only in title, save mode and flags. The
 * result of ShowFileChooser is returned as it is.
 */
#include "ui/server_script_chooser.h"

#include <commdlg.h>

#include "platform/file_chooser.h"

namespace {

std::optional<std::string> Choose(HWND owner, const std::string& startFolder, bool save) {
    FileChooserRequest request;
    request.owner = owner;
    // Each filter is a display name and a pattern, each NUL-terminated. The literal's own
    // terminator adds the second NUL that ends the list.
    request.filter = L"Server scripts (*.cfg)\0*.cfg\0All files (*.*)\0*.*\0";
    request.title = save ? kSaveChooserTitle : kOpenChooserTitle;
    request.startFolder = startFolder;
    request.defaultExtension = L"cfg";
    request.save = save;
    // Save needs an existing folder and asks before overwriting a file. Open accepts only a file
    // that exists.
    request.flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST;
    return ShowFileChooser(request);
}

}  // namespace

std::optional<std::string> ChooseServerScriptToOpen(HWND owner, const std::string& startFolder) {
    return Choose(owner, startFolder, false);
}

std::optional<std::string> ChooseServerScriptToSave(HWND owner, const std::string& startFolder) {
    return Choose(owner, startFolder, true);
}
