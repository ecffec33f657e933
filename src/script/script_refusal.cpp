/*
 * Decides whether a server script may be written: the setup's own refusal comes first, and only a
 * setup that passes is checked against the game's console. That check converts each part to the
 * ANSI code page, refuses any line over kLongestConsoleLine bytes, then a total over
 * kLargestRunnableScript bytes, naming the largest group of parts. The ServerSetup overloads
 * assemble the script before checking it.
 */
#include "script/script_refusal.h"

#include <vector>

#include "platform/ansi_text.h"
#include "script/console_commands.h"
#include "script/left_out.h"
#include "script/settings_lines.h"

namespace {

// A part of the script, as the refusal names it, and its bytes.
struct Part {
    std::string name;
    std::string bytes;  // ANSI, as written
};

}  // namespace

std::optional<std::string> ScriptRefusal(const ServerSetup& setup, const ScriptParts& script,
                                         EmptyRotation emptyRotation) {
    if (std::optional<std::string> refusal = SetupRefusal(setup, emptyRotation)) return refusal;
    return ConsoleLimitsRefusal(script);
}

std::optional<std::string> ScriptRefusal(const ServerSetup& setup, const MapList& maps, EmptyRotation emptyRotation) {
    if (std::optional<std::string> refusal = SetupRefusal(setup, emptyRotation)) return refusal;
    return ConsoleLimitsRefusal(setup, maps);
}

std::optional<std::string> ConsoleLimitsRefusal(const ServerSetup& setup, const MapList& maps) {
    return ConsoleLimitsRefusal(AssembleServerScript(setup, maps));
}

std::optional<std::string> ConsoleLimitsRefusal(const ScriptParts& script) {
    std::vector<Part> parts;
    // Lengths and sizes are measured in ANSI bytes, as the file will hold them, not in the UTF-8
    // of the setup.
    for (const ScriptPart& part : script) parts.push_back({part.name, Utf8ToAnsi(part.text)});
    std::string longLines;
    for (const Part& part : parts) {
        for (std::string_view line : TextLines(part.bytes)) {
            if (line.size() <= kLongestConsoleLine) continue;
            longLines += "\n" + part.name + ":  a line of " + ShownNumber(line.size()) + " characters";
        }
    }
    // Long lines are reported before the size, so a script with both is refused for its lines
    // alone.
    if (!longLines.empty())
        return "The server script would hold lines longer than the game's console takes (" +
               ShownNumber(kLongestConsoleLine) +
               " characters): the game would cut them there and run the rest as commands of its own:\n" + longLines +
               "\n\nShorten them and press ENGAGE! again. " + kNothingWrittenNote;

    std::size_t size = 0;
    const Part* largest = nullptr;
    // Each field of Other Commands counts as one part here, the rotation and the line-up as theirs.
    std::vector<Part> grouped;
    for (const Part& part : parts) {
        size += part.bytes.size();
        const std::string name = part.name.substr(0, part.name.find(", line "));
        if (!grouped.empty() && grouped.back().name == name) grouped.back().bytes += part.bytes;
        else grouped.push_back({name, part.bytes});
    }
    // 16384 − 1 − 256 = 16127 bytes at most; a script of exactly that size passes.
    if (size <= kLargestRunnableScript) return std::nullopt;
    // A tie keeps the first group, since only a strictly larger one replaces it.
    for (const Part& part : grouped)
        if (!largest || part.bytes.size() > largest->bytes.size()) largest = &part;
    return "The server script would be " + ShownNumber(size) + " bytes, and the game runs no script larger than " +
           ShownNumber(kLargestRunnableScript) + " bytes (its console holds " + ShownNumber(kConsoleBufferBytes) +
           ", with room for the game's command line): it would drop the whole script and start on its own "
           "defaults.\n\nWhat takes the most room: " + largest->name + " (" + ShownNumber(largest->bytes.size()) +
           " bytes).\n\nShorten it and press ENGAGE! again. " + kNothingWrittenNote;
}
