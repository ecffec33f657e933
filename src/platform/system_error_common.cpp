/*
 * Turns a SystemError into the text the user reads and resolves the inserts and escapes of a
 * system message. Each platform's SystemErrorFromNumber passes the system's description through
 * FillMessageInserts before storing it. SystemErrorText appends the number only when it is not 0.
 */
#include "platform/system_error.h"

std::string SystemErrorText(const SystemError& error) {
    if (error.number == 0) return error.description;
    return error.description + " (error " + std::to_string(error.number) + ")";
}

std::string FillMessageInserts(std::string_view text, std::string_view subject) {
    if (subject.empty()) subject = kUnnamedSubject;
    std::string filled;
    filled.reserve(text.size() + subject.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' that ends the text has nothing after it and is copied as it stands: "50%" stays
        // "50%".
        if (text[i] != '%' || i + 1 == text.size()) {
            filled += text[i];
            continue;
        }
        const char next = text[++i];
        if (next >= '1' && next <= '9') {
            // %1 to %99, then an optional "!printf-format!" that belongs to the insert.
            if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
            // "%12!s! failed" leaves i on the closing '!' and gives "<subject> failed". With no
            // closing '!', i stays on the digit, so the '!' and what follows are copied as plain
            // text.
            if (i + 1 < text.size() && text[i + 1] == '!') {
                const std::size_t close = text.find('!', i + 2);
                if (close != std::string_view::npos) i = close;
            }
            filled += subject;
        } else if (next == 'n') {
            filled += '\n';
        } else if (next == 'r') {
            filled += '\r';
        } else if (next == 't') {
            filled += '\t';
        } else if (next == '0') {
            break;
        } else {
            filled += next;
        }
    }
    return filled;
}
