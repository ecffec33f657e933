#pragma once
// The one builder of the program's windows: makes the controls of a control
// table, each when its window asks for it, places them at the window's DPI
// and dresses them in their fonts and colours. Frames and tab pages hand their
// controls' notifications on to the window, which finds the control's entry
// (and so its command) by the control's ID.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "gui/control_spec.h"

class ControlSet {
public:
    // Controls get the IDs firstId + their place in the table.
    ControlSet(HWND window, HINSTANCE instance, ControlTable table, int firstId, UINT dpi);
    ~ControlSet();
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    // Makes the control at `index` (its parent must exist already), placed and
    // dressed at the current DPI. `text` replaces the table's text. Returns the
    // existing control when it was made before.
    HWND Create(std::size_t index, const std::optional<std::wstring>& text = std::nullopt);

    HWND Get(std::size_t index) const { return index < controls_.size() ? controls_[index] : nullptr; }
    HWND Get(std::string_view name) const;
    // The entry of one of these controls, or nullptr.
    const ControlSpec* EntryOf(HWND control) const;
    int IndexOf(HWND control) const;
    int IdOf(std::size_t index) const { return firstId_ + static_cast<int>(index); }

    UINT dpi() const { return dpi_; }
    int Pixels(int twips) const { return TwipsToPixels(twips, dpi_); }
    // The size of each tab of a tab control, in twips (before its pages are made).
    void SetTabSize(int width, int height) { tabSize_ = SIZE{width, height}; }
    // New fonts for `dpi`, and every control made so far placed again.
    void SetDpi(UINT dpi);
    HFONT Font(FontStyle style);

    // The answer to an NM_CUSTOMDRAW notification from one of these controls,
    // or 0 for the system's own drawing.
    LRESULT CustomDraw(const NMCUSTOMDRAW& draw);

    // The answer to a WM_CTLCOLOR* message for one of these controls: the
    // brush to paint with, or 0 for the system's default.
    LRESULT Colour(UINT message, HDC dc, HWND control);

private:
    // Where the control at `index` goes in its parent, in pixels at the current DPI.
    RECT Bounds(std::size_t index);
    // Its font (and, for a tab control, the size of its tabs) at the current DPI.
    void Dress(std::size_t index);
    void Place(std::size_t index);
    std::wstring TextOf(std::size_t index) const;

    HWND window_;
    HINSTANCE instance_;
    ControlTable table_;
    int firstId_;
    UINT dpi_;
    std::vector<HWND> controls_;
    std::vector<POINT> origins_;        // where a control's children are measured from, in its own coordinates
    std::vector<HFONT> fittedFonts_;    // fonts made to fit one label's box
    std::array<HFONT, kFontStyleCount> fonts_{};
    HBRUSH greyBrush_ = nullptr;
    SIZE tabSize_{1200, 520};
};

// A window's text, whole.
std::wstring WindowTextOf(HWND window);

// The window classes of frames and tab pages (once per program).
void RegisterContainerClasses(HINSTANCE instance);

// Enter in a window: presses its focused push button, as in any Windows
// window. True when a button was pressed.
bool PressFocusedButton(HWND window);
