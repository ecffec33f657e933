/*
 * Builds the bot roster from the texts in loading order and writes the Bots tab's note. ListBots
 * keeps the first writable name of each bot, compared in lower case. It records the sources that
 * held unwritable names, then sorts the bots by shown name; the stable sort keeps loading order
 * among equal shown names.
 */
#include "gamedata/bot_roster.h"

#include <algorithm>
#include <set>

#include "gamedata/info_blocks.h"
#include "platform/ascii_case.h"

namespace {

// Count(3, "bot", "bots") gives "3 bots"; only 1 takes the singular, so 0 gives "0 bots".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

bool IsWritableBotName(std::string_view name) {
    if (name.empty() || name.size() > kLongestBotName) return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || c == '"' || c == ';' || c == '\\') return false;
    return true;
}

void ListBots(const std::vector<const BotText*>& texts, std::vector<GameBot>& bots,
              std::vector<std::string>& leftOutIn) {
    std::set<std::string> names;  // lower case
    for (const BotText* text : texts) {
        // Set once any block of this text is dropped, so that the source is named only once.
        bool leftOut = false;
        for (const InfoBlock& block : ParseInfoBlocks(text->text)) {
            const std::string_view name = block.Value("name");
            if (name.empty()) continue;  // not a bot the game can find
            if (!IsWritableBotName(name)) {
                leftOut = true;
                continue;
            }
            if (!names.insert(LowerAscii(name)).second) continue;  // the first one loaded counts
            GameBot bot;
            bot.name = name;
            // With no funname, or one that ShownText reduces to nothing, the shown name falls back
            // to the name.
            bot.shownName = ShownText(block.Value("funname"));
            if (bot.shownName.empty()) bot.shownName = bot.name;
            bot.model = block.Value("model");
            bot.source = text->source;
            bots.push_back(std::move(bot));
        }
        if (leftOut && std::find(leftOutIn.begin(), leftOutIn.end(), text->source) == leftOutIn.end())
            leftOutIn.push_back(text->source);
    }
    std::stable_sort(bots.begin(), bots.end(),
                     [](const GameBot& a, const GameBot& b) { return LessIgnoringCase(a.shownName, b.shownName); });
}

std::string BotRosterNote(const GameMapIndex& index) {
    std::string note;
    if (index.bots.empty()) {
        note = index.baseEf.empty()
                   ? "No bots: no game folder is recorded, so Vexlar had nowhere to look for the game's bot files."
                   : "No bots found. Vexlar looked for scripts\\bots.txt and scripts\\*.bot in the PK3 files and "
                     "the scripts folder of " + index.baseEf + ".";
    } else {
        std::set<std::string> archives;
        bool loose = false;
        for (const GameBot& bot : index.bots) {
            if (bot.source.starts_with("scripts\\"))
                loose = true;
            else
                archives.insert(bot.source);
        }
        note = "Found " + Count(index.bots.size(), "bot", "bots") + " in ";
        if (!archives.empty()) note += Count(archives.size(), "PK3 file", "PK3 files") + " of the BaseEF folder";
        if (!archives.empty() && loose) note += " and in its scripts folder";
        // With bots only from loose files, the note reads "Found 2 bots in the scripts folder of
        // BaseEF."
        if (archives.empty()) note += "the scripts folder of BaseEF";
        note += ".";
    }
    // An archive that could not be read may have held bots too.
    std::vector<std::string> skipped;
    for (const UnreadableFile& problem : index.unreadable)
        if (problem.name.find('\\') == std::string::npos) skipped.push_back(problem.name);
    for (const UnreadableFile& problem : index.botProblems)
        if (std::find(skipped.begin(), skipped.end(), problem.name) == skipped.end()) skipped.push_back(problem.name);
    const std::vector<std::string>& leftOut = index.botsLeftOutIn;
    const auto names = [](const std::vector<std::string>& list) {
        std::string text;
        // Joins with commas: {a, b} gives "a, b".
        for (std::size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "" : ", ") + list[i];
        return text;
    };
    if (!skipped.empty())
        note += std::string("  Files that could not be read were skipped: ") + names(skipped) + ".";
    if (!leftOut.empty())
        note += std::string("  Bots whose names the server script cannot carry were left out, in: ") + names(leftOut) + ".";
    return note;
}

const GameBot* FindBot(const GameMapIndex& index, std::string_view name) {
    for (const GameBot& bot : index.bots)
        if (SameIgnoringCase(bot.name, name)) return &bot;
    return nullptr;
}
