#include "ui/input_rules.h"

#include <vector>

#include "setup/setting_fields.h"

std::span<const std::string_view> DigitFilteredFields() {
    static const std::vector<std::string_view> fields = [] {
        std::vector<std::string_view> found;
        for (const SettingField& field : ServerSettingFields())
            if (field.kind == SettingKind::Digits) found.push_back(field.controls[0]);
        return found;
    }();
    return fields;
}

bool DigitFilterPasses(char32_t typed) {
    if (typed >= U'0' && typed <= U'9') return true;
    if (typed == U'\r' || typed == U'\n' || typed == 0x1B) return false;  // Enter, Escape
    // Backspace and the Ctrl shortcuts. DEL (0x7F), which the edit control
    // types for Ctrl+Backspace, is no editing key: it would land in the text.
    return typed < 0x20;
}
