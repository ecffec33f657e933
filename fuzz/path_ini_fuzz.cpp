// Any bytes as path.ini beside the program, read by the program's own reader
// from a real file in a folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "install/game_folder_record.h"

namespace {

// Made on first use and removed when the fuzzer ends (the name is never freed,
// so that it outlives every other static).
const std::string& ProgramFolder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexlar-path-ini-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ProgramFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = ProgramFolder() + "/path.ini";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    const GameFolderRead read = ReadGameFolder(ProgramFolder());
    if (read.status == GameFolderStatus::Ok &&
        (read.folder.find('\r') != std::string::npos || read.folder.size() > kLongestGameFolderLine))
        __builtin_trap();
    if (read.status == GameFolderStatus::FileNotFound) __builtin_trap();
    return 0;
}
