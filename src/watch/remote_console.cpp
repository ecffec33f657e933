/*
 * Builds the rcon packet, takes the text out of print packets, spots password refusals and
 * prepares reply text for the window and the log. ShownReplyText masks the password, drops colour
 * codes and control bytes, masks again and then cuts the text to maxSize.
 */
#include "watch/remote_console.h"

namespace {

constexpr std::string_view kOutOfBand = "\xFF\xFF\xFF\xFF";
constexpr std::string_view kPrintHeader = "\xFF\xFF\xFF\xFFprint\n";

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string RemoteCommandPacket(std::string_view consolePassword, std::string_view command) {
    const bool quote = consolePassword.find(' ') != std::string_view::npos;
    std::string packet = std::string(kOutOfBand) + "rcon ";
    if (quote) packet += '"';
    packet += consolePassword;
    if (quote) packet += '"';
    packet += ' ';
    packet += command;
    return packet;
}

std::optional<std::string_view> ConsoleReplyText(std::string_view datagram) {
    // Only the size and the exact header are checked: a print packet with nothing after the header
    // gives empty text.
    if (datagram.size() > kMaxConsolePacketSize || !datagram.starts_with(kPrintHeader)) return std::nullopt;
    return datagram.substr(kPrintHeader.size());
}

bool RefusedForPassword(std::string_view replyText) {
    return replyText.starts_with("Bad rconpassword.") || replyText.starts_with("No rconpassword set on the server.");
}

std::string WithoutPassword(std::string_view text, std::string_view consolePassword) {
    // With an empty password every position would match without advancing at, and the loop would
    // never end.
    if (consolePassword.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Matches are taken left to right without overlap: "aaa" with password "aa" gives "****a".
        if (text.substr(at, consolePassword.size()) == consolePassword) {
            out += "****";
            at += consolePassword.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string ShownReplyText(std::string_view text, std::string_view consolePassword, std::size_t maxSize, bool crlf) {
    // The password before and after the cleaning, so that colour codes can
    // neither hide a copy of it nor make one.
    const std::string masked = WithoutPassword(text, consolePassword);
    std::string clean;
    clean.reserve(std::min(masked.size(), maxSize) + 16);
    for (std::size_t i = 0; i < masked.size(); ++i) {
        const char c = masked[i];
        // A caret before a line break or at the end stays, so line breaks are never eaten. For
        // example, "^1ab" becomes "ab".
        if (c == '^' && i + 1 < masked.size() && masked[i + 1] != '^' && masked[i + 1] != '\n') {
            ++i;  // a colour code and its character
            continue;
        }
        if (c == '\n') {
            if (crlf) clean += '\r';
            clean += '\n';
        } else if (!IsControl(static_cast<unsigned char>(c))) {
            clean += c;
        }
    }
    // Dropping colour codes can join a copy: "pa^1ss" becomes "pass".
    clean = WithoutPassword(clean, consolePassword);
    if (clean.size() <= maxSize) return clean;
    // Cut at the last line's end within the limit when it is near, else at the limit.
    std::size_t cut = clean.rfind('\n', maxSize == 0 ? 0 : maxSize - 1);
    // Example: with maxSize 100 and the last line break at 79, the text is cut to 80 bytes. With
    // the last break at 30, 31 is less than 50, so the text is cut at exactly 100.
    if (cut == std::string::npos || cut + 1 < maxSize / 2) cut = maxSize;
    else ++cut;
    clean.resize(cut);
    return clean;
}
