// Under Wine: a picture of the game (here levelshots) from a pak file in a
// folder whose name the ANSI code page cannot hold, decoded by the system
// (JPEG) or by the program (TGA) and scaled into the bitmap it is shown as.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "gamedata/game_maps.h"
#include "gamedata/game_picture_bitmap_win32.h"
#include "support/game_folder_maker.h"
#include "support/tga_writer.h"

namespace fs = std::filesystem;

namespace {

// Starts COM in a single-threaded apartment before the first test and ends it after the last;
// CoCreateInstance in EncodeJpeg needs it.
class ComEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};
// Registering at namespace scope happens before main, so googletest knows the environment before
// any test runs; googletest takes ownership of the object.
const auto* const kCom = testing::AddGlobalTestEnvironment(new ComEnvironment);

// Holds one COM interface and releases it at scope end; p is passed by address to the calls that
// create it, and locals declared later are released first.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

// `image` as a JPEG file, written by the system's own encoder at full quality.
std::string EncodeJpeg(const BgraImage& image) {
    Released<IWICImagingFactory> factory;
    Released<IStream> stream;
    Released<IWICBitmapEncoder> encoder;
    Released<IWICBitmapFrameEncode> frame;
    Released<IPropertyBag2> options;
    // The || chain stops at the first failing call, so later calls never run on a null interface,
    // and an empty string is returned; callers assert it is not empty.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory.p))) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder.p)) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame.p, &options.p)))
        return {};
    PROPBAG2 quality{};
    quality.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    value.fltVal = 1.0f;
    options->Write(1, &quality, &value);  // a hint: the default quality would do too
    // SetPixelFormat may change format to the nearest one the encoder takes; the check after it
    // refuses anything but 24-bit BGR, the layout the rows are built in.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    std::string rows;
    // Rows are padded to a multiple of four bytes: 64 pixels give 192 bytes, while 5 would give
    // 15, rounded up to 16.
    const UINT stride = static_cast<UINT>((image.width * 3 + 3) & ~3);
    // Each BGRA pixel gives its first three bytes, B, G and R, dropping alpha, then zeros pad the
    // row to stride.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            rows.append(reinterpret_cast<const char*>(image.pixels.data()) + (y * image.width + x) * 4, 3);
        rows.append(stride - image.width * 3, '\0');
    }
    if (FAILED(frame->Initialize(options.p)) || FAILED(frame->SetSize(image.width, image.height)) ||
        FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ||
        FAILED(frame->WritePixels(image.height, stride, static_cast<UINT>(rows.size()),
                                  reinterpret_cast<BYTE*>(rows.data()))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    // The stream owns its memory and frees it on release, so the bytes are copied out first, sized
    // by Stat since the block may be larger than what was written.
    HGLOBAL memory = nullptr;
    STATSTG stat{};
    if (FAILED(GetHGlobalFromStream(stream.p, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
    const void* bytes = GlobalLock(memory);
    std::string jpeg(static_cast<const char*>(bytes), static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return jpeg;
}

using Colour = std::array<int, 3>;  // B, G, R
// Where QuarteredImage puts them: red top left, green top right, blue bottom left, white bottom
// right.
constexpr Colour kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255};

// Rows of four-byte pixels with no padding; the size_t cast keeps the offset from overflowing int.
Colour At(const std::uint8_t* pixels, int width, int x, int y) {
    const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
}

// The four quarters' middles, within `tolerance` of each colour.
void ExpectQuarters(const std::uint8_t* pixels, int width, int height, int tolerance) {
    // Samples at a quarter and three quarters of each side, well inside each quarter where edge
    // blending does not reach; for 32 x 24 they are (8, 6), (24, 6), (8, 18) and (24, 18).
    const struct {
        int x, y;
        Colour colour;
    } spots[] = {{width / 4, height / 4, kRed},
                 {width * 3 / 4, height / 4, kGreen},
                 {width / 4, height * 3 / 4, kBlue},
                 {width * 3 / 4, height * 3 / 4, kWhite}};
    for (const auto& spot : spots) {
        const Colour got = At(pixels, width, spot.x, spot.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], spot.colour[c], tolerance) << "at " << spot.x << "," << spot.y << " channel " << c;
    }
}

// The pixels of a bitmap that GamePictureBitmap made: a 32-bit DIB section (its
// rows top-down, which the quarters show).
const std::uint8_t* DibPixels(HBITMAP bitmap, int width, int height) {
    DIBSECTION dib{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section, so any other bitmap gives
    // nullptr here.
    if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib) return nullptr;
    EXPECT_EQ(dib.dsBm.bmWidth, width);
    EXPECT_EQ(dib.dsBm.bmHeight, height);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    return static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
}

struct PakFolder {
    BaseEfMaker folder;
    // The BaseEF lies inside the maker's root instead of at its usual place, so the folder and pak
    // names can hold characters the ANSI code page cannot.
    fs::path baseEf = folder.root.path() / u8"\u00c9lite Force \u2606" / "BaseEF";
    // Members start in declaration order, so the JPEG is encoded before the constructor body runs;
    // it may be empty, which the test checks first.
    std::string jpeg = EncodeJpeg(QuarteredImage(64, 48));

    PakFolder() {
        fs::create_directories(baseEf);
        const ZipBytes zip = MakeZip({{"maps/juliet.bsp", "j"},
                                      {"maps/kilo.bsp", "k"},
                                      {"levelshots/juliet.jpg", jpeg, false},
                                      {"levelshots/kilo.tga", MakeTga(QuarteredImage(64, 48), {24, true, false, ""}), true},
                                      {"scripts/arenas.txt", "{ map juliet } { map kilo }", true}});
        // Written with WriteAll since this BaseEF is not the maker's own.
        WriteAll(baseEf / u8"pak\u2606.pk3", zip.bytes);
    }
};

TEST(GamePictureBitmap, ShowsLevelshotsFromAPakInAWideNamedFolder) {
    PakFolder pak;
    ASSERT_FALSE(pak.jpeg.empty()) << "the system's JPEG encoder";
    const GameMapIndex index = ScanGameMaps(PathText(pak.baseEf));
    ASSERT_EQ(index.maps.size(), 2u);
    EXPECT_TRUE(index.unreadable.empty());
    // The wide pak name comes back as UTF-8 text.
    EXPECT_EQ(index.maps[0].source, "pak\xe2\x98\x86.pk3");

    const struct {
        const char* map;
        GamePictureFormat format;
        int tolerance;  // JPEG is lossy
    } cases[] = {{"juliet", GamePictureFormat::Jpeg, 24}, {"kilo", GamePictureFormat::Tga, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        std::string problem;
        const auto shot = ReadLevelshot(index, c.map, problem);
        ASSERT_TRUE(shot) << problem;
        EXPECT_EQ(shot->format, c.format);

        // Decoded at natural size first, then scaled into bitmaps; the first pixel's alpha must be
        // full.
        const auto natural = DecodeGamePicture(shot->bytes, shot->format);
        ASSERT_TRUE(natural);
        EXPECT_EQ(natural->width, 64);
        EXPECT_EQ(natural->height, 48);
        ExpectQuarters(natural->pixels.data(), 64, 48, c.tolerance);
        EXPECT_EQ(natural->pixels[3], 255);

        // 32 x 24 halves the picture; 257 x 257 grows it and changes its shape, yet the quarters
        // stay put. Each bitmap is deleted after its checks.
        for (const auto& [w, h] : {std::pair{32, 24}, std::pair{257, 257}}) {
            HBITMAP bitmap = GamePictureBitmap(shot->bytes, shot->format, w, h);
            ASSERT_NE(bitmap, nullptr) << w;
            const std::uint8_t* pixels = DibPixels(bitmap, w, h);
            ASSERT_NE(pixels, nullptr);
            ExpectQuarters(pixels, w, h, c.tolerance);
            DeleteObject(bitmap);
        }
    }
}

TEST(GamePictureBitmap, RefusesWhatItCannotDecode) {
    const std::string jpeg = EncodeJpeg(QuarteredImage(64, 48));
    ASSERT_FALSE(jpeg.empty());
    // The same JPEG claiming 10000 x 10000 pixels in its frame header.
    std::string huge = jpeg;
    // 0xFF 0xC0 starts a baseline frame header; height and width sit five and seven bytes after
    // it, two bytes each, high byte first, and the four bytes written make both 10000. Starting at
    // 2 skips the start marker, and i + 8 < size keeps the four bytes inside the string.
    for (std::size_t i = 2; i + 8 < huge.size(); ++i)
        if (static_cast<std::uint8_t>(huge[i]) == 0xff && static_cast<std::uint8_t>(huge[i + 1]) == 0xc0) {
            huge.replace(i + 5, 4, "\x27\x10\x27\x10");
            break;
        }
    // Fails when no frame header was found.
    ASSERT_NE(huge, jpeg);
    // A 32-bit 8 x 8 TGA: read as a TGA in most cases and handed to the JPEG decoder in one.
    const std::string tga = MakeTga(QuarteredImage(8, 8), {32, false, false, ""});
    const struct {
        const char* name;
        std::string bytes;
        GamePictureFormat format;
        int width;
    } cases[] = {
        {"noise as JPEG", std::string(5000, 'n'), GamePictureFormat::Jpeg, 16},
        {"an enormous JPEG", huge, GamePictureFormat::Jpeg, 16},
        {"a JPEG cut short", jpeg.substr(0, 100), GamePictureFormat::Jpeg, 16},
        {"a TGA as JPEG", tga, GamePictureFormat::Jpeg, 16},
        {"a TGA cut short", tga.substr(0, tga.size() - 1), GamePictureFormat::Tga, 16},
        {"no width", tga, GamePictureFormat::Tga, 0},
        {"too wide", tga, GamePictureFormat::Tga, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GamePictureBitmap(c.bytes, c.format, c.width, 16), nullptr);
    }
    // The same TGA at 16 x 16 makes a bitmap, so the refusals above come from the cut bytes, the
    // wrong format and the sizes.
    HBITMAP fine = GamePictureBitmap(tga, GamePictureFormat::Tga, 16, 16);
    EXPECT_NE(fine, nullptr);
    DeleteObject(fine);
}

}  // namespace
