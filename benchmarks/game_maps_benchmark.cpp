// How quickly the Maps and Bots tabs scan a big game folder and the Maps tab
// shows one levelshot. The game folders are generated on first use and kept
// for later runs: 100 pak files holding 2,000 maps (each with arena info, ten
// textures and a levelshot, half of them 640 x 480 TGA, half JPEG) and 1 GiB
// in all; and the same again with 500 bots besides (a bot file and five icons
// in each pak).
//   game_maps_benchmark <folder>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_maps.h"
#include "gamedata/map_list.h"
#include "gamedata/tga_image.h"
#include "support/temp_folder.h"
#include "support/tga_writer.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// The generated folders hold 100 × 20 = 2,000 maps and, with 5 bots in each archive, 500 bots,
// sized to fill kTotalBytes together.
constexpr int kArchives = 100;
constexpr int kMapsPerArchive = 20;
constexpr std::uint64_t kTotalBytes = 1ull << 30;
constexpr int kBotsPerArchive = 5;
// Generate writes this file beside BaseEF only after its last archive, so a folder whose
// generation was interrupted has no mark and is made again from scratch on the next run.
constexpr const char* kReadyMark = "complete-1";

// Bytes that do not compress: as the game's own .bsp and texture data is to a zip tool.
std::string Noise(std::size_t size, std::uint32_t seed) {
    // Each byte is the low 8 bits of a xorshift state seeded from `seed`, so the same seed always
    // gives the same bytes and a regenerated folder matches the old one.
    std::string data(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return data;
}

// A smooth gradient with 0..31 of noise added to two channels, so the TGA deflates only in part,
// rather than to almost nothing.
BgraImage LevelshotPicture() {
    BgraImage image;
    image.width = 640;
    image.height = 480;
    const std::string noise = Noise(640 * 480, 7);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const auto n = static_cast<std::uint8_t>(noise[static_cast<std::size_t>(y) * 640 + x]) & 31;
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x / 3 + n),
                                                     static_cast<std::uint8_t>(y / 2 + n),
                                                     static_cast<std::uint8_t>((x + y) / 5), 255});
        }
    return image;
}

// For example, archive 50, map 0 gives "bm50_00"; the 16-byte buffer fits the 7 characters for any
// two-digit pair.
std::string MapName(int archive, int map) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%02d_%02d", archive, map);
    return name;
}

void Generate(const fs::path& baseEf, int botsPerArchive) {
    std::printf("generating the game folder (once): %s\n", baseEf.string().c_str());
    std::fflush(stdout);
    // Anything left by an earlier, unfinished run is wiped first.
    fs::remove_all(baseEf);
    fs::create_directories(baseEf);
    // The TGA is the same for every map, so it is encoded and deflated once here and that result
    // goes with every TGA entry.
    const std::string tga = MakeTga(LevelshotPicture(), {24, false, false, ""});
    const std::string tgaDeflated = Deflate(tga);
    // 2^30 / 100 is 10,737,418 after truncation; the +1 makes the 100 archives add up to
    // 1,073,741,900 bytes, just over 1 GiB.
    const std::uint64_t perArchive = kTotalBytes / kArchives + 1;
    for (int a = 0; a < kArchives; ++a) {
        std::vector<ZipFileSpec> files;
        std::string arena;
        for (int m = 0; m < kMapsPerArchive; ++m) {
            const std::string name = MapName(a, m);
            arena += "{\n  map \"" + name + "\"\n  longname \"Bench Map " + std::to_string(a) + "-" +
                     std::to_string(m) + "\"\n  type \"ffa tourney" + (m % 4 == 0 ? " ctf" : "") + "\"\n}\n";
            // Each map adds exactly 12 entries in this order (.bsp, levelshot, ten textures),
            // which is what lets the sizing loop below find map m's .bsp at index m × 12.
            files.push_back({"maps/" + name + ".bsp", "", false, {}});  // sized below
            // Even maps get the TGA levelshot and odd maps a JPEG.
            if (m % 2 == 0)
                files.push_back({"levelshots/" + name + ".tga", tga, true, tgaDeflated});
            else
                files.push_back({"levelshots/" + name + ".jpg", Noise(60000, a * 100 + m), false, {}});
            for (int t = 0; t < 10; ++t)
                files.push_back({"textures/" + name + "/wall" + std::to_string(t) + ".jpg",
                                 Noise(2048, a * 10000 + m * 10 + t), false, {}});
        }
        // The arena and bot scripts are appended after all the map entries, so they do not shift
        // the m × 12 indexes.
        files.push_back({"scripts/mappack" + std::to_string(a) + ".arena", arena, true, {}});
        std::string bots;
        for (int b = 0; b < botsPerArchive; ++b) {
            const std::string name = "Bot" + std::to_string(a) + "x" + std::to_string(b);
            bots += "{\n  name \"" + name + "\"\n  funname \"^1Bench ^7" + name + "\"\n  model \"" + name +
                    "/red\"\n  aifile \"bots/" + name + "_c.c\"\n}\n";
            files.push_back({"models/players/" + name + "/icon_red.tga", Noise(64 * 64 * 3, a * 10 + b), false, {}});
        }
        // The maps-only folder gets no .bot script at all, so its scan must report zero bots.
        if (botsPerArchive > 0) files.push_back({"scripts/botpack" + std::to_string(a) + ".bot", bots, true, {}});
        // The maps take up what the rest leaves of the archive's share.
        const std::size_t rest = MakeZip(files).bytes.size();
        // The zip built with empty .bsp files already counts every entry's headers. The remainder
        // goes to map 0: if rest were 2,000,000, then 8,737,419 / 20 gives 436,870 each, and map 0
        // gets 436,889.
        const std::size_t each = (perArchive - rest) / kMapsPerArchive;
        for (int m = 0; m < kMapsPerArchive; ++m) {
            ZipFileSpec& bsp = files[static_cast<std::size_t>(m) * 12];
            bsp.data = Noise(m == 0 ? perArchive - rest - each * (kMapsPerArchive - 1) : each, a * 100 + m);
        }
        char name[32];
        std::snprintf(name, sizeof name, "mappack%03d.pk3", a);
        WriteAll(baseEf / name, MakeZip(files).bytes);
    }
    WriteAll(baseEf.parent_path() / kReadyMark, "");
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Picks the upper middle of an even count; callers pass 11 or 21 values, so it is the exact
// middle.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Scan {
    double first = 0;
    std::vector<double> warm;
    std::size_t maps = 0, bots = 0, archives = 0;
    std::uint64_t bytes = 0;
};

