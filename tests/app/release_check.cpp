// Checks the download as a user gets it: the release archive unpacked into a
// folder, whose path is the one argument.
//
//     release_check.exe <unpacked folder> [gtest flags]
//
// The folder holds the program, its three sound cues and README.txt and
// nothing else; README.txt names the project's version with Windows line
// ends; vexlar.exe carries the project's version in its version resource and
// manifest, imports nothing that Windows 7 lacks, and starts where it lies:
// pointed at a game folder by path.ini it opens its main window and ends when
// that window is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/wide_text.h"
#include "support/e2e_driver.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

fs::path g_release;  // the unpacked folder

constexpr char kVersion[] = VEXLAR_VERSION;
constexpr WORD kMajor = VEXLAR_VERSION_MAJOR;
constexpr WORD kMinor = VEXLAR_VERSION_MINOR;
constexpr WORD kPatch = VEXLAR_VERSION_PATCH;

fs::path ReleaseExe() { return g_release / "vexlar.exe"; }

TEST(Release, HoldsTheProgramItsSoundCuesAndTheReadmeAndNothingElse) {
    std::set<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(g_release)) {
        names.insert(entry.path().filename().wstring());
        EXPECT_TRUE(entry.is_regular_file()) << entry.path() << " is not a plain file";
    }
    EXPECT_EQ(names, (std::set<std::wstring>{L"README.txt", L"cfiles.wav", L"mbye.wav", L"stegize.wav", L"vexlar.exe"}));
    for (const char* cue : {"cfiles.wav", "mbye.wav", "stegize.wav"}) {
        SCOPED_TRACE(cue);
        const std::string wave = ReadAll(g_release / cue);
        ASSERT_GT(wave.size(), 44u) << "shorter than a wave header";
        EXPECT_EQ(wave.substr(0, 4), "RIFF");
        EXPECT_EQ(wave.substr(8, 4), "WAVE");
    }
}

// Plain ASCII with CR LF line ends, so that every Notepad shows it right.
TEST(Release, ReadmeNamesTheVersionInPlainTextWithWindowsLineEnds) {
    const std::string readme = ReadAll(g_release / "README.txt");
    ASSERT_FALSE(readme.empty());
    EXPECT_EQ(readme.substr(0, readme.find_first_of("\r\n")), std::string("Vexlar ") + kVersion);
    EXPECT_EQ(readme.find('@'), std::string::npos) << "a placeholder was left unfilled";
    std::size_t lines = 0;
    for (std::size_t i = 0; i < readme.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(readme[i]);
        ASSERT_TRUE(c < 0x80 && (c >= 0x20 || c == '\r' || c == '\n')) << "byte " << int{c} << " at offset " << i;
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < readme.size() && readme[i + 1] == '\n') << "a CR without LF at offset " << i;
        } else if (c == '\n') {
            ASSERT_TRUE(i > 0 && readme[i - 1] == '\r') << "an LF without CR at offset " << i;
            ++lines;
        }
    }
    EXPECT_EQ(readme.substr(readme.size() - 2), "\r\n") << "the last line ends too";
    EXPECT_GT(lines, 20u);
}

// What the file's Properties show on its Details tab.
TEST(Release, VersionResourceIsTheProjectVersion) {
    const std::wstring exe = ReleaseExe().wstring();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "vexlar.exe has no version resource (error " << GetLastError() << ")";
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    ASSERT_GE(fixedSize, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD high = MAKELONG(kMinor, kMajor);
    const DWORD low = MAKELONG(0, kPatch);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "marked as a debug, patched or pre-release build";
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT translationsSize = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                               &translationsSize));
    ASSERT_GE(translationsSize, sizeof(Translation));
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language, translations[0].codePage);

    struct Expected {
        const wchar_t* name;
        std::wstring value;
    };
    const Expected strings[] = {
        {L"FileVersion", Widen(kVersion)},
        {L"ProductVersion", Widen(kVersion)},
        {L"ProductName", L"Vexlar"},
        {L"OriginalFilename", L"vexlar.exe"},
    };
    for (const Expected& e : strings) {
        SCOPED_TRACE(e.name);
        wchar_t* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), (std::wstring(block) + e.name).c_str(), reinterpret_cast<void**>(&value),
                                   &length));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::wstring(value), e.value);
    }
}

