#include "gamedata/race_groups.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace {

// The game's list of one model's races stops before 256 characters.
constexpr std::size_t kLongestRaceList = 256;

// The next token of `text` by the game's rules, or empty at the end: white
// space and comments skipped, a quoted string up to its closing quote, a word
// up to white space.
std::string NextToken(std::string_view& text) {
    for (;;) {
        while (!text.empty() && static_cast<unsigned char>(text[0]) <= ' ') text.remove_prefix(1);
        if (text.starts_with("//")) {
            const std::size_t end = text.find('\n');
            text.remove_prefix(end == std::string_view::npos ? text.size() : end);
            continue;
        }
        if (text.starts_with("/*")) {
            const std::size_t end = text.find("*/", 2);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
            continue;
        }
        break;
    }
    std::string token;
    if (text.empty()) return token;
    if (text[0] == '"') {
        text.remove_prefix(1);
        const std::size_t end = text.find('"');
        token = std::string(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return token;
    }
    std::size_t end = 0;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
    token = std::string(text.substr(0, end));
    text.remove_prefix(end);
    return token;
}

// "Male", "Female" or nothing, from the model's "sex" line.
std::string_view Sex(std::string_view animationText) {
    std::string_view text = animationText;
    for (std::string token = NextToken(text); !token.empty(); token = NextToken(text)) {
        if (!SameIgnoringCase(token, "sex")) continue;
        const std::string value = NextToken(text);
        if (value.empty()) return "Male";
        const char first = LowerAscii(value[0]);
        if (first == 'f') return "Female";
        if (first == 'n') return "";
        return "Male";
    }
    // No sex line: the game takes a model for male, and one without animation.cfg for neither.
    return animationText.empty() ? "" : "Male";
}

}  // namespace

std::vector<std::string> ModelRaces(std::string_view groupsText, std::string_view animationText) {
    std::vector<std::string> races;
    if (groupsText.size() >= kLargestGroupsText) return races;
    const std::size_t nul = groupsText.find('\0');
    if (nul != std::string_view::npos) groupsText = groupsText.substr(0, nul);
    std::size_t length = 0;  // of the game's comma-separated list
    const std::string_view sex = Sex(animationText);
    if (!sex.empty()) {
        races.emplace_back(sex);
        length += sex.size() + 1;
    }
    for (std::string token = NextToken(groupsText); !token.empty(); token = NextToken(groupsText)) {
        if (length + token.size() > kLongestRaceList) break;
        length += token.size() + 1;
        const bool borg = SameIgnoringCase(token, "borg");
        // The game joins the names with commas; a comma inside a token parts names too.
        std::string_view names = token;
        while (!names.empty()) {
            const std::size_t comma = names.find(',');
            if (comma != 0) races.emplace_back(names.substr(0, comma));
            names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
        }
        if (groupsText.starts_with(',')) groupsText.remove_prefix(1);
        if (borg && !sex.empty()) {
            races.push_back("Borg" + std::string(sex));
            length += 5 + sex.size();
        }
    }
    return races;
}

bool IsWritableRaceName(std::string_view race) {
    if (race.empty() || race.size() > kLongestRaceName) return false;
    for (char c : race)
        if (c < ' ' || c > '~' || c == '"' || c == ';' || c == '\\') return false;
    return race.front() != ' ' && race.back() != ' ';
}

std::vector<std::string> ListRaces(const std::vector<std::vector<std::string>>& modelRaces) {
    std::vector<std::string> races;
    for (const std::vector<std::string>& model : modelRaces)
        for (const std::string& race : model) {
            if (!IsWritableRaceName(race)) continue;
            if (std::none_of(races.begin(), races.end(), [&](const std::string& r) { return SameIgnoringCase(r, race); }))
                races.push_back(race);
        }
    std::sort(races.begin(), races.end(), [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return races;
}
