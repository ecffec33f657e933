/*
 * Parses arena info text into one ArenaInfo per brace block, using a small tokenizer that follows
 * the game's rules. ParseArenaInfo cuts the text at its first NUL, then asks Tokens for an opening
 * brace. It reads key and value pairs until a closing brace or the end, keeps map, longname and
 * type, and splits the type value into words. Value tokens never cross a line, so a key alone on
 * its line gets an empty value, and the next line's token is read as the next key.
 */
#include "maps/arena_info.h"

namespace {

constexpr std::size_t kLongestToken = 1023;

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        // Only ASCII letters are folded, so any other byte must match exactly.
        if (x != y) return false;
    }
    return true;
}

// As the game reads its text: control characters, spaces and every byte
// above 127 separate tokens.
bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }

class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next token, or "" at the end (or, when `crossLines` is false, at the
    // end of the current line: the token on the next line is left for later).
    std::string Next(bool crossLines) {
        bool lineEnded = false;
        for (;;) {
            while (at_ < text_.size() && IsBlank(text_[at_])) {
                if (text_[at_] == '\n') lineEnded = true;
                ++at_;
            }
            if (at_ >= text_.size()) return {};
            // A newline crossed while skipping blanks ends a value: at_ already rests on the next
            // line's token, which stays for the next call.
            if (lineEnded && !crossLines) return {};
            // After skipping a comment the loop repeats, so blanks and further comments are
            // skipped too. A line comment stops at its newline, which the next pass counts as a
            // line end, so no value is read after a comment on the key's line.
            if (text_.substr(at_, 2) == "//") {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t close = text_.find("*/", at_ + 2);
                // An unclosed block comment runs to the end of the text.
                at_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                break;
            }
        }
        std::string token;
        if (text_[at_] == '"') {
            ++at_;
            while (at_ < text_.size() && text_[at_] != '"') Keep(token, text_[at_++]);
            // An unclosed quote takes the rest of the text as the token.
            if (at_ < text_.size()) ++at_;  // the closing quote
            return token;
        }
        while (at_ < text_.size() && !IsBlank(text_[at_])) Keep(token, text_[at_++]);
        return token;
    }

private:
    static void Keep(std::string& token, char c) {
        // Characters past kLongestToken are dropped, but reading goes on to the token's end so the
        // next token starts in the right place.
        if (token.size() < kLongestToken) token += c;
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        if (at > start) words.emplace_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

std::vector<ArenaInfo> ParseArenaInfo(std::string_view text) {
    text = text.substr(0, text.find('\0'));  // the game's text ends at a NUL
    std::vector<ArenaInfo> infos;
    Tokens tokens(text);
    for (;;) {
        const std::string open = tokens.Next(true);
        if (open != "{") break;  // the end, or a stray token
        ArenaInfo info;
        for (;;) {
            const std::string key = tokens.Next(true);
            // A quoted empty key "" also reads as empty and closes the block here.
            if (key.empty() || key == "}") break;
            // This is "" when the key ends its line.
            const std::string value = tokens.Next(false);
            if (EqualNoCase(key, "map"))
                info.map = value;
            else if (EqualNoCase(key, "longname"))
                info.longName = value;
            else if (EqualNoCase(key, "type"))
                info.types = Words(value);
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

bool HasArenaType(const ArenaInfo& info, std::string_view type) {
    for (const std::string& t : info.types)
        if (EqualNoCase(t, type)) return true;
    return false;
}
