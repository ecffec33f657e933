/*
 * Describes every control of the server window as a constexpr ControlSpec table in twips.
 * ServerWindowTable hands it to the window, which creates the controls and looks them up by name.
 * The left column, from x 120 to 6000, shows the watched server as rows of captions and values.
 * The right column, from 6240 to 9840, holds the remote console. Small builders share each kind of
 * row's geometry, and the array's order is the keyboard focus order.
 */
#include "ui/server_window_layout.h"

namespace {

using K = ControlKind;
using Command = ServerWindowCommand;

// Captions run from x 120 to 1200, which leaves 60 twips before the values at 1260.
constexpr int kCaptionWidth = 1080;
constexpr int kValueLeft = 1260;
// Values end at 1260 + 4740 = 6000. That is the same right edge as the 5880-wide Note, player
// heading and list that start at 120.
constexpr int kValueWidth = 4740;
// Row n's value sits at 150 + n * 375, so row 6 (Restarts) spans 2400 to 2715, above the Note at
// 2835.
constexpr int kRow = 375;
// The remote console's side, right of the watched server's.
constexpr int kConsoleLeft = 6240;
// The console column ends at 6240 + 3600 = 9840. That is 120 short of the 9960 client width, the
// same margin the left column keeps at x 120.
constexpr int kConsoleWidth = 3600;
// Console labels before a field are kFieldLeft - kConsoleLeft - 60 = 1140 wide, which keeps a
// 60-twip gap before the field.
constexpr int kFieldLeft = 7440;     // a field after its caption
constexpr int kFieldWidth = 1440;
// A field ends at 7440 + 1440 = 8880, and its button starts 60 later. The button ends at 8940 +
// 900 = 9840, the console's right edge.
constexpr int kActionLeft = 8940;    // the button that acts on the field
constexpr int kActionWidth = 900;

// A caption on the left of row `row` ("State:").
constexpr ControlSpec Caption(std::string_view text, int row) {
    // Captions have no name, so the window cannot look them up. They sit 45 twips below their
    // value's top and are 255 high against the value's 315.
    return {.name = "", .kind = K::Label, .parent = "", .text = text, .left = 120, .top = 150 + row * kRow + 45,
            .width = kCaptionWidth, .height = 255, .font = FontStyle::MessageFont};
}
// The value beside it, written by the window.
constexpr ControlSpec Value(std::string_view name, int row) {
    return {.name = name, .kind = K::ReadOnlyText, .parent = "", .text = "", .left = kValueLeft,
            .top = 150 + row * kRow, .width = kValueWidth, .height = 315, .font = FontStyle::MessageFont};
}
constexpr ControlSpec Button(std::string_view name, std::string_view text, int left, int top, int width,
                             Command command) {
    // The command is what the window's WM_COMMAND handler switches on to decide what a press does.
    // Every button is one row (375) high.
    return {.name = name, .kind = K::Button, .parent = "", .text = text, .left = left, .top = top, .width = width,
            .height = 375, .font = FontStyle::MessageFont, .command = command};
}
constexpr ControlSpec Label(std::string_view text, int left, int top, int width) {
    // An unnamed caption placed anywhere, as high as a row caption.
    return {.name = "", .kind = K::Label, .parent = "", .text = text, .left = left, .top = top, .width = width,
            .height = 255, .font = FontStyle::MessageFont};
}
constexpr ControlSpec Field(std::string_view name, int top, int maxLength) {
    // Fields fill the gap between a console label and its action button, and are as high as a
    // value (315).
    return {.name = name, .kind = K::TextField, .parent = "", .text = "", .left = kFieldLeft, .top = top,
            .width = kFieldWidth, .height = 315, .maxLength = maxLength, .font = FontStyle::MessageFont};
}

// The window numbers controls by their place here, adding the first control ID to the index. The
// bottom buttons at 5100 end at 5475, inside the 5640-twip client height.
constexpr ControlSpec kControls[] = {
    Caption("Address:", 0),
    Value("Address", 0),
    Caption("State:", 1),
    Value("State", 1),
    Caption("Level:", 2),
    Value("Level", 2),
    // The game type and the modifications the server reports.
    Caption("Game:", 3),
    Value("Game", 3),
    Caption("Players:", 4),
    Value("PlayerCount", 4),
    Caption("Up for:", 5),
    Value("UpTime", 5),
    Caption("Restarts:", 6),
    Value("Restarts", 6),
    // Why watching stopped, when it stopped by itself; empty otherwise.
    {.name = "Note", .kind = K::Label, .parent = "", .text = "", .left = 120, .top = 2835, .width = 5880,
     .height = 495, .font = FontStyle::MessageFont, .colour = TextColour::Red},
    {.name = "", .kind = K::Label, .parent = "", .text = "Players on the server:", .left = 120, .top = 3375,
     .width = 5880, .height = 255, .font = FontStyle::MessageFont},
    {.name = "PlayerList", .kind = K::ColumnList, .parent = "", .text = "Name|Score|Ping", .left = 120, .top = 3645,
     .width = 5880, .height = 1305, .font = FontStyle::MessageFont},
    Button("Kick", "&Kick", 120, 5100, 1455, Command::KickPlayer),
    Button("Restart", "&Restart", 2940, 5100, 1455, Command::RestartServer),
    Button("Stop", "&Stop", 4545, 5100, 1455, Command::StopServer),

    // The game's remote console: on only with a console password.
    Label("Command:", kConsoleLeft, 195, kFieldLeft - kConsoleLeft - 60),
    Field("Command", 150, 0),
    Button("Send", "S&end", kActionLeft, 120, kActionWidth, Command::SendCommand),
    Label("Replies", kConsoleLeft, 570, kConsoleWidth),
    {.name = "Replies", .kind = K::ReplyLog, .parent = "", .text = "", .left = kConsoleLeft, .top = 825,
     .width = kConsoleWidth, .height = 1800, .font = FontStyle::MessageFont},
    Label("Message:", kConsoleLeft, 2790, kFieldLeft - kConsoleLeft - 60),
    Field("Message", 2745, 0),
    Button("Say", "Sa&y", kActionLeft, 2715, kActionWidth, Command::SayMessage),
    Label("Change Level:", kConsoleLeft, 3270, kFieldLeft - kConsoleLeft - 60),
    {.name = "Levels", .kind = K::DropDownList, .parent = "", .text = "", .left = kFieldLeft, .top = 3225,
     .width = kFieldWidth, .height = 2400, .font = FontStyle::MessageFont},
    Button("Go", "&Go", kActionLeft, 3195, kActionWidth, Command::ChangeLevel),
    Button("NextLevel", "&Next Level", kConsoleLeft, 3675, 1740, Command::NextLevel),
    Button("RestartLevel", "Restart &Level", kConsoleLeft + 1860, 3675, 1740, Command::RestartLevel),
    // Restart and Stop warn the players first, when checked.
    {.name = "WarnFirst", .kind = K::CheckBox, .parent = "", .text = "&Warn players first", .left = kConsoleLeft,
     .top = 4200, .width = 2040, .height = 255, .font = FontStyle::MessageFont},
    {.name = "WarnSeconds", .kind = K::NumberField, .parent = "", .text = "30", .left = 8340, .top = 4170,
     .width = 540, .height = 315, .maxLength = 4, .font = FontStyle::MessageFont},
    Label("seconds", kActionLeft, 4215, kActionWidth),
    // The countdown of a warned restart or stop, and its Cancel.
    {.name = "Countdown", .kind = K::Label, .parent = "", .text = "", .left = kConsoleLeft, .top = 4665,
     .width = kActionLeft - kConsoleLeft - 120, .height = 255, .font = FontStyle::MessageFont,
     .colour = TextColour::Red},
    Button("Cancel", "&Cancel", kActionLeft, 4605, kActionWidth, Command::CancelWarning),
    // Why the console's controls are off, or when the daily restart comes.
    {.name = "ConsoleNote", .kind = K::Label, .parent = "", .text = "", .left = kConsoleLeft, .top = 5085,
     .width = kConsoleWidth, .height = 495, .font = FontStyle::MessageFont, .colour = TextColour::Blue},
};

}  // namespace

// Each call wraps the same static array, so an index means the same control on every call. The
// window relies on this for its per-entry enabled flags.
ControlTable ServerWindowTable() { return ControlTable(kControls); }
