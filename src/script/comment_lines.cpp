/*
 * Writes and reads the "//<label>: <value>" lines of the setting rows. CommentLines emits a line
 * for each row whose CommentValue gives a value, in field-table order. ReadCommentLine stores the
 * value of the first row whose prefix matches.
 */
#include "script/comment_lines.h"

#include "setup/setting_fields.h"

namespace {

std::string Prefix(const SettingField& field) { return "//" + std::string(field.comment.label) + ": "; }

}  // namespace

std::string CommentLines(const ServerSettings& settings) {
    std::string lines;
    for (const SettingField& field : ServerSettingFields())
        if (const std::optional<std::string> value = CommentValue(field, settings))
            lines += Prefix(field) + *value + "\r\n";
    return lines;
}

bool ReadCommentLine(std::string_view comment, ServerSettings& settings) {
    const std::size_t first = comment.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::string_view text = comment.substr(first);
    for (const SettingField& field : ServerSettingFields()) {
        if (field.comment.label.empty() || !text.starts_with(Prefix(field))) continue;
        std::string_view value = text.substr(Prefix(field).size());
        // Trailing blanks are trimmed: "//Label: 8  " gives "8". Blanks alone leave an empty
        // value, which is refused.
        value = value.substr(0, value.find_last_not_of(" \t") + 1);
        return !value.empty() && FitsFieldLength(field, value) && SetSettingValue(field, settings, value);
    }
    return false;
}
