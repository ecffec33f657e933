/*
 * Keeps the main window's settings as vectors indexed by position in MainWindowLayout(): the text
 * of each field and whether each option or check box is chosen, plus the map rotation. The
 * setting-field table ties each server setting to its controls. ReadServerSettings and
 * SetServerSettings use that table and pointers to members to translate between the model and
 * ServerSettings. Choose keeps option groups exclusive and, when a game type is picked, clears
 * modification boxes the new type does not allow. SetFieldText and SetServerSettings keep the
 * password question in step with Server_Password. Every call indexes the vectors by layout place,
 * so the model must first be sized to the layout, as DefaultSettingsModel does.
 */
#include "ui/settings_model.h"

#include <optional>
#include <string_view>

#include "setup/game_modifications.h"
#include "setup/setting_fields.h"
#include "setup/rotation_rules.h"
#include "ui/input_rules.h"
#include "ui/main_window_layout.h"

namespace {

// Controls whose state lives in `chosen` rather than in `text`.
bool IsChoice(const ControlSpec& entry) {
    return entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox;
}

// A name with no control reads as not chosen.
bool Chosen(const SettingsModel& model, std::string_view name) {
    const int index = ControlIndex(name);
    return index >= 0 && model.chosen[static_cast<std::size_t>(index)];
}

// The empty string is static so that the reference returned for an unknown name outlives the call.
const std::string& Text(const SettingsModel& model, std::string_view name) {
    static const std::string none;
    const int index = ControlIndex(name);
    return index < 0 ? none : model.text[static_cast<std::size_t>(index)];
}

// The modification whose check box is the control `name`, or nothing.
std::optional<Modification> ModificationBox(std::string_view name) {
    const SettingField* field = FindSettingField(name);
    // Only a field written when checked can be a modification's box; it is matched to the
    // modification by its script variable.
    if (!field || field->script.when != WrittenWhen::Checked) return std::nullopt;
    for (Modification modification : kModifications)
        if (field->script.variable == ModificationVariable(modification)) return modification;
    return std::nullopt;
}

// The control index of `modification`'s check box, or -1.
int ModificationBoxIndex(Modification modification) {
    // The box's index is that of the field's first control.
    for (const SettingField& field : ServerSettingFields())
        if (field.script.when == WrittenWhen::Checked && field.script.variable == ModificationVariable(modification))
            return ControlIndex(field.controls[0]);
    return -1;
}

// The game type is found by reading every server setting, not just the game-type options.
GameType ChosenGameType(const SettingsModel& model) { return ReadServerSettings(model).gameType; }

ModificationSet ModificationsOn(const SettingsModel& model) {
    ModificationSet on{};
    for (Modification modification : kModifications) {
        const int box = ModificationBoxIndex(modification);
        // A modification with no box counts as off.
        on[static_cast<std::size_t>(modification)] = box >= 0 && model.chosen[static_cast<std::size_t>(box)];
    }
    return on;
}

// The game's menu turns off the modifications a new game type does not offer.
void FollowGameType(SettingsModel& model) {
    // ForGameType is given the current set and returns what survives; only modifications that have
    // a box are written back.
    const ModificationSet kept = ForGameType(ChosenGameType(model), ModificationsOn(model));
    for (Modification modification : kModifications)
        if (const int box = ModificationBoxIndex(modification); box >= 0)
            model.chosen[static_cast<std::size_t>(box)] = kept[static_cast<std::size_t>(modification)];
}

}  // namespace

bool IsField(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::NumberField:
        case ControlKind::TextField:
        case ControlKind::PasswordField:
        case ControlKind::CommandsField:
        case ControlKind::DropDownList: return true;
        default: return false;
    }
}

// Controls that are neither fields nor choices keep an empty text and false.
SettingsModel DefaultSettingsModel() {
    const auto layout = MainWindowLayout();
    SettingsModel model;
    model.text.resize(layout.size());
    model.chosen.resize(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (IsField(layout[i])) model.text[i] = std::string(layout[i].text);
        if (IsChoice(layout[i])) model.chosen[i] = layout[i].checked;
    }
    model.rotation = SeedRotation();
    return model;
}

// Indexes out of range, or of controls that are not choices, are ignored; `checked` matters only
// for the check box, because an option is always selected.
void Choose(SettingsModel& model, std::size_t index, bool checked) {
    const auto layout = MainWindowLayout();
    if (index >= layout.size() || !IsChoice(layout[index])) return;
    if (layout[index].kind == ControlKind::CheckBox) {
        model.chosen[index] = checked;
        return;
    }
    // The group: the run of options under the same parent, with no other
    // control of that parent between them.
    const std::string_view parent = layout[index].parent;
    auto sibling = [&](std::size_t i) { return layout[i].parent == parent; };
    std::size_t first = index;
    // Walks back from the option, skipping controls of other parents and stopping at the first
    // same-parent control that is not an option. With parent P holding [label, A, B, C] at places
    // 0 to 3, choosing C gives first = 1, so A, B and C are cleared and C is set.
    for (std::size_t i = index; i-- > 0;) {
        if (!sibling(i)) continue;
        if (layout[i].kind != ControlKind::Option) break;
        first = i;
    }
    for (std::size_t i = first; i < layout.size(); ++i) {
        if (!sibling(i)) continue;
        if (layout[i].kind != ControlKind::Option) break;
        model.chosen[i] = false;
    }
    model.chosen[index] = true;
    const SettingField* field = FindSettingField(layout[index].name);
    // This must come after `chosen` is updated, because FollowGameType reads the game type back
    // from the model.
    if (field && field->kind == SettingKind::GameType) FollowGameType(model);
}

