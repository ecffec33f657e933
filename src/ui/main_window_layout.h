#pragma once
// Every control of the main window, where it stands (in twips) and how it
// starts. One table; the window builds itself from it at any DPI.
#include <span>
#include <string_view>

enum class ControlKind {
    Label,        // static text, wraps within its width
    LinkLabel,    // a label that opens an address when clicked
    TabControl,   // TAB_General
    TabPage,      // one page of TAB_General; its controls are measured from the tab control's corner
    Frame,        // a group box holding other controls; they are measured from its corner
    Option,       // an option button, exclusive within its frame
    CheckBox,
    NumberField,  // a one-line field holding digits as text
    TextField,    // a one-line field for free text
    PasswordField,
    ReadOnlyText, // a text field written by the program only (MapText, MapText2)
    Button,
    ListBox,      // unsorted, single selection
    Picture,      // one map preview picture
};

enum class FontStyle {
    Default,              // MS Sans Serif 8.25 pt
    ArialBold975,         // frame captions, ENGAGE!, MapText
    ArialBold825,         // Exit
    ArialItalic825,       // small notes
    ArialBoldItalic975,   // "0 = No Limit", "Maximum Players =64"
    VerdanaBold1425,      // the title Label26
    SansSerifBoldUnderline825,  // the two links
};

enum class TextColour {
    Default,
    Red,         // questions and red headings
    Blue,        // blue notes and the links
    BlueOnGrey,  // the title Label26
};

enum class TextAlign { Left, Centre };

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
};

// Every control, parents before their children, in keyboard focus order.
std::span<const ControlSpec> MainWindowLayout();

// The entry named `name`, or nullptr. Plain labels (empty names) are not found.
const ControlSpec* FindControlSpec(std::string_view name);

// The control's place in MainWindowLayout(), or -1.
int ControlIndex(std::string_view name);

// The main window's client area in twips, and the height of each tab.
inline constexpr int kMainWindowClientWidth = 9105;
inline constexpr int kMainWindowClientHeight = 7365;
inline constexpr int kTabHeight = 520;

// The captions of TAB_General's tabs, left to right, and the page of each.
struct TabCaption {
    std::string_view caption;
    std::string_view page;
};
std::span<const TabCaption> MainWindowTabs();

// Font height in points x 100 for a style (8.25 pt -> 825).
int FontCentiPoints(FontStyle style);
