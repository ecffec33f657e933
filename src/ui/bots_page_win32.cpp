#include "ui/bots_page_win32.h"

#include "gui/control_set.h"
#include "gui/list_scrolling_win32.h"
#include "gamedata/bot_roster.h"
#include "gamedata/levelshot_bitmap_win32.h"
#include "platform/message_box.h"
#include "platform/picture_decoder.h"
#include "platform/wide_text.h"
#include "platform/ascii_case.h"

namespace {

constexpr char kNoBotMessage[] = "No Bot Selected!";
// Bot icons are drawn 128 pixels a side at 96 dots per inch.
constexpr int kIconSide = 128;

constexpr std::string_view kSkillOptions[] = {"bot_skill_1", "bot_skill_2", "bot_skill_3", "bot_skill_4"};
constexpr std::string_view kTeamOptions[] = {"bot_team_auto", "bot_team_red", "bot_team_blue"};

// How a roster bot is listed: its shown name, and its own name beside it where that differs.
std::string RosterLabel(const GameBot& bot) {
    return SameIgnoringCase(bot.shownName, bot.name) ? bot.shownName : bot.shownName + " (" + bot.name + ")";
}

// How a line-up entry is listed: the name it is shown under.
std::string LineupLabel(const BotsPage& page, const BotLineupEntry& entry) {
    if (!entry.shownName.empty()) return entry.shownName;
    const GameBot* bot = page.index ? FindBot(*page.index, entry.name) : nullptr;
    return bot ? bot->shownName : entry.name;
}

int Selected(HWND list) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

// The selected line-up entry, or nullptr.
BotLineupEntry* SelectedEntry(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    const int at = Selected(page.control("SelectedBots"));
    return at >= 0 && static_cast<std::size_t>(at) < lineup.size() ? &lineup[static_cast<std::size_t>(at)] : nullptr;
}

void Append(HWND list, const std::string& label) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(label).c_str()));
}

HBITMAP Placeholder(BotsPage& page) {
    if (page.placeholder) return page.placeholder;
    const int side = MulDiv(kIconSide, static_cast<int>(page.dpi), 96);
    BITMAPINFO info = TopDownBitmapInfo(side, side, 32);
    void* pixels = nullptr;
    page.placeholder = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (page.placeholder && pixels) {
        auto* pixel = static_cast<std::uint32_t*>(pixels);
        for (int i = 0; i < side * side; ++i) pixel[i] = 0xff303030;  // plain dark grey
        GdiFlush();
    }
    return page.placeholder;
}

// The icon of `model` at the page's DPI, read and decoded on its first showing.
HBITMAP IconOf(BotsPage& page, const std::string& model) {
    const std::string key = LowerAscii(model);
    if (const auto known = page.icons.find(key); known != page.icons.end()) return known->second;
    HBITMAP bitmap = nullptr;
    std::string problem;
    if (page.index) {
        if (const std::optional<Levelshot> icon = ReadBotIcon(*page.index, model, problem)) {
            const int side = MulDiv(kIconSide, static_cast<int>(page.dpi), 96);
            bitmap = LevelshotBitmap(icon->bytes, icon->format, side, side);
        }
    }
    page.icons.emplace(key, bitmap);
    return bitmap;
}

