#include "ui/input_rules.h"

bool DigitFilterPasses(char32_t typed) {
    if (typed >= U'0' && typed <= U'9') return true;
    if (typed == U'\r' || typed == U'\n' || typed == 0x1B) return false;  // Enter, Escape
    // Backspace and the Ctrl shortcuts. DEL (0x7F), which the edit control
    // types for Ctrl+Backspace, is no editing key: it would land in the text.
    return typed < 0x20;
}
