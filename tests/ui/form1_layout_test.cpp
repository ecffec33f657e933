// The main window's table of controls, checked without a window.
#include "ui/form1_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/input_rules.h"

namespace {

TEST(Form1Layout, ParentsComeFirstAndNamesAreUnique) {
    std::set<std::string_view> seen;
    for (const ControlSpec& spec : Form1Layout()) {
        if (!spec.parent.empty()) {
            EXPECT_EQ(seen.count(spec.parent), 1u) << spec.name << " in " << spec.parent;
        }
        if (!spec.name.empty()) {
            EXPECT_TRUE(seen.insert(spec.name).second) << spec.name;
        }
    }
    // Calling front() assumes the table is not empty; the name "Engage" is expected to come first.
    EXPECT_EQ(Form1Layout().front().name, "Engage");  // first in the focus order
}

TEST(Form1Layout, EveryControlLiesInsideItsFrame) {
    for (const ControlSpec& spec : Form1Layout()) {
        // Entries whose parent is missing or is not a frame are skipped. The rest are measured
        // against the frame's own width and height, so their left and top are offsets inside the
        // frame.
        const ControlSpec* parent = FindControlSpec(spec.parent);
        if (!parent || parent->kind != ControlKind::Frame) continue;
        SCOPED_TRACE(std::string(spec.parent) + " / " + std::string(spec.name) + std::string(spec.text));
        EXPECT_GE(spec.left, 0);
        EXPECT_GE(spec.top, 0);
        EXPECT_LE(spec.left + spec.width, parent->width);
        EXPECT_LE(spec.top + spec.height, parent->height);
    }
    // Second pass: a control placed directly on a tab page is bounded by the size of TAB_General,
    // not by the page's own entry. Top-level entries and the pages themselves are skipped before
    // the lookup.
    for (const ControlSpec& spec : Form1Layout()) {
        if (spec.parent.empty() || spec.kind == ControlKind::TabPage) continue;
        const ControlSpec* page = FindControlSpec(spec.parent);
        // page is used without a null check, so every non-empty parent must name an entry in the
        // table, as the first test requires.
        if (page->kind != ControlKind::TabPage) continue;
        const ControlSpec& tabs = *FindControlSpec("TAB_General");
        EXPECT_LE(spec.left + spec.width, tabs.width) << spec.name << spec.text;
        EXPECT_LE(spec.top + spec.height, tabs.height) << spec.name << spec.text;
    }
}

TEST(Form1Layout, EveryFilteredAndSwitchedFieldIsANumberOrTextField) {
    for (std::string_view name : DigitFilteredFields()) {
        const ControlSpec* spec = FindControlSpec(name);
        // ASSERT stops the test at the first name the table lacks, because the next line would
        // dereference null.
        ASSERT_NE(spec, nullptr) << name;
        EXPECT_EQ(spec->kind, ControlKind::NumberField) << name;
    }
    EXPECT_EQ(FindControlSpec("Memory")->kind, ControlKind::TextField);
    for (const EnablingRule& rule : EnablingRules()) {
        ASSERT_NE(FindControlSpec(rule.option), nullptr) << rule.option;
        for (std::string_view field : rule.fields) ASSERT_NE(FindControlSpec(field), nullptr) << field;
    }
    // The fields that start disabled agree with the default choices.
    std::set<std::string_view> disabled;
    for (const ControlSpec& spec : Form1Layout())
        if (!spec.enabled) disabled.insert(spec.name);
    // Names alone are compared, so adding a disabled control, or enabling one of these five, fails
    // here.
    EXPECT_EQ(disabled, (std::set<std::string_view>{"kick_text", "GameLogText", "Memory", "MaxRate", "Frame8"}));
}

// Captions are matched by index, so the order of Form1Tabs must be the order of captions.
TEST(Form1Layout, SevenTabsEachWithItsPage) {
    const char* captions[] = {"Server Type", "Settings", "Players", "Advanced", "Maps", "Bots", "About"};
    ASSERT_EQ(Form1Tabs().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Form1Tabs()[i].caption, captions[i]);
        const ControlSpec* page = FindControlSpec(Form1Tabs()[i].page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->kind, ControlKind::TabPage);
    }
}

}  // namespace