// The picture and names of the roster bot named `name`; the placeholder and empty texts for none.
void ShowBot(BotsPage& page, const GameBot* bot, const std::string& shownName) {
    page.shown = bot;
    page.shownName = shownName;
    HBITMAP picture = bot ? IconOf(page, bot->model) : nullptr;
    if (!picture) picture = Placeholder(page);
    // The pictures belong to the page, not to the picture control.
    SendMessageW(page.control("i_bot"), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    SetWindowTextW(page.control("BotText"), Widen(bot ? shownName : std::string()).c_str());
    SetWindowTextW(page.control("BotText2"), Widen(bot ? bot->source : std::string()).c_str());
}

void Check(BotsPage& page, std::string_view name, bool checked) {
    SendMessageW(page.control(name), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The fields of the selected line-up entry, or their defaults for none.
void ShowEntryFields(BotsPage& page, const BotLineupEntry* entry) {
    const BotLineupEntry shown = entry ? *entry : BotLineupEntry{};
    page.showing = true;
    for (int skill = 1; skill <= 4; ++skill) Check(page, kSkillOptions[skill - 1], shown.skill == skill);
    Check(page, kTeamOptions[0], shown.team == BotTeam::Auto);
    Check(page, kTeamOptions[1], shown.team == BotTeam::Red);
    Check(page, kTeamOptions[2], shown.team == BotTeam::Blue);
    SetWindowTextW(page.control("BotShownName"), Widen(shown.shownName).c_str());
    SetWindowTextW(page.control("BotJoinSeconds"), Widen(shown.joinSeconds).c_str());
    page.showing = false;
}

void ReleaseIcons(BotsPage& page) {
    for (auto& [model, bitmap] : page.icons)
        if (bitmap) DeleteObject(bitmap);
    page.icons.clear();
    if (page.placeholder) DeleteObject(page.placeholder);
    page.placeholder = nullptr;
}

}  // namespace

void FillBotLists(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    HWND roster = page.control("LoadedBots");
    HWND selected = page.control("SelectedBots");
    SendMessageW(roster, LB_RESETCONTENT, 0, 0);
    SendMessageW(selected, LB_RESETCONTENT, 0, 0);
    if (page.index)
        for (const GameBot& bot : page.index->bots) Append(roster, RosterLabel(bot));
    for (const BotLineupEntry& entry : lineup) Append(selected, LineupLabel(page, entry));
    FitListScrolling(roster);
    FitListScrolling(selected);
    SetWindowTextW(page.control("BotNote"), Widen(BotRosterNote(page.index ? *page.index : GameMapIndex{})).c_str());
    ShowBot(page, nullptr, {});
    ShowEntryFields(page, nullptr);
    EnableBotFields(page, lineup, teamGame);
}

void AddBotToLineup(HWND owner, BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(page.control("LoadedBots"));
    if (at < 0 || !page.index || static_cast<std::size_t>(at) >= page.index->bots.size()) {
        ShowVexlarMessage(owner, kNoBotMessage);
        return;
    }
    BotLineupEntry entry;
    entry.name = page.index->bots[static_cast<std::size_t>(at)].name;
    lineup.push_back(entry);
    HWND selected = page.control("SelectedBots");
    Append(selected, LineupLabel(page, entry));
    FitListScrolling(selected);
    // The new entry is selected, so that its settings can be changed at once.
    SendMessageW(selected, LB_SETCURSEL, lineup.size() - 1, 0);
    ShowClickedBot(page, selected, lineup, teamGame);
}

void RemoveBotFromLineup(BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame) {
    HWND selected = page.control("SelectedBots");
    const int at = Selected(selected);
    if (at < 0) return;
    if (static_cast<std::size_t>(at) < lineup.size()) lineup.erase(lineup.begin() + at);
    SendMessageW(selected, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    SendMessageW(selected, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    FitListScrolling(selected);
    ShowEntryFields(page, nullptr);
    EnableBotFields(page, lineup, teamGame);
}

void ShowClickedBot(BotsPage& page, HWND list, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(list);
    if (list == page.control("LoadedBots")) {
        const GameBot* bot = page.index && at >= 0 && static_cast<std::size_t>(at) < page.index->bots.size()
                                 ? &page.index->bots[static_cast<std::size_t>(at)]
                                 : nullptr;
        ShowBot(page, bot, bot ? bot->shownName : std::string());
        return;
    }
    const BotLineupEntry* entry =
        at >= 0 && static_cast<std::size_t>(at) < lineup.size() ? &lineup[static_cast<std::size_t>(at)] : nullptr;
    if (entry) ShowBot(page, page.index ? FindBot(*page.index, entry->name) : nullptr, LineupLabel(page, *entry));
    ShowEntryFields(page, entry);
    EnableBotFields(page, lineup, teamGame);
}

void EnableBotFields(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(page.control("SelectedBots"));
    const bool entry = at >= 0 && static_cast<std::size_t>(at) < lineup.size();
    for (std::string_view name : {"BotSkillFrame", "bot_skill_1", "bot_skill_2", "bot_skill_3", "bot_skill_4",
                                  "BotShownName", "BotJoinSeconds"})
        EnableWindow(page.control(name), entry ? TRUE : FALSE);
    for (std::string_view name : {"BotTeamFrame", "bot_team_auto", "bot_team_red", "bot_team_blue"})
        EnableWindow(page.control(name), entry && teamGame ? TRUE : FALSE);
}

void KeepBotSkill(BotsPage& page, std::vector<BotLineupEntry>& lineup, int skill) {
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing) entry->skill = skill;
}

void KeepBotTeam(BotsPage& page, std::vector<BotLineupEntry>& lineup, BotTeam team) {
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing) entry->team = team;
}

void KeepBotShownName(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    BotLineupEntry* entry = SelectedEntry(page, lineup);
    if (!entry || page.showing) return;
    entry->shownName = Narrow(WindowTextOf(page.control("BotShownName")));
    // The line-up lists the entry under its new name, still selected.
    HWND selected = page.control("SelectedBots");
    const int at = Selected(selected);
    const std::wstring label = Widen(LineupLabel(page, *entry));
    SendMessageW(selected, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    SendMessageW(selected, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(label.c_str()));
    SendMessageW(selected, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    FitListScrolling(selected);
    SetWindowTextW(page.control("BotText"), label.c_str());
}

void KeepBotJoinSeconds(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing)
        entry->joinSeconds = Narrow(WindowTextOf(page.control("BotJoinSeconds")));
}

void SetBotPicturesDpi(BotsPage& page, UINT dpi) {
    page.dpi = dpi;
    HWND picture = page.control ? page.control("i_bot") : nullptr;
    if (picture) SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    ReleaseIcons(page);
    if (picture) ShowBot(page, page.shown, page.shownName);
}

void ReleaseBotPictures(BotsPage& page) {
    if (HWND picture = page.control ? page.control("i_bot") : nullptr)
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    ReleaseIcons(page);
}