// Scans the game folder (and builds the Map List) once cold-ish, then 11 times warm.
std::optional<Scan> TimeScans(const fs::path& baseEf, GameMapIndex& index) {
    // The folder is not recursed: the total is the size of the files directly in BaseEF, which
    // Generate filled only with the .pk3 archives.
    Scan scan;
    for (const auto& file : fs::directory_iterator(baseEf)) {
        scan.bytes += file.file_size();
        ++scan.archives;
    }
    MapList list;
    const auto once = [&] {
        index = ScanGameMaps(PathText(baseEf));
        list = BuildMapList(index);
    };
    // The first pass is only cold-ish, because the archives may still be in the system's file
    // cache from generation or an earlier run.
    scan.first = Milliseconds(once);
    for (int i = 0; i < 11; ++i) scan.warm.push_back(Milliseconds(once));
    // Counts come from the last scan; `index` is left filled for the caller, and main reads
    // levelshots from it.
    scan.maps = index.maps.size();
    scan.bots = index.bots.size();
    // A scan that could not read a pak or a bot file is refused rather than timed as if it were
    // complete.
    if (!index.unreadable.empty() || !index.botProblems.empty()) return std::nullopt;
    return scan;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: game_maps_benchmark <folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path baseEf = folder / "BaseEF";
    const fs::path withBots = folder / "with-bots" / "BaseEF";
    // Each folder is generated only when its own ready mark is missing.
    if (!fs::exists(folder / kReadyMark)) Generate(baseEf, 0);
    if (!fs::exists(withBots.parent_path() / kReadyMark)) Generate(withBots, kBotsPerArchive);

    GameMapIndex withBotsIndex;
    const std::optional<Scan> botsScan = TimeScans(withBots, withBotsIndex);
    GameMapIndex index;
    const std::optional<Scan> mapsScan = TimeScans(baseEf, index);
    // A folder that was marked ready but does not scan to the expected counts cannot be repaired
    // here, because generation is skipped while the mark exists, so the message asks for the
    // folder to be deleted.
    if (!mapsScan || !botsScan || mapsScan->maps != kArchives * kMapsPerArchive || mapsScan->bots != 0 ||
        botsScan->maps != kArchives * kMapsPerArchive || botsScan->bots != kArchives * kBotsPerArchive) {
        std::fprintf(stderr, "a game folder does not list what it was made with: delete %s\n", folder.string().c_str());
        return 1;
    }
    for (const auto& [scan, what] : {std::pair{*mapsScan, "maps only"}, std::pair{*botsScan, "maps and bots"}}) {
        std::printf("game folder, %s: %zu archives, %zu maps, %zu bots, %.2f GiB\n", what, scan.archives, scan.maps,
                    scan.bots, static_cast<double>(scan.bytes) / (1 << 30));
        std::printf("  scan it (maps, bots, Map List), first run %.1f ms, warm median of 11: %.1f ms (max %.1f ms)"
                    "   target <= 100 ms\n",
                    scan.first, Median(scan.warm), *std::max_element(scan.warm.begin(), scan.warm.end()));
    }

    // One 640 x 480 TGA levelshot, inflated from its pak, decoded and scaled into the 256 x 256 preview.
    const std::string map = MapName(kArchives / 2, 0);
    std::vector<double> read, decode, scale, total;
    for (int i = 0; i < 21; ++i) {
        std::string problem;
        std::optional<GamePicture> shot;
        std::optional<BgraImage> image;
        BgraImage preview;
        read.push_back(Milliseconds([&] { shot = ReadLevelshot(index, map, problem); }));
        if (!shot || shot->format != GamePictureFormat::Tga) {
            std::fprintf(stderr, "no TGA levelshot for %s: %s\n", map.c_str(), problem.c_str());
            return 1;
        }
        decode.push_back(Milliseconds([&] { image = DecodeTga(shot->bytes, problem); }));
        if (!image) {
            std::fprintf(stderr, "levelshot of %s: %s\n", map.c_str(), problem.c_str());
            return 1;
        }
        scale.push_back(Milliseconds([&] { preview = ScaleImage(*image, 256, 256); }));
        // The total is summed for each run, so Median(total) is the median of those sums, not the
        // sum of the three medians.
        total.push_back(read.back() + decode.back() + scale.back());
    }
    // This figure leaves out the inflate step and adds the medians of decode and scale, while the
    // next line includes reading the levelshot from its pak.
    std::printf("show a 640x480 TGA levelshot, median of 21: decode %.2f ms + scale to 256x256 %.2f ms = %.2f ms"
                "   target <= 30 ms\n",
                Median(decode), Median(scale), Median(decode) + Median(scale));
    std::printf("  with inflating it from its pak first (%.2f ms): %.2f ms\n", Median(read), Median(total));
    return 0;
}
