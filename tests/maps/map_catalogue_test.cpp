/*
 * Checks the stock map table that MapCatalogue returns, and FindByLabel's lookup over it. The
 * first test walks every entry against the expected list order and the naming rules that tie its
 * fields together. The second looks labels up and confirms that only an exact, case-sensitive
 * match finds an entry.
 */
#include "maps/map_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(MapCatalogue, HoldsTheSeventeenStockMapsInListOrder) {
    const auto maps = MapCatalogue();
    ASSERT_EQ(maps.size(), 17u);
    const char* expected[] = {"Assimilation", "Resistance",      "Data Matrix", "Bravery",
                              "Waste Disposal", "The Machine",   "Hanger",      "Mutiny",
                              "Showdown",     "Siege",           "Isolation",   "Dangerous Cargo",
                              "CTF_Honor",    "CTF_Boarding Party", "CTF_Sea Temple", "CTF_Delta Station",
                              "CTF_Rure Station"};
    std::set<std::string_view> pictures;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const MapEntry& m = maps[i];
        EXPECT_EQ(m.ListLabel, expected[i]);
        // An entry is CTF exactly when its label starts with CTF_. Those are the last five,
        // indexes 12 to 16, so every plain map comes ahead of every CTF map.
        const bool ctfLabel = m.ListLabel.starts_with("CTF_");
        EXPECT_EQ(m.IsCtf, ctfLabel) << m.ListLabel;
        EXPECT_EQ(m.IsCtf, i >= 12) << m.ListLabel;
        EXPECT_TRUE(m.MapFile.starts_with(m.IsCtf ? "ctf_" : "hm_")) << m.MapFile;
        // A CTF preview title drops the four-character prefix and adds a suffix, so CTF_Honor
        // gives "Honor (CTF)"; any other entry reuses its label.
        if (m.IsCtf)
            EXPECT_EQ(std::string(m.PreviewTitle), std::string(m.ListLabel.substr(4)) + " (CTF)");
        else
            EXPECT_EQ(m.PreviewTitle, m.ListLabel);
        EXPECT_TRUE(m.Recommendation.ends_with(" Players Recommended")) << m.Recommendation;
        EXPECT_TRUE(m.Picture.starts_with("i_")) << m.Picture;
        pictures.insert(m.Picture);
    }
    // Seventeen distinct pictures means no two entries share one, and none of them may be
    // kUnknownPicture.
    EXPECT_EQ(pictures.size(), 17u);
    EXPECT_EQ(pictures.count(kUnknownPicture), 0u);
}

TEST(MapCatalogue, FindByLabelIsExactAndCaseSensitive) {
    struct Case {
        const char* label;
        const char* mapFile;  // nullptr: no entry
    };
    // Labels that differ only in case, in surrounding blanks or in spelling (Hangar for Hanger)
    // find nothing. So do the preview-title form and the empty label.
    const Case cases[] = {
        {"Resistance", "hm_borg2"},   {"resistance", nullptr},     {"RESISTANCE", nullptr},
        {"CTF_Honor", "ctf_kln1"},    {"Honor (CTF)", nullptr},    {"Honor", nullptr},
        {"Mutiny", "hm_for1"},        {"Showdown", "hm_noon"},     {"Hanger", "hm_dn2"},
        {"Hangar", nullptr},          {"", nullptr},               {" Siege", nullptr},
        {"Siege ", nullptr},          {"CTF_Rure Station", "ctf_voy2"},
    };
    for (const Case& c : cases) {
        const MapEntry* entry = FindByLabel(c.label);
        if (c.mapFile == nullptr) {
            EXPECT_EQ(entry, nullptr) << '"' << c.label << '"';
        } else {
            ASSERT_NE(entry, nullptr) << c.label;
            EXPECT_EQ(entry->MapFile, c.mapFile);
            EXPECT_EQ(entry->ListLabel, c.label);
        }
    }
    // A found entry also carries its recommendation text and picture, for example 16 players for
    // Hanger and 10 for CTF_Honor.
    const MapEntry* hanger = FindByLabel("Hanger");
    ASSERT_NE(hanger, nullptr);
    EXPECT_EQ(hanger->PreviewTitle, "Hanger");
    EXPECT_EQ(hanger->Recommendation, "16 Players Recommended");
    EXPECT_EQ(FindByLabel("CTF_Honor")->Recommendation, "10 Players Recommended");
    EXPECT_EQ(FindByLabel("CTF_Honor")->Picture, "i_honor");
}

}  // namespace
