/*
 * Keeps two Win32 list boxes in step with a rotation vector that the caller owns. FillMapLists
 * empties both lists, then fills SelectedMaps from the rotation and LoadedMaps from
 * SeedLoadedMaps. AddMapToRotation and RemoveMapFromRotation change the vector and the
 * SelectedMaps list together, so a row index there is also a vector index. Labels stay UTF-8
 * strings and are widened or narrowed only at the list box.
 */
#include "ui/rotation_lists_win32.h"

#include "platform/message_box.h"
#include "setup/rotation_rules.h"
#include "platform/wide_text.h"

namespace {

// Asks for the length first and makes room for it plus the terminator; a zero or LB_ERR length
// gives an empty string without reading the item.
std::string ItemText(HWND list, LRESULT index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // LB_GETTEXT returns LB_ERR, a negative value, on failure, so the text then shrinks to empty
    // rather than keeping the zero padding.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return Narrow(text);
}

void Append(HWND list, const std::string& label) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(label).c_str()));
}

}  // namespace

std::string SelectedLabel(HWND list) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? std::string() : ItemText(list, selected);
}

std::vector<std::string> ListLabels(HWND list) {
    std::vector<std::string> labels;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) labels.push_back(ItemText(list, i));
    return labels;
}

void FillMapLists(const RotationLists& lists, const std::vector<std::string>& rotation, const MapList& maps) {
    SendMessageW(lists.SelectedMaps, LB_RESETCONTENT, 0, 0);
    SendMessageW(lists.LoadedMaps, LB_RESETCONTENT, 0, 0);
    for (const std::string& label : rotation) Append(lists.SelectedMaps, label);
    for (const std::string& label : SeedLoadedMaps(maps)) Append(lists.LoadedMaps, label);
}

void AddMapToRotation(HWND owner, const RotationLists& lists, std::vector<std::string>& rotation, bool ctfGame,
                      const MapList& maps) {
    // The slot is counted from 1: with three entries in the rotation, the next is slot 4.
    const int nextMapSlot = static_cast<int>(rotation.size()) + 1;
    // The decision looks at the selection only when the rotation has room.
    const std::string label = nextMapSlot >= kMaxRotationEntries + 1 ? std::string() : SelectedLabel(lists.LoadedMaps);
    // DecideAddMap gets an empty label when the rotation is full; a refusal with no message
    // returns silently.
    const AddDecision decision = DecideAddMap(nextMapSlot, label, ctfGame, maps);
    if (!decision.append) {
        if (decision.message) ShowVexlarMessage(owner, decision.message);
        return;
    }
    // The vector and SelectedMaps are appended in the same step, which keeps their positions
    // matched.
    rotation.push_back(label);
    Append(lists.SelectedMaps, label);
}

void RemoveMapFromRotation(const RotationLists& lists, std::vector<std::string>& rotation) {
    const LRESULT selected = SendMessageW(lists.SelectedMaps, LB_GETCURSEL, 0, 0);
    // A selected row with empty text is treated like no selection.
    if (selected == LB_ERR || SelectedLabel(lists.SelectedMaps).empty()) return;
    // The index is checked against the vector, so a list longer than the rotation cannot erase out
    // of range; the list row is deleted either way.
    if (static_cast<std::size_t>(selected) < rotation.size())
        rotation.erase(rotation.begin() + static_cast<std::ptrdiff_t>(selected));
    SendMessageW(lists.SelectedMaps, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    // A selection index of -1 clears the selection.
    SendMessageW(lists.SelectedMaps, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}
