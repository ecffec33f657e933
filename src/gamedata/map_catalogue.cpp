/*
 * Holds the stock maps as one constant table, handed out as a read-only span and searched by list
 * label. Every field is a view of a string literal, so the entries, and the pointers FindByLabel
 * returns, stay valid for the whole run.
 */
#include "gamedata/map_catalogue.h"

#include <array>

namespace {

// The row order is the list order that MapCatalogue promises, and no two ListLabels are alike, so
// each label finds one row. The CTF maps are told apart by their CTF_ prefix. The 17 must match
// the number of rows: any row left out would come out as an entry of empty views.
constexpr std::array<MapEntry, 17> kMaps{{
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
    {"CTF_Boarding Party", "Boarding Party (CTF)", "ctf_kln2", true, "12 Players Recommended", "i_boarding_party"},
    {"CTF_Sea Temple", "Sea Temple (CTF)", "ctf_and1", true, "10 Players Recommended", "i_sea_temple"},
    {"CTF_Delta Station", "Delta Station (CTF)", "ctf_voy1", true, "8 Players Recommended", "i_delta_station"},
    {"CTF_Rure Station", "Rure Station (CTF)", "ctf_voy2", true, "8 Players Recommended", "i_rure_station"},
}};

}  // namespace

std::span<const MapEntry> MapCatalogue() { return kMaps; }

const MapEntry* FindByLabel(std::string_view label) {
    // A linear scan with an exact comparison, so "assimilation" or "Assimilation " finds nothing.
    for (const MapEntry& entry : kMaps)
        if (entry.ListLabel == label) return &entry;
    return nullptr;
}