TEST(Release, ManifestNamesTheProjectVersion) {
    HMODULE image = LoadLibraryExW(ReleaseExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr) << "error " << GetLastError();
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr) << "no application manifest";
    HGLOBAL loaded = LoadResource(image, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    const std::string manifest(bytes, SizeofResource(image, found));
    FreeLibrary(image);
    const std::string identity = std::string("name=\"Vexlar\" version=\"") + kVersion + ".0\"";
    EXPECT_NE(manifest.find(identity), std::string::npos) << manifest;
}

// The import table, as the loader will meet it: DLL name to imported names.
struct Imports {
    bool readable = false;
    WORD machine = 0;
    DWORD linkTime = 0;
    WORD osMajor = 0, osMinor = 0, subsystemMajor = 0, subsystemMinor = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> dlls;
};

// The exe mapped as an image (sections at their addresses, nothing run);
// every address is checked against the image's size before it is read.
Imports ReadImports(const fs::path& exe) {
    Imports result;
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return result;
    // The handle of a module loaded as a resource image has its low bits set.
    const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
    // The headers lie in the image's first page.
    constexpr LONG kHeaderPage = 4096;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const bool headers = dos->e_magic == IMAGE_DOS_SIGNATURE && dos->e_lfanew > 0 &&
                         dos->e_lfanew <= kHeaderPage - static_cast<LONG>(sizeof(IMAGE_NT_HEADERS64));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + (headers ? dos->e_lfanew : 0));
    if (!headers || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        FreeLibrary(module);
        return result;
    }
    const DWORD imageSize = nt->OptionalHeader.SizeOfImage;
    const auto inImage = [&](DWORD rva, DWORD size) { return rva < imageSize && size <= imageSize - rva; };
    const auto text = [&](DWORD rva) {
        std::string s;
        while (inImage(rva, 1) && base[rva]) s += static_cast<char>(base[rva++]);
        return s;
    };
    result.machine = nt->FileHeader.Machine;
    result.linkTime = nt->FileHeader.TimeDateStamp;
    result.osMajor = nt->OptionalHeader.MajorOperatingSystemVersion;
    result.osMinor = nt->OptionalHeader.MinorOperatingSystemVersion;
    result.subsystemMajor = nt->OptionalHeader.MajorSubsystemVersion;
    result.subsystemMinor = nt->OptionalHeader.MinorSubsystemVersion;

    const IMAGE_DATA_DIRECTORY directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    result.readable = inImage(directory.VirtualAddress, directory.Size);
    for (DWORD at = directory.VirtualAddress; result.readable; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        if (!inImage(at, sizeof(IMAGE_IMPORT_DESCRIPTOR))) {
            result.readable = false;
            break;
        }
        IMAGE_IMPORT_DESCRIPTOR dll;
        std::memcpy(&dll, base + at, sizeof dll);
        if (dll.Name == 0) break;
        std::vector<std::string> names;
        const DWORD thunks = dll.OriginalFirstThunk ? dll.OriginalFirstThunk : dll.FirstThunk;
        for (DWORD t = thunks;; t += sizeof(ULONGLONG)) {
            if (!inImage(t, sizeof(ULONGLONG))) {
                result.readable = false;
                break;
            }
            ULONGLONG thunk;
            std::memcpy(&thunk, base + t, sizeof thunk);
            if (thunk == 0) break;
            if (thunk & IMAGE_ORDINAL_FLAG64) names.push_back("#" + std::to_string(thunk & 0xFFFF));
            else names.push_back(text(static_cast<DWORD>(thunk) + 2));  // after the hint
        }
        result.dlls.emplace_back(text(dll.Name), std::move(names));
    }
    FreeLibrary(module);
    return result;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Windows 7 SP1 x64 starts the program only when every import resolves: each
