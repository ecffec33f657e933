#include "ui/server_window_layout.h"

namespace {

using K = ControlKind;

constexpr int kCaptionWidth = 1080;
constexpr int kValueLeft = 1260;
constexpr int kValueWidth = 4740;
constexpr int kRow = 375;

// A caption on the left of row `row` ("State:").
constexpr ControlSpec Caption(std::string_view text, int row) {
    return {.name = "", .kind = K::Label, .parent = "", .text = text, .left = 120, .top = 150 + row * kRow + 45,
            .width = kCaptionWidth, .height = 255, .font = FontStyle::MessageFont};
}
// The value beside it, written by the window.
constexpr ControlSpec Value(std::string_view name, int row) {
    return {.name = name, .kind = K::ReadOnlyText, .parent = "", .text = "", .left = kValueLeft,
            .top = 150 + row * kRow, .width = kValueWidth, .height = 315, .font = FontStyle::MessageFont};
}
constexpr ControlSpec Button(std::string_view name, std::string_view text, int left, ServerWindowCommand command) {
    return {.name = name, .kind = K::Button, .parent = "", .text = text, .left = left, .top = 5100, .width = 1455,
            .height = 375, .font = FontStyle::MessageFont, .command = command};
}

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
    Button("Restart", "&Restart", 2940, ServerWindowCommand::RestartServer),
    Button("Stop", "&Stop", 4545, ServerWindowCommand::StopServer),
};

}  // namespace

ControlTable ServerWindowTable() { return ControlTable(kControls); }
