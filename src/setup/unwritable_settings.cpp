/*
 * Walks the text settings and the bots' shown names one UTF-8 character at a time. It asks the
 * caller's `fits` test about each non-ASCII character and gathers the misses per field into
 * UnwritableSetting entries. UnwritableSettingsMessage turns those entries into one refusal.
 * UnreadableSettingsRefusal is a separate pass over the same settings table: it looks for number
 * fields with non-digits and quoted script values holding a double quote.
 */
#include "setup/unwritable_settings.h"

#include <algorithm>

#include "platform/ascii_digits.h"
#include "setup/setting_fields.h"
#include "setup/settings_refusal.h"

namespace {

// The length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t CharacterLength(unsigned char lead) {
    // Only the lead byte is read: 0xF0 and up counts as four bytes, 0xE0 as three and 0xC0 as two.
    // ASCII and stray continuation bytes count as one, so malformed text is still stepped through
    // byte by byte.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The characters of `text` that the code page lacks, each once, separated by spaces.
std::string LackingCharacters(const std::string& text, const std::function<bool(std::string_view character)>& fits) {
    std::vector<std::string_view> lacking;
    for (std::size_t at = 0; at < text.size();) {
        // The min keeps a cut-off character inside the string: a lead 0xE0 with one byte left
        // gives length 1.
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view character(text.data() + at, length);
        at += length;
        // ASCII never reaches `fits`, but a stray byte of 0x80 or more does, as a one-byte
        // character.
        if (static_cast<unsigned char>(character[0]) < 0x80 || fits(character)) continue;
        bool known = false;
        // A linear scan keeps first-seen order: "ééü", where neither character fits, gives "é ü".
        for (std::string_view seen : lacking) known = known || seen == character;
        if (!known) lacking.push_back(character);
    }
    std::string characters;
    for (std::string_view character : lacking) {
        if (!characters.empty()) characters += ' ';
        characters += character;
    }
    return characters;
}

}  // namespace

std::vector<UnwritableSetting> FindUnwritableSettings(const ServerSettings& settings,
                                                      const std::function<bool(std::string_view character)>& fits) {
    std::vector<UnwritableSetting> found;
    for (const SettingField& setting : ServerSettingFields()) {
        // Rows without a std::string member (yes/no, check box and option rows) are skipped.
        if (!setting.member) continue;
        if (std::string characters = LackingCharacters(settings.*setting.member, fits); !characters.empty())
            found.push_back({std::string(setting.caption), std::move(characters)});
    }
    return found;
}

std::vector<UnwritableSetting> FindUnwritableBotNames(const std::vector<BotLineupEntry>& bots,
                                                      const std::function<bool(std::string_view character)>& fits) {
    std::vector<UnwritableSetting> found;
    for (std::size_t i = 0; i < bots.size(); ++i)
        if (std::string characters = LackingCharacters(bots[i].shownName, fits); !characters.empty())
            found.push_back({"Bot " + std::to_string(i + 1) + " (" + bots[i].name + "), Shown Name", std::move(characters)});
    return found;
}

std::string UnwritableSettingsMessage(const std::vector<UnwritableSetting>& settings) {
    std::string text =
        "These settings hold characters that the server script cannot carry in this system's code page, so the "
        "server would not get them as typed:\n";
    for (const UnwritableSetting& setting : settings)
        text += "\n" + std::string(setting.caption) + ":  " + setting.characters;
    text += "\n\n" + std::string(kChangeThemNote) + kNothingWrittenNote;
    return text;
}

std::optional<std::string> UnreadableSettingsRefusal(const ServerSettings& settings) {
    std::string numbers;
    std::string quoted;
    for (const SettingField& field : ServerSettingFields()) {
        if (!field.member) continue;
        const std::string& value = settings.*field.member;
        if (field.kind == SettingKind::Digits && !IsDigits(value))
            numbers += "\n" + std::string(field.caption) + ":  " + value;
        // Only quoted script rows are checked, because Quoting::Quoted writes the value between
        // double quotes with nothing escaped.
        if (field.goes == Goes::Script && field.script.quoting == Quoting::Quoted &&
            value.find('"') != std::string::npos)
            quoted += "\n" + std::string(field.caption);
    }
    // Number fields are reported first. When both kinds are wrong, only the number message is
    // returned, and the quote message comes on the next try.
    if (!numbers.empty())
        return "These number fields hold more than digits, so the game would not read them as typed:\n" + numbers +
               "\n\n" + kChangeThemNote + kNothingWrittenNote;
    if (!quoted.empty())
        return "These settings hold a double quote, which the server script cannot carry: the game would end the "
               "value at the quote and run the rest as console commands:\n" + quoted + "\n\n" + kChangeThemNote +
               kNothingWrittenNote;
    return std::nullopt;
}
