/*
 * Writes bytes made by a test as a fuzz seed file in a per-target subfolder of the corpus folder
 * that VEXLAR_FUZZ_CORPUS names, creating that subfolder first.
 */
#include "support/fuzz_seeds.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

void SaveFuzzSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    const char* corpus = std::getenv("VEXLAR_FUZZ_CORPUS");
    if (!corpus || !*corpus) return;
    const std::filesystem::path folder = std::filesystem::path(corpus) / target;
    std::filesystem::create_directories(folder);
    std::string file;
    // Each character other than a letter, digit, '-' or '.' becomes '_', so the name "two spaces"
    // is saved as two_spaces.
    for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
    std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
