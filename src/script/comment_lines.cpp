#include "script/comment_lines.h"

#include "setup/setting_fields.h"

namespace {

std::string Prefix(const SettingField& field) { return "//" + std::string(field.comment.label) + ": "; }

// The reason a comment line's value does not fit its row.
std::string Misfit(const SettingField& field) {
    if (field.kind == SettingKind::Digits) return "not a number";
    // The other values first, the default last.
    std::size_t count = 0;
    while (count < field.values.size() && !field.values[count].empty()) ++count;
    std::string values;
    for (std::size_t i = count; i-- > 0;) {
        if (i + 1 < count) values += i == 0 ? " nor " : ", ";
        values += field.values[i];
    }
    return "neither " + values;
}

}  // namespace

std::string CommentLines(const ServerSettings& settings) {
    std::string lines;
    for (const SettingField& field : ServerSettingFields())
        if (const std::optional<std::string> value = CommentValue(field, settings))
            lines += Prefix(field) + *value + "\r\n";
    return lines;
}

void ReadCommentLine(std::string_view comment, std::size_t line, ServerSettings& settings, LeftOutLines& leftOut) {
    const std::size_t first = comment.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    const std::string_view text = comment.substr(first);
    for (const SettingField& field : ServerSettingFields()) {
        if (field.comment.label.empty() || !text.starts_with(Prefix(field))) continue;
        std::string_view value = text.substr(Prefix(field).size());
        value = value.substr(0, value.find_last_not_of(" \t") + 1);
        if (value.empty() || !SetSettingValue(field, settings, value))
            leftOut.push_back({line, ShownCommand(comment) + " (" + Misfit(field) + ")"});
        return;
    }
}