// DLL must ship with it (shcore.dll, api-ms-win-* and the universal C runtime
// do not) and no function may be one of the later additions that a desktop
// program reaches for (per-monitor DPI, precise time, thread names, address
// waits). The header must not ask for a newer system either.
TEST(Release, ImportsNothingThatWindows7Lacks) {
    const Imports imports = ReadImports(ReleaseExe());
    ASSERT_TRUE(imports.readable) << "the import table of vexlar.exe could not be read";
    EXPECT_EQ(imports.machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(imports.linkTime, 0u) << "a link time stamp makes every build differ";
    EXPECT_LE(imports.osMajor * 100 + imports.osMinor, 601);
    EXPECT_LE(imports.subsystemMajor * 100 + imports.subsystemMinor, 601);

    const std::set<std::string> windows7Dlls = {
        "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",  "kernel32.dll", "msvcrt.dll",
        "ole32.dll",    "oleaut32.dll", "shell32.dll",  "shlwapi.dll", "user32.dll",  "uxtheme.dll",
        "version.dll",  "winmm.dll",    "ws2_32.dll",
    };
    const std::set<std::string> laterFunctions = {
        "AdjustWindowRectExForDpi", "AreDpiAwarenessContextsEqual", "EnableNonClientDpiScaling",
        "GetAwarenessFromDpiAwarenessContext", "GetDpiForMonitor", "GetDpiForSystem", "GetDpiForWindow",
        "GetProcessDpiAwareness", "GetSystemDpiForProcess", "GetSystemMetricsForDpi", "GetThreadDpiAwarenessContext",
        "GetWindowDpiAwarenessContext", "LogicalToPhysicalPointForPerMonitorDPI",
        "PhysicalToLogicalPointForPerMonitorDPI", "SetProcessDpiAwareness", "SetProcessDpiAwarenessContext",
        "SetThreadDpiAwarenessContext", "SystemParametersInfoForDpi", "GetSystemTimePreciseAsFileTime",
        "CreateFile2", "CopyFile2", "GetCurrentThreadStackLimits", "SetThreadDescription", "GetThreadDescription",
        "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll", "PrefetchVirtualMemory",
        "GetOverlappedResultEx", "SetDefaultDllDirectories", "AddDllDirectory",
    };
    ASSERT_FALSE(imports.dlls.empty());
    for (const auto& [dll, functions] : imports.dlls) {
        EXPECT_TRUE(windows7Dlls.count(Lower(dll))) << dll << " is not part of Windows 7";
        for (const std::string& function : functions)
            EXPECT_FALSE(laterFunctions.count(function)) << dll << "!" << function << " came after Windows 7";
    }
}

// Started in the unpacked folder, with a path.ini naming a game folder as a
// first start leaves it, the program opens its main window at once and ends
// cleanly when that window is closed.
TEST(Release, StartsWhereItWasUnpackedAndOpensItsMainWindow) {
    TempFolder game;
    fs::create_directory(game.path() / "BaseEF");
    const fs::path record = g_release / "path.ini";
    const std::string recorded = Ansi(game.path().wstring() + L"\\") + "\r\n";
    WriteAll(record, recorded);
    {
        ProgramUnderTest vexlar(ReleaseExe(), g_release);
        vexlar.Start();
        HWND form1 = WaitForWindow(vexlar.id(), L"VexlarForm1", L"Vexlar     rure2.0", true);
        EXPECT_NE(form1, nullptr) << "the main window did not open within "
                                  << std::chrono::duration_cast<std::chrono::seconds>(kWindowTimeout).count() << " s";
        if (form1) {
            std::vector<std::wstring> others;
            for (HWND window : TopWindows(vexlar.id(), true))
                if (window != form1) others.push_back(ClassOf(window) + L" \"" + TextOf(window) + L"\"");
            EXPECT_TRUE(others.empty()) << "other windows are open: " << testing::PrintToString(others);
            PostMessageW(form1, WM_CLOSE, 0, 0);
            EXPECT_TRUE(vexlar.HasExited()) << "closing the main window did not end the program";
            EXPECT_EQ(vexlar.ExitCode(), 0u);
        }
    }
    EXPECT_EQ(ReadAll(record), recorded) << "path.ini was changed";
    std::error_code ignored;
    fs::remove(record, ignored);  // the folder is left as it was unpacked
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: release_check <folder with the unpacked release> [gtest flags]\n");
        return 2;
    }
    g_release = fs::path(argv[1]);
    if (!fs::is_directory(g_release)) {
        std::fprintf(stderr, "release_check: %ls is not a folder\n", argv[1]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
