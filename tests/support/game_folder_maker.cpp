/*
 * Builds a test's BaseEF content. Archive zips a list of entries and hands the bytes to
 * WriteArchive, which writes them under BaseEF and keeps a copy as a zip_directory fuzz seed. The
 * remaining helpers supply fixed entry lists and a one-colour TGA.
 */
#include "support/game_folder_maker.h"

#include <algorithm>

#include "support/fuzz_seeds.h"
#include "support/tga_writer.h"

ZipBytes BaseEfMaker::Archive(const std::string& name, const std::vector<ZipFileSpec>& files) const {
    ZipBytes zip = MakeZip(files);
    WriteArchive(name, zip.bytes);
    return zip;
}

void BaseEfMaker::WriteArchive(const std::string& name, const std::string& bytes) const {
    WriteAll(baseEf / name, bytes);
    SaveFuzzSeed("zip_directory", name, bytes);
}

void BaseEfMaker::Loose(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = baseEf / relative;
    std::filesystem::create_directories(file.parent_path());
    WriteAll(file, bytes);
}

std::vector<ZipFileSpec> DemoBotPackFiles() {
    const std::filesystem::path folder = VEXLAR_DEMO_BOT_PACK;
    std::vector<ZipFileSpec> files;
    // Walks the demo bot pack folder on disk. Each regular file becomes an entry named by its path
    // relative to that folder, with / separators.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        const auto name = file.path().lexically_relative(folder).generic_u8string();
        files.push_back({std::string(name.begin(), name.end()), ReadAll(file.path()), true});
    }
    // Sorting by name makes the entry order independent of the order the directory walk returns.
    std::sort(files.begin(), files.end(), [](const ZipFileSpec& a, const ZipFileSpec& b) { return a.name < b.name; });
    return files;
}

const std::vector<ZipFileSpec>& MapPackFiles() {
    static const std::vector<ZipFileSpec> files = {
        {"maps/alpha.bsp", "alpha", true},
        {"maps/ctf_bravo.bsp", "bravo", true},
        {"maps/charlie.bsp", "charlie", false},
        {"scripts/pack.arena",
         "{ map alpha longname \"Alpha Base\" type ffa }\n{ map ctf_bravo longname \"Bravo Flags\" }\n"
         "{ map charlie type \"ffa ctf\" }\n",
         true},
    };
    return files;
}

std::string SolidTga(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    BgraImage image;
    image.width = 16;
    image.height = 12;
    // Each of the 16 * 12 pixels gets the given colour at full alpha, stored as blue, green, red,
    // alpha.
    for (int i = 0; i < 16 * 12; ++i) image.pixels.insert(image.pixels.end(), {blue, green, red, 255});
    return MakeTga(image, {24, true, false, ""});
}
