// How quickly the Maps tab lists the maps of a big game folder and shows one
// levelshot. The game folder is generated on first use and kept for later
// runs: 100 pak files holding 2,000 maps (each with arena info, ten textures
// and a levelshot, half of them 640 x 480 TGA, half JPEG) and 1 GiB in all.
//   game_maps_benchmark <folder>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "maps/game_maps.h"
#include "maps/map_list.h"
#include "maps/tga_image.h"
#include "support/temp_folder.h"
#include "support/tga_writer.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArchives = 100;
constexpr int kMapsPerArchive = 20;
constexpr std::uint64_t kTotalBytes = 1ull << 30;
constexpr const char* kReadyMark = "complete-1";

// Bytes that do not compress: as the game's own .bsp and texture data is to a zip tool.
std::string Noise(std::size_t size, std::uint32_t seed) {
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

std::string MapName(int archive, int map) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%02d_%02d", archive, map);
    return name;
}

void Generate(const fs::path& baseEf) {
    std::printf("generating the game folder (once): %s\n", baseEf.string().c_str());
    std::fflush(stdout);
    fs::remove_all(baseEf);
    fs::create_directories(baseEf);
    const std::string tga = MakeTga(LevelshotPicture(), {24, false, false, ""});
    const std::string tgaDeflated = Deflate(tga);
    const std::uint64_t perArchive = kTotalBytes / kArchives + 1;
    for (int a = 0; a < kArchives; ++a) {
        std::vector<ZipFileSpec> files;
        std::string arena;
        for (int m = 0; m < kMapsPerArchive; ++m) {
            const std::string name = MapName(a, m);
            arena += "{\n  map \"" + name + "\"\n  longname \"Bench Map " + std::to_string(a) + "-" +
                     std::to_string(m) + "\"\n  type \"ffa tourney" + (m % 4 == 0 ? " ctf" : "") + "\"\n}\n";
            files.push_back({"maps/" + name + ".bsp", "", false, {}});  // sized below
            if (m % 2 == 0)
                files.push_back({"levelshots/" + name + ".tga", tga, true, tgaDeflated});
            else
                files.push_back({"levelshots/" + name + ".jpg", Noise(60000, a * 100 + m), false, {}});
            for (int t = 0; t < 10; ++t)
                files.push_back({"textures/" + name + "/wall" + std::to_string(t) + ".jpg",
                                 Noise(2048, a * 10000 + m * 10 + t), false, {}});
        }
        files.push_back({"scripts/mappack" + std::to_string(a) + ".arena", arena, true, {}});
        // The maps take up what the rest leaves of the archive's share.
        const std::size_t rest = MakeZip(files).bytes.size();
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: game_maps_benchmark <folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path baseEf = folder / "BaseEF";
    if (!fs::exists(folder / kReadyMark)) Generate(baseEf);

    std::uint64_t bytes = 0;
    int archives = 0;
    for (const auto& file : fs::directory_iterator(baseEf)) {
        bytes += file.file_size();
        ++archives;
    }

    GameMapIndex index;
    MapList list;
    const double first = Milliseconds([&] {
        index = ScanGameMaps(baseEf);
        list = BuildMapList(index);
    });
    if (index.maps.size() != kArchives * kMapsPerArchive || !index.unreadable.empty()) {
        std::fprintf(stderr, "the game folder lists %zu maps and %zu unreadable archives: delete %s\n",
                     index.maps.size(), index.unreadable.size(), folder.string().c_str());
        return 1;
    }
    std::printf("game folder: %d archives, %zu maps, %.2f GiB\n", archives, index.maps.size(),
                static_cast<double>(bytes) / (1 << 30));

    std::vector<double> listing;
    for (int i = 0; i < 11; ++i)
        listing.push_back(Milliseconds([&] {
            index = ScanGameMaps(baseEf);
            list = BuildMapList(index);
        }));
    std::printf("list the maps (scan + Map List), first run %.1f ms, warm median of 11: %.1f ms (max %.1f ms)"
                "   target <= 100 ms\n",
                first, Median(listing), *std::max_element(listing.begin(), listing.end()));

    // One 640 x 480 TGA levelshot, inflated from its pak, decoded and scaled into the 256 x 256 preview.
    const std::string map = MapName(kArchives / 2, 0);
    std::vector<double> read, decode, scale, total;
    for (int i = 0; i < 21; ++i) {
        std::string problem;
        std::optional<Levelshot> shot;
        std::optional<BgraImage> image;
        BgraImage preview;
        read.push_back(Milliseconds([&] { shot = ReadLevelshot(index, map, problem); }));
        if (!shot || shot->format != LevelshotFormat::Tga) {
            std::fprintf(stderr, "no TGA levelshot for %s: %s\n", map.c_str(), problem.c_str());
            return 1;
        }
        decode.push_back(Milliseconds([&] { image = DecodeTga(shot->bytes, problem); }));
        if (!image) {
            std::fprintf(stderr, "levelshot of %s: %s\n", map.c_str(), problem.c_str());
            return 1;
        }
        scale.push_back(Milliseconds([&] { preview = ScaleImage(*image, 256, 256); }));
        total.push_back(read.back() + decode.back() + scale.back());
    }
    std::printf("show a 640x480 TGA levelshot, median of 21: decode %.2f ms + scale to 256x256 %.2f ms = %.2f ms"
                "   target <= 30 ms\n",
                Median(decode), Median(scale), Median(decode) + Median(scale));
    std::printf("  with inflating it from its pak first (%.2f ms): %.2f ms\n", Median(read), Median(total));
    return 0;
}
