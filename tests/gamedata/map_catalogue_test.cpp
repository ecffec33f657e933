/*
 * Checks the stock map table that MapCatalogue returns: first field by field against a full copy
 * of its seventeen entries, then against the rules every entry keeps, and last through the label
 * lookup FindByLabel. Entries are compared by index, so list order is part of what is tested.
 * Lookups must return the addresses of the very entries MapCatalogue exposes, and labels must
 * match exactly, including case and spaces.
 */
#include "gamedata/map_catalogue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

// Every field of every entry, as the game ships its maps: a wrong file name
// would send the server a map it cannot load.
TEST(MapCatalogue, EveryEntryAsTheGameShipsIt) {
    const MapEntry expected[] = {
        {"Assimilation", "Assimilation", "hm_borg1", false, "8 Players Recommended", "i_assimilation"},
        {"Resistance", "Resistance", "hm_borg2", false, "8 Players Recommended", "i_resistance"},
        {"Data Matrix", "Data Matrix", "hm_borg3", false, "12 Players Recommended", "i_data_matrix"},
        {"Bravery", "Bravery", "hm_kln1", false, "6 Players Recommended", "i_bravery"},
        {"Waste Disposal", "Waste Disposal", "hm_scav1", false, "8 Players Recommended", "i_waste_disposal"},
        {"The Machine", "The Machine", "hm_dn1", false, "12 Players Recommended", "i_the_machine"},
        {"Hanger", "Hanger", "hm_dn2", false, "16 Players Recommended", "i_hanger"},
        {"Mutiny", "Mutiny", "hm_for1", false, "8 Players Recommended", "i_mutiny"},
        {"Showdown", "Showdown", "hm_noon", false, "4 Players Recommended", "i_showdown"},
        {"Siege", "Siege", "hm_cam", false, "6 Players Recommended", "i_siege"},
        {"Isolation", "Isolation", "hm_voy1", false, "12 Players Recommended", "i_isolation"},
        {"Dangerous Cargo", "Dangerous Cargo", "hm_voy2", false, "8 Players Recommended", "i_dangerous_cargo"},
        {"CTF_Honor", "Honor (CTF)", "ctf_kln1", true, "10 Players Recommended", "i_honor"},
        {"CTF_Boarding Party", "Boarding Party (CTF)", "ctf_kln2", true, "12 Players Recommended",
         "i_boarding_party"},
        {"CTF_Sea Temple", "Sea Temple (CTF)", "ctf_and1", true, "10 Players Recommended", "i_sea_temple"},
        {"CTF_Delta Station", "Delta Station (CTF)", "ctf_voy1", true, "8 Players Recommended", "i_delta_station"},
        {"CTF_Rure Station", "Rure Station (CTF)", "ctf_voy2", true, "8 Players Recommended", "i_rure_station"},
    };
    const auto maps = MapCatalogue();
    // Asserting the count first keeps the loop from indexing past either array.
    ASSERT_EQ(maps.size(), std::size(expected));
    for (std::size_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const MapEntry& m = maps[i];
        const MapEntry& e = expected[i];
        EXPECT_EQ(m.ListLabel, e.ListLabel);
        EXPECT_EQ(m.PreviewTitle, e.PreviewTitle);
        EXPECT_EQ(m.MapFile, e.MapFile);
        EXPECT_EQ(m.IsCtf, e.IsCtf);
        EXPECT_EQ(m.Recommendation, e.Recommendation);
        EXPECT_EQ(m.Picture, e.Picture);
        // This compares addresses, not contents, so it would fail if FindByLabel returned a copy
        // of the entry rather than the entry that MapCatalogue exposes.
        EXPECT_EQ(FindByLabel(e.ListLabel), &m) << "each label finds its own entry";
    }
}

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
        // An entry is CTF exactly when its label starts with CTF_, and both must agree with
        // position: the first 12 entries are not CTF and the last five are.
        const bool ctfLabel = m.ListLabel.starts_with("CTF_");
        EXPECT_EQ(m.IsCtf, ctfLabel) << m.ListLabel;
        EXPECT_EQ(m.IsCtf, i >= 12) << m.ListLabel;
        EXPECT_TRUE(m.MapFile.starts_with(m.IsCtf ? "ctf_" : "hm_")) << m.MapFile;
        if (m.IsCtf)
            EXPECT_EQ(std::string(m.PreviewTitle), std::string(m.ListLabel.substr(4)) + " (CTF)");
        else
            EXPECT_EQ(m.PreviewTitle, m.ListLabel);
        EXPECT_TRUE(m.Recommendation.ends_with(" Players Recommended")) << m.Recommendation;
        EXPECT_TRUE(m.Picture.starts_with("i_")) << m.Picture;
        pictures.insert(m.Picture);
    }
    // Seventeen distinct pictures, none of them kUnknownPicture, so no two stock maps share a
    // picture.
    EXPECT_EQ(pictures.size(), 17u);
    EXPECT_EQ(pictures.count(kUnknownPicture), 0u);
}

TEST(MapCatalogue, FindByLabelIsExactAndCaseSensitive) {
    struct Case {
        const char* label;
        const char* mapFile;  // nullptr: no entry
    };
    // Matching is exact: a different case, the preview title, the name without its prefix, the
    // spelling Hangar, the empty string, or a leading or trailing space each find nothing.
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
    const MapEntry* hanger = FindByLabel("Hanger");
    ASSERT_NE(hanger, nullptr);
    EXPECT_EQ(hanger->PreviewTitle, "Hanger");
    EXPECT_EQ(hanger->Recommendation, "16 Players Recommended");
    // The result is dereferenced without a check because the loop above has already asserted that
    // CTF_Honor is found.
    EXPECT_EQ(FindByLabel("CTF_Honor")->Recommendation, "10 Players Recommended");
    EXPECT_EQ(FindByLabel("CTF_Honor")->Picture, "i_honor");
}

}  // namespace
