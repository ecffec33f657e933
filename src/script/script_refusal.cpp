#include "script/script_refusal.h"

#include <vector>

#include "platform/ansi_text.h"
#include "script/bot_lines.h"
#include "script/console_commands.h"
#include "script/left_out.h"
#include "script/map_rotation.h"
#include "script/settings_lines.h"
#include "setup/setting_fields.h"

namespace {

// A part of the script, as the refusal names it, and its bytes.
struct Part {
    std::string name;
    std::string bytes;  // ANSI, as written
};

// The script ENGAGE! writes for `setup`, in its parts: the header, each
// settings line by its setting, each line of Other Commands, the rotation,
// the line-up and each line of the commands once the first level is up.
std::vector<Part> ScriptParts(const ServerSetup& setup, const MapList& maps) {
    std::vector<Part> parts;
    std::string header;
    for (std::string_view line : ScriptHeaderLines()) header += std::string(line) + "\r\n";
    parts.push_back({"the header", header});
    // Each line of a row of the host's commands, by its number.
    const auto commandLines = [&](const SettingField& field) {
        std::size_t number = 0;
        for (std::string_view line : TextLines(setup.settings.*field.member))
            parts.push_back({std::string(field.caption) + ", line " + std::to_string(++number),
                             Utf8ToAnsi(line) + "\r\n"});
    };
    for (const SettingField& field : ServerSettingFields()) {
        if (const std::optional<std::string> value = ScriptValue(field, setup.settings)) {
            parts.push_back({std::string(field.caption), Utf8ToAnsi(SettingsLine(field, *value)) + "\r\n"});
        }
        if (field.goes == Goes::OwnLines) commandLines(field);
    }
    std::string rotation;
    if (!setup.rotation.empty())
        WriteMapRotation(rotation, setup.rotation, maps, RotationVariable(setup.settings, setup.rotation.size()));
    parts.push_back({"the map rotation", Utf8ToAnsi(rotation)});
    std::string bots;
    WriteBotLines(bots, setup.bots, setup.settings.gameType);
    parts.push_back({"the bots of the line-up", Utf8ToAnsi(bots)});
    for (const SettingField& field : ServerSettingFields())
        if (field.goes == Goes::LinesAfterStart) commandLines(field);
    return parts;
}

}  // namespace

std::optional<std::string> ScriptRefusal(const ServerSetup& setup, const MapList& maps, EmptyRotation emptyRotation) {
    if (std::optional<std::string> refusal = SetupRefusal(setup, emptyRotation)) return refusal;
    return ConsoleLimitsRefusal(setup, maps);
}

std::optional<std::string> ConsoleLimitsRefusal(const ServerSetup& setup, const MapList& maps) {
    const std::vector<Part> parts = ScriptParts(setup, maps);
    std::string longLines;
    for (const Part& part : parts) {
        for (std::string_view line : TextLines(part.bytes)) {
            if (line.size() <= kLongestConsoleLine) continue;
            longLines += "\n" + part.name + ":  a line of " + ShownNumber(line.size()) + " characters";
        }
    }
    if (!longLines.empty())
        return "The server script would hold lines longer than the game's console takes (" +
               ShownNumber(kLongestConsoleLine) +
               " characters): the game would cut them there and run the rest as commands of its own:\n" + longLines +
               "\n\nShorten them and press ENGAGE! again. " + kNothingWrittenNote;

    std::size_t size = 0;
    const Part* largest = nullptr;
    // Other Commands counts as one part here, the rotation and the line-up as theirs.
    std::vector<Part> grouped;
    for (const Part& part : parts) {
        size += part.bytes.size();
        const std::string name = part.name.substr(0, part.name.find(", line "));
        if (!grouped.empty() && grouped.back().name == name) grouped.back().bytes += part.bytes;
        else grouped.push_back({name, part.bytes});
    }
    if (size <= kLargestRunnableScript) return std::nullopt;
    for (const Part& part : grouped)
        if (!largest || part.bytes.size() > largest->bytes.size()) largest = &part;
    return "The server script would be " + ShownNumber(size) + " bytes, and the game runs no script larger than " +
           ShownNumber(kLargestRunnableScript) + " bytes (its console holds " + ShownNumber(kConsoleBufferBytes) +
           ", with room for the game's command line): it would drop the whole script and start on its own "
           "defaults.\n\nWhat takes the most room: " + largest->name + " (" + ShownNumber(largest->bytes.size()) +
           " bytes).\n\nShorten it and press ENGAGE! again. " + kNothingWrittenNote;
}
