/*
 * Drives the Bots tab: a roster list of the game's bots, a line-up list mirroring the caller's
 * vector of BotLineupEntry, and fields that edit the selected entry. OnBotsPageMade looks up the
 * controls and fills the lists. OnBotsPageCommand routes each notification to the add, remove,
 * show and keep helpers. Line-up list rows are kept in the vector's order, so a row's index is the
 * entry's index. The page owns the icon bitmaps, cached per lowercased model, and the placeholder;
 * they are detached from the picture control before being deleted.
 */
#include "ui/bots_page_win32.h"

#include "gui/list_scrolling_win32.h"
#include "gamedata/bot_roster.h"
#include "gamedata/game_picture_bitmap_win32.h"
#include "platform/message_box.h"
#include "platform/picture_decoder.h"
#include "platform/wide_text.h"
#include "platform/ascii_case.h"
#include "ui/main_window_layout.h"

namespace {

constexpr char kNoBotMessage[] = "No Bot Selected!";
// Bot icons are drawn 128 pixels a side at 96 dots per inch.
constexpr int kIconSide = 128;

// How a roster bot is listed: its shown name, and its own name beside it where that differs.
std::string RosterLabel(const GameBot& bot) {
    // The compare ignores case, so a bot whose shown name differs from its own name only in case
    // is listed once, without brackets.
    return SameIgnoringCase(bot.shownName, bot.name) ? bot.shownName : bot.shownName + " (" + bot.name + ")";
}

// How a line-up entry is listed: the name it is shown under.
std::string LineupLabel(const BotsPage& page, const BotLineupEntry& entry) {
    // A shown name typed for the entry wins. Otherwise the roster bot's shown name is used, and
    // for a bot the roster lacks, the entry's own name.
    if (!entry.shownName.empty()) return entry.shownName;
    const GameBot* bot = page.index ? FindBot(*page.index, entry.name) : nullptr;
    return bot ? bot->shownName : entry.name;
}

int Selected(HWND list) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_ERR (no selection) becomes -1, so callers test at < 0.
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

// The selected line-up entry, or nullptr.
BotLineupEntry* SelectedEntry(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    const int at = Selected(page.lineup);
    // The row index is used only when it falls inside the vector.
    return at >= 0 && static_cast<std::size_t>(at) < lineup.size() ? &lineup[static_cast<std::size_t>(at)] : nullptr;
}

void Append(HWND list, const std::string& label) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(label).c_str()));
}

HBITMAP Placeholder(BotsPage& page) {
    // Made once and reused. ReleaseIcons deletes it and resets it, so the next call builds one at
    // the current DPI.
    if (page.placeholder) return page.placeholder;
    // Scaled from 96 DPI: at 144 DPI the side is MulDiv(128, 144, 96) = 192 pixels.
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
    // Keyed by the lowercased model, so models differing only in case share one bitmap.
    const std::string key = LowerAscii(model);
    if (const auto known = page.icons.find(key); known != page.icons.end()) return known->second;
    HBITMAP bitmap = nullptr;
    std::string problem;
    if (page.index) {
        if (const std::optional<GamePicture> icon = ReadBotIcon(*page.index, model, problem)) {
            const int side = MulDiv(kIconSide, static_cast<int>(page.dpi), 96);
            bitmap = GamePictureBitmap(icon->bytes, icon->format, side, side);
        }
    }
    // A failed read or decode is cached as nullptr too, so it is not retried until ReleaseIcons
    // clears the cache; ShowBot then falls back to the placeholder.
    page.icons.emplace(key, bitmap);
    return bitmap;
}

