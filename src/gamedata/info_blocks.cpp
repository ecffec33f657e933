#include "gamedata/info_blocks.h"

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"

namespace {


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
            if (lineEnded && !crossLines) return {};
            if (text_.substr(at_, 2) == "//") {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t close = text_.find("*/", at_ + 2);
                at_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                break;
            }
        }
        std::string token;
        if (text_[at_] == '"') {
            ++at_;
            while (at_ < text_.size() && text_[at_] != '"') Keep(token, text_[at_++]);
            if (at_ < text_.size()) ++at_;  // the closing quote
            return token;
        }
        while (at_ < text_.size() && !IsBlank(text_[at_])) Keep(token, text_[at_++]);
        return token;
    }

private:
    static void Keep(std::string& token, char c) {
        if (token.size() < kLongestInfoToken) token += c;
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string ShownText(std::string_view raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (c == '^' && ((next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
            ++i;
            continue;
        }
        text += static_cast<unsigned char>(c) < ' ' || c == 0x7f ? ' ' : c;
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return AnsiToUtf8(text);
}

std::string_view InfoBlock::Value(std::string_view key) const {
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        if (SameIgnoringCase(it->first, key)) return it->second;
    return {};
}

std::vector<InfoBlock> ParseInfoBlocks(std::string_view text) {
    text = text.substr(0, text.find('\0'));  // the game's text ends at a NUL
    std::vector<InfoBlock> blocks;
    Tokens tokens(text);
    for (;;) {
        const std::string open = tokens.Next(true);
        if (open != "{") break;  // the end, or a stray token
        InfoBlock block;
        for (;;) {
            std::string key = tokens.Next(true);
            if (key.empty() || key == "}") break;
            std::string value = tokens.Next(false);
            block.pairs.emplace_back(std::move(key), std::move(value));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}
