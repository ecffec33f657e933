#pragma once
// A game's BaseEF folder made by a test: pak files built from lists of
// entries, loose files, and solid-coloured TGA levelshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/zip_writer.h"

struct BaseEfMaker {
    TempFolder root;
    std::filesystem::path baseEf = root.path() / "BaseEF";

    BaseEfMaker() { std::filesystem::create_directories(baseEf); }
    // Writes BaseEF/<name>; returns the archive's bytes and layout.
    ZipBytes Archive(const std::string& name, const std::vector<ZipFileSpec>& files) const;
    void WriteArchive(const std::string& name, const std::string& bytes) const;
    // Writes BaseEF/<relative> ("/" separated), making its folders.
    void Loose(const std::string& relative, const std::string& bytes) const;
};

// A map pack of three maps: "Alpha Base" (alpha), "Bravo Flags" (ctf_bravo,
// capture the flag by its name) and "charlie" (no long name; capture the flag
// by its arena type).
const std::vector<ZipFileSpec>& MapPackFiles();

// The made-up bots of the demo game folder (demo/bot-pack): "Rook" (model
// rook), "Vesh" (vesh/red) and "Tal" (tal/blue), shown as "Ensign Rook",
// "Lt. Vesh" and "Cmdr. Tal", each with a drawn icon.
std::vector<ZipFileSpec> DemoBotPackFiles();

// A 16 x 12 TGA of one colour, stored bottom-up and run-length encoded.
std::string SolidTga(std::uint8_t blue, std::uint8_t green, std::uint8_t red);