// Shows `bot`'s icon, the name it is shown under and the file it comes from;
// for no bot, the placeholder and empty texts.
void ShowBot(BotsPage& page, const GameBot* bot, const std::string& shownName) {
    // Remembered so SetBotsPageDpi can show the same bot again after the icons are rebuilt.
    page.shown = bot;
    page.shownName = shownName;
    HBITMAP picture = bot ? IconOf(page, bot->model) : nullptr;
    if (!picture) picture = Placeholder(page);
    // The pictures belong to the page, not to the picture control.
    SendMessageW(page.picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    SetWindowTextW(page.nameText, Widen(bot ? shownName : std::string()).c_str());
    SetWindowTextW(page.sourceText, Widen(bot ? bot->source : std::string()).c_str());
}

bool IsChecked(HWND option) { return SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Check(HWND option, bool checked) {
    SendMessageW(option, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The fields of the selected line-up entry, or their defaults for none.
void ShowEntryFields(BotsPage& page, const BotLineupEntry* entry) {
    // For no entry, a default BotLineupEntry supplies the values shown.
    const BotLineupEntry shown = entry ? *entry : BotLineupEntry{};
    // `showing` marks these changes as the page's own. The Keep functions, reached through any
    // notifications the changes raise, then do not write them back into the selected entry.
    page.showing = true;
    for (const ValuedOption& option : page.skillOptions) Check(option.control, shown.skill == option.value);
    for (const ValuedOption& option : page.teamOptions)
        Check(option.control, static_cast<int>(shown.team) == option.value);
    SetWindowTextW(page.shownNameField, Widen(shown.shownName).c_str());
    SetWindowTextW(page.joinSecondsField, Widen(shown.joinSeconds).c_str());
    page.showing = false;
}

void ReleaseIcons(BotsPage& page) {
    for (auto& [model, bitmap] : page.icons)
        if (bitmap) DeleteObject(bitmap);
    page.icons.clear();
    if (page.placeholder) DeleteObject(page.placeholder);
    page.placeholder = nullptr;
}

// A press of "<<": deletes the selected line-up entry; nothing is selected
// afterwards. Does nothing when nothing is selected.
void RemoveBotFromLineup(BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(page.lineup);
    if (at < 0) return;
    if (static_cast<std::size_t>(at) < lineup.size()) lineup.erase(lineup.begin() + at);
    SendMessageW(page.lineup, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    // Index -1 clears the selection, so EnableBotFields below turns the entry fields off.
    SendMessageW(page.lineup, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    FitListScrolling(page.lineup);
    ShowEntryFields(page, nullptr);
    EnableBotFields(page, lineup, teamGame);
}

// A click into either list: the bot's picture and names, and for a line-up
// entry its settings.
void ShowClickedBot(BotsPage& page, HWND list, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(list);
    // Roster rows were appended in the order of index->bots, so the row is the bot's index.
    if (list == page.roster) {
        const GameBot* bot = page.index && at >= 0 && static_cast<std::size_t>(at) < page.index->bots.size()
                                 ? &page.index->bots[static_cast<std::size_t>(at)]
                                 : nullptr;
        ShowBot(page, bot, bot ? bot->shownName : std::string());
        return;
    }
    const BotLineupEntry* entry =
        at >= 0 && static_cast<std::size_t>(at) < lineup.size() ? &lineup[static_cast<std::size_t>(at)] : nullptr;
    // A line-up entry whose bot the roster lacks still gets its label, with the placeholder
    // picture.
    if (entry) ShowBot(page, page.index ? FindBot(*page.index, entry->name) : nullptr, LineupLabel(page, *entry));
    ShowEntryFields(page, entry);
    EnableBotFields(page, lineup, teamGame);
}

// A press of ">>": appends the roster bot selected in LoadedBots to the
// line-up and selects it, or tells the user (a message box owned by `owner`)
// that no bot is selected.
void AddBotToLineup(HWND owner, BotsPage& page, std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(page.roster);
    if (at < 0 || !page.index || static_cast<std::size_t>(at) >= page.index->bots.size()) {
        ShowVexlarMessage(owner, kNoBotMessage);
        return;
    }
    BotLineupEntry entry;
    // Only the bot's own name is copied; skill, team, shown name and join delay start at
    // BotLineupEntry's defaults.
    entry.name = page.index->bots[static_cast<std::size_t>(at)].name;
    lineup.push_back(entry);
    Append(page.lineup, LineupLabel(page, entry));
    FitListScrolling(page.lineup);
    // The new entry is selected, so that its settings can be changed at once.
    SendMessageW(page.lineup, LB_SETCURSEL, lineup.size() - 1, 0);
    // Goes through the click path, so the picture, names, fields and enabling match a user's click
    // on the new row.
    ShowClickedBot(page, page.lineup, lineup, teamGame);
}

// The user changed a field of the selected line-up entry: the Keep functions keep it.
void KeepBotSkill(BotsPage& page, std::vector<BotLineupEntry>& lineup, int skill) {
    // Ignored while ShowEntryFields is filling the options, so showing an entry never rewrites it.
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing) entry->skill = skill;
}

void KeepBotTeam(BotsPage& page, std::vector<BotLineupEntry>& lineup, BotTeam team) {
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing) entry->team = team;
}

void KeepBotShownName(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    BotLineupEntry* entry = SelectedEntry(page, lineup);
    if (!entry || page.showing) return;
    // An emptied field clears the shown name, and LineupLabel then falls back to the roster's
    // name.
    entry->shownName = Narrow(WindowTextOf(page.shownNameField));
    // The line-up lists the entry under its new name, still selected.
    const int at = Selected(page.lineup);
    const std::wstring label = Widen(LineupLabel(page, *entry));
    // A list box row's text cannot be changed in place, so the row is deleted and inserted at the
    // same index, then selected again.
    SendMessageW(page.lineup, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    SendMessageW(page.lineup, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(label.c_str()));
    SendMessageW(page.lineup, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    FitListScrolling(page.lineup);
    // The caption under the picture follows the new label at once, without reloading the icon.
    SetWindowTextW(page.nameText, label.c_str());
}

void KeepBotJoinSeconds(BotsPage& page, std::vector<BotLineupEntry>& lineup) {
    if (BotLineupEntry* entry = SelectedEntry(page, lineup); entry && !page.showing)
        entry->joinSeconds = Narrow(WindowTextOf(page.joinSecondsField));
}

// The options of the table that carry out `command`, each with its value.
std::vector<ValuedOption> OptionsOf(const ControlSet& controls, MainWindowCommand command) {
    std::vector<ValuedOption> options;
    const auto layout = MainWindowLayout();
    // Each layout row carrying `command` is one option. controls.Get(i) takes the same index, so
    // the layout and the control set run in parallel.
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].command == command) options.push_back({controls.Get(i), layout[i].value});
    return options;
}

}  // namespace

void OnBotsPageMade(BotsPage& page, const ControlSet& controls, const GameMapIndex& index,
                    const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    page.roster = controls.Get("LoadedBots");
    page.lineup = controls.Get("SelectedBots");
    page.skillFrame = controls.Get("BotSkillFrame");
    page.skillOptions = OptionsOf(controls, MainWindowCommand::BotSkill);
    page.teamFrame = controls.Get("BotTeamFrame");
    page.teamOptions = OptionsOf(controls, MainWindowCommand::BotTeam);
    page.shownNameField = controls.Get("BotShownName");
    page.joinSecondsField = controls.Get("BotJoinSeconds");
    page.picture = controls.Get("i_bot");
    page.nameText = controls.Get("BotText");
    page.sourceText = controls.Get("BotText2");
    page.note = controls.Get("BotNote");
    page.index = &index;
    page.dpi = controls.dpi();
    FillBotLists(page, lineup, teamGame);
}

void OnBotsPageCommand(BotsPage& page, HWND owner, const ControlSpec& entry, int code, HWND source,
                       std::vector<BotLineupEntry>& lineup, bool teamGame) {
    // Each command acts only on its own notification code; any other code the control sends falls
    // through to break.
    switch (CommandOf(entry)) {
        case MainWindowCommand::AddBot:
            if (code == BN_CLICKED) AddBotToLineup(owner, page, lineup, teamGame);
            break;
        case MainWindowCommand::RemoveBot:
            if (code == BN_CLICKED) RemoveBotFromLineup(page, lineup, teamGame);
            break;
        case MainWindowCommand::ShowBot:
            if (code == LBN_SELCHANGE) ShowClickedBot(page, source, lineup, teamGame);
            break;
        case MainWindowCommand::BotSkill:
            // Only the option that became checked is kept; its table value is the skill.
            if (code == BN_CLICKED && IsChecked(source)) KeepBotSkill(page, lineup, entry.value);
            break;
        case MainWindowCommand::BotTeam:
            if (code == BN_CLICKED && IsChecked(source)) KeepBotTeam(page, lineup, static_cast<BotTeam>(entry.value));
            break;
        case MainWindowCommand::EditBotName:
            if (code == EN_CHANGE) KeepBotShownName(page, lineup);
            break;
        case MainWindowCommand::EditBotDelay:
            if (code == EN_CHANGE) KeepBotJoinSeconds(page, lineup);
            break;
        default: break;
    }
}

void FillBotLists(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    // Both lists are rebuilt from scratch, so any selection is gone; the picture, fields and
    // enabling below are reset to match.
    SendMessageW(page.roster, LB_RESETCONTENT, 0, 0);
    SendMessageW(page.lineup, LB_RESETCONTENT, 0, 0);
    if (page.index)
        for (const GameBot& bot : page.index->bots) Append(page.roster, RosterLabel(bot));
    for (const BotLineupEntry& entry : lineup) Append(page.lineup, LineupLabel(page, entry));
    FitListScrolling(page.roster);
    FitListScrolling(page.lineup);
    // Without an index, an empty GameMapIndex still gives BotRosterNote something to describe.
    SetWindowTextW(page.note, Widen(BotRosterNote(page.index ? *page.index : GameMapIndex{})).c_str());
    ShowBot(page, nullptr, {});
    ShowEntryFields(page, nullptr);
    EnableBotFields(page, lineup, teamGame);
}

void EnableBotFields(BotsPage& page, const std::vector<BotLineupEntry>& lineup, bool teamGame) {
    const int at = Selected(page.lineup);
    // The entry fields are on only when the selected row lies inside the vector.
    const BOOL entry = at >= 0 && static_cast<std::size_t>(at) < lineup.size() ? TRUE : FALSE;
    EnableWindow(page.skillFrame, entry);
    for (const ValuedOption& option : page.skillOptions) EnableWindow(option.control, entry);
    EnableWindow(page.shownNameField, entry);
    EnableWindow(page.joinSecondsField, entry);
    // The team options also need a team game, while skill, name and delay do not.
    const BOOL team = entry && teamGame ? TRUE : FALSE;
    EnableWindow(page.teamFrame, team);
    for (const ValuedOption& option : page.teamOptions) EnableWindow(option.control, team);
}

void SetBotsPageDpi(BotsPage& page, UINT dpi) {
    page.dpi = dpi;
    // The old bitmap is detached from the picture control before ReleaseIcons deletes it, since
    // the page owns the pictures, not the control.
    if (page.picture) SendMessageW(page.picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    ReleaseIcons(page);
    // Shows the same bot and shown name again, reading its icon at the new size.
    if (page.picture) ShowBot(page, page.shown, page.shownName);
    FitListScrolling(page.roster);
    FitListScrolling(page.lineup);
}

void ReleaseBotPictures(BotsPage& page) {
    // Detached first, for the same reason as in SetBotsPageDpi.
    if (page.picture) SendMessageW(page.picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    ReleaseIcons(page);
}
