#pragma once
// A window described as data: one table entry a control, in twips from its
// parent's reference corner, saying what the control is, how it looks, how it
// starts and what it does. Both of the program's windows are such tables, and
// one builder makes any of them at any DPI.
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

enum class ControlKind {
    Label,        // static text, wraps within its width
    LinkLabel,    // a label that opens an address when clicked
    TabControl,   // the row of tabs
    TabPage,      // one page of the tab control; its controls are measured from the tab control's corner
    Frame,        // a group box holding other controls; they are measured from its corner
    Option,       // an option button, exclusive within its frame
    CheckBox,
    NumberField,  // a one-line field holding digits as text
    TextField,    // a one-line field for free text
    PasswordField,
    CommandsField, // a field of several lines that scrolls both ways: one console command a line
    ReadOnlyText, // a text field written by the program only
    Button,
    ListBox,      // unsorted, single selection
    Picture,      // a picture shown at its natural size
    ColumnList,   // rows under column headings; its text names the columns, "|" between them
    DropDownList, // a choice of texts the program fills, one line until opened
    ReplyLog,     // a read-only field of several lines that scrolls down, written by the program
};

enum class FontStyle {
    Default,              // MS Sans Serif 8.25 pt
    ArialBold975,         // frame captions, ENGAGE!, MapText
    ArialBold825,         // Exit
    ArialItalic825,       // small notes
    ArialBoldItalic975,   // "0 = No Limit", "Maximum Players =64"
    VerdanaBold1425,      // the title Label26
    SansSerifBoldUnderline825,  // the two links
    ArialBold12,          // the game folder window's question
    MessageFont,          // the system's message font
};
inline constexpr int kFontStyleCount = 9;

enum class TextColour {
    Default,
    Red,         // questions and red headings
    Blue,        // blue notes and the links
    BlueOnGrey,  // the title Label26
};

enum class TextAlign { Left, Centre };

// What a control does when the user works it: a number that only the window
// owning the table (or the page the control lies on) gives a meaning, from its
// own list of commands; 0 does nothing. Nothing is dispatched by the control's
// name. An entry takes any window's command enumeration; the window reads it
// back as its own with As().
class CommandNumber {
public:
    constexpr CommandNumber() = default;
    template <typename Command>
        requires std::is_enum_v<Command>
    constexpr CommandNumber(Command command) : number_(static_cast<std::uint8_t>(command)) {}

    template <typename Command>
    constexpr Command As() const {
        return static_cast<Command>(number_);
    }
    friend constexpr bool operator==(CommandNumber, CommandNumber) = default;

private:
    std::uint8_t number_ = 0;
};

struct ControlSpec {
    std::string_view name;    // the program's own name, or "" for a plain label
    ControlKind kind;
    std::string_view parent;  // "" for the window itself
    std::string_view text;    // caption, or the default text of a field
    int left, top, width, height;  // twips, from the parent's reference corner
    int maxLength = 0;             // characters a field accepts; 0 = no limit
    FontStyle font = FontStyle::Default;
    TextColour colour = TextColour::Default;
    bool enabled = true;   // enabled when the window opens
    bool checked = false;  // option or check box selected when the window opens
    bool visible = true;   // pictures: shown when the window opens
    TextAlign align = TextAlign::Left;
    CommandNumber command = {};
    bool shrinkToFit = false;  // a label whose font gets smaller until its whole text fits its box
    // A check box whose caption stands in a label beside it: it carries the
    // caption as its name, for assistive technology, but draws only its box
    // and, when it has the focus, a focus rectangle around the box.
    bool boxOnly = false;
    // What an option stands for among the options of its command (a bot's
    // skill, its team), for the window that carries the command out.
    int value = 0;
};

// A window's table with look-ups by name.
class ControlTable {
public:
    constexpr explicit ControlTable(std::span<const ControlSpec> entries) : entries_(entries) {}

    std::span<const ControlSpec> entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    const ControlSpec& operator[](std::size_t index) const { return entries_[index]; }

    // The place of the entry named `name`, or -1. Plain labels (empty names) are not found.
    int IndexOf(std::string_view name) const {
        if (name.empty()) return -1;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].name == name) return static_cast<int>(i);
        return -1;
    }
    const ControlSpec* Find(std::string_view name) const {
        const int index = IndexOf(name);
        return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
    }

private:
    std::span<const ControlSpec> entries_;
};

// Font height in points x 100 for a style (8.25 pt -> 825); 0 for the system's message font.
int FontCentiPoints(FontStyle style);

// Twips to pixels at `dpi` (1440 twips make an inch).
inline int TwipsToPixels(int twips, unsigned dpi) {
    return static_cast<int>((static_cast<long long>(twips) * dpi + 720) / 1440);
}
