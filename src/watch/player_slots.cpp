#include "watch/player_slots.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii_digits.h"

namespace {

// A run of ASCII digits, whole.
bool Digits(std::string_view text) { return !text.empty() && IsDigits(text); }

std::string_view SkipSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The words of `text` split at runs of spaces.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = SkipSpaces(text); !text.empty(); text = SkipSpaces(text)) {
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The next field of a line: spaces, then a word up to the next space, which must follow it.
std::optional<std::string_view> Field(std::string_view& line) {
    line = SkipSpaces(line);
    const std::size_t end = line.find(' ');
    if (line.empty() || end == std::string_view::npos || end == 0) return std::nullopt;
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end + 1);
    return field;
}

bool Number(std::string_view text) { return Digits(text.starts_with('-') ? text.substr(1) : text); }

}  // namespace

std::string KickCommand(int slot) { return "clientkick " + std::to_string(slot); }

std::optional<StatusSlot> ReadStatusSlot(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::optional<std::string_view> slot = Field(rest);
    const std::optional<std::string_view> score = Field(rest);
    if (!slot || !score || !Digits(*slot) || slot->size() > 3 || !Number(*score)) return std::nullopt;
    // The ping is right-aligned in four places and followed by one space: the name starts after it.
    rest = SkipSpaces(rest);
    const std::size_t end = rest.find(' ');
    if (rest.empty() || end == std::string_view::npos) return std::nullopt;
    const std::string_view ping = rest.substr(0, end);
    const bool left = ping == "ZMB" || ping == "ZMBI";
    if (!left && ping != "CON" && ping != "CNCT" && !Digits(ping)) return std::nullopt;
    StatusSlot found;
    std::from_chars(slot->data(), slot->data() + slot->size(), found.slot);
    found.left = left;
    found.rest = rest.substr(end + 1);
    return found;
}

bool NameEndsTheLine(std::string_view rest, std::string_view rawName) {
    if (rawName.empty() || !rest.starts_with(rawName)) return false;
    const std::string_view tail = rest.substr(rawName.size());
    // ioquake3: at least one space, then "^7<address>", spaces and the rate.
    if (tail.starts_with(' ')) {
        const std::vector<std::string_view> words = Words(tail);
        if (words.size() == 2 && words[0].starts_with("^7") && words[0].size() > 2 && Digits(words[1])) return true;
    }
    // The original engines: "^7", then the last message's age, the address, the qport and the rate.
    if (tail.starts_with("^7")) {
        const std::vector<std::string_view> words = Words(tail.substr(2));
        const bool numbersAround = words.size() >= 3 && Number(words.front()) && Digits(words.back());
        if (numbersAround && (words.size() == 3 || (words.size() == 4 && Digits(words[2])))) return true;
    }
    return false;
}

KickTarget FindKickTarget(std::string_view statusText, const std::vector<std::string>& shownNames,
                          std::size_t selected, std::string_view shownName) {
    const std::string quoted = "\"" + std::string(shownName) + "\"";
    if (selected >= shownNames.size()) return {std::nullopt, "No player is selected."};
    const std::string& rawName = shownNames[selected];

    // The players of the answer, in slot order, who have not left.
    std::vector<StatusSlot> players;
    bool listed = false;  // past the line of dashes under the column names
    for (std::size_t at = 0; at < statusText.size();) {
        const std::size_t end = std::min(statusText.find('\n', at), statusText.size());
        const std::string_view line = statusText.substr(at, end - at);
        at = end + 1;
        if (!listed) {
            listed = line.starts_with("---") || line.starts_with("-- ");
            continue;
        }
        if (const std::optional<StatusSlot> slot = ReadStatusSlot(line); slot && !slot->left) players.push_back(*slot);
    }
    if (!listed) return {std::nullopt, "The server's list of players could not be read; nobody was kicked."};

    std::vector<int> candidates;
    for (const StatusSlot& player : players)
        if (NameEndsTheLine(player.rest, rawName)) candidates.push_back(player.slot);
    const auto sameName = [&](const std::string& name) { return name == rawName; };
    const std::size_t shownWithName = std::count_if(shownNames.begin(), shownNames.end(), sameName);
    if (candidates.empty()) return {std::nullopt, quoted + " is no longer on the server; nobody was kicked."};
    if (candidates.size() == 1 && shownWithName == 1) return {candidates[0], ""};

    // Several of one name: the one at the same place among them, while both
    // lists hold the same players in the same order.
    bool same = players.size() == shownNames.size() && candidates.size() == shownWithName;
    for (std::size_t i = 0; same && i < players.size(); ++i) same = NameEndsTheLine(players[i].rest, shownNames[i]);
    if (!same)
        return {std::nullopt, "Players called " + quoted +
                                  " came or left since the list was shown, so Vexlar cannot tell which one to kick; "
                                  "nobody was kicked. Try again."};
    const std::size_t place = std::count_if(shownNames.begin(), shownNames.begin() + selected, sameName);
    return {candidates[place], ""};
}