// Recursive: a field is on only if every switch up its chain is chosen and on, so the chains must
// not loop.
bool IsFieldEnabled(const SettingsModel& model, std::size_t index) {
    const auto layout = MainWindowLayout();
    if (index >= layout.size()) return false;
    // A switched field is on while its switch's "Yes" is chosen, or its check
    // box checked, and that switch is on itself.
    // A modification's box: on while the game type allows it and no checked one excludes it.
    if (const std::optional<Modification> modification = ModificationBox(layout[index].name))
        return CanChoose(ChosenGameType(model), ModificationsOn(model), *modification);
    const SettingField* field = FindSettingField(layout[index].name);
    // A setting with two switches is on while either is.
    if (const SettingField* second = field ? SwitchOf(*field, true) : nullptr) {
        const int secondIndex = ControlIndex(second->controls[0]);
        if (secondIndex >= 0 && model.chosen[static_cast<std::size_t>(secondIndex)] &&
            IsFieldEnabled(model, static_cast<std::size_t>(secondIndex)))
            return true;
    }
    const SettingField* on = field ? SwitchOf(*field) : nullptr;
    // `onlyWith` takes precedence over the switch's first control.
    const std::string_view by = field && !field->onlyWith.empty() ? field->onlyWith
                                : on                              ? on->controls[0]
                                                                  : std::string_view();
    if (by.empty()) return layout[index].enabled;
    const int switchIndex = ControlIndex(by);
    return switchIndex >= 0 && model.chosen[static_cast<std::size_t>(switchIndex)] &&
           IsFieldEnabled(model, static_cast<std::size_t>(switchIndex));
}

// With three maps in the rotation this gives 4.
int NextMapSlot(const SettingsModel& model) { return static_cast<int>(model.rotation.size()) + 1; }

// Settings the model does not cover keep ServerSettings' own defaults.
ServerSettings ReadServerSettings(const SettingsModel& model) {
    ServerSettings settings;
    for (const SettingField& field : ServerSettingFields()) {
        const std::string_view first = field.controls[0];
        switch (field.kind) {
            case SettingKind::Text:
            case SettingKind::Digits: settings.*field.member = Text(model, first); break;
            case SettingKind::YesNo:
            case SettingKind::CheckBox: settings.*field.flag = Chosen(model, first); break;
            case SettingKind::GameType:
                for (std::size_t i = 0; i < field.controls.size(); ++i)
                    if (Chosen(model, field.controls[i])) settings.gameType = static_cast<GameType>(i);
                break;
            case SettingKind::ServerKind:
                for (std::size_t i = 0; i < field.controls.size(); ++i)
                    if (Chosen(model, field.controls[i])) settings.serverKind = static_cast<ServerKind>(i);
                break;
        }
    }
    return settings;
}

// Choosing the game type runs FollowGameType on the model as filled so far, so which modification
// boxes it clears depends on the table's order.
void SetServerSettings(SettingsModel& model, const ServerSettings& settings) {
    auto choose = [&model](std::string_view name, bool checked = true) {
        if (const int index = ControlIndex(name); index >= 0) Choose(model, static_cast<std::size_t>(index), checked);
    };
    for (const SettingField& field : ServerSettingFields()) {
        switch (field.kind) {
            case SettingKind::Text:
            case SettingKind::Digits:
                if (const int index = ControlIndex(field.controls[0]); index >= 0)
                    model.text[static_cast<std::size_t>(index)] = settings.*field.member;
                break;
            // The first control is "Yes" and the second "No".
            case SettingKind::YesNo: choose(field.controls[settings.*field.flag ? 0 : 1]); break;
            case SettingKind::CheckBox: choose(field.controls[0], settings.*field.flag); break;
            // The enum value is used as an index into `controls`, so every value needs a control.
            case SettingKind::GameType: choose(field.controls[static_cast<std::size_t>(settings.gameType)]); break;
            case SettingKind::ServerKind: choose(field.controls[static_cast<std::size_t>(settings.serverKind)]); break;
        }
    }
    // This comes last so that the password question follows the typed password, whatever the YesNo
    // setting said.
    FollowServerPassword(model);
}

void SetFieldText(SettingsModel& model, std::size_t index, std::string text) {
    if (index >= model.text.size()) return;
    model.text[index] = std::move(text);
    // Only the server password field drives another choice.
    if (static_cast<int>(index) == ControlIndex(kServerPasswordField)) FollowServerPassword(model);
}

void FollowServerPassword(SettingsModel& model) {
    const int yes = ControlIndex(kNeedPasswordYes);
    const int no = ControlIndex(kNeedPasswordNo);
    // If either answer is missing from the layout, nothing changes.
    if (yes < 0 || no < 0) return;
    Choose(model, static_cast<std::size_t>(GameNeedsPassword(Text(model, kServerPasswordField)) ? yes : no));
}
