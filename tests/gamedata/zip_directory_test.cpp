// The archive reader over archives that the tests make, sound and damaged.
#include "gamedata/zip_directory.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/fuzz_seeds.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace {

// Builds deterministic test data from a seed with a linear congruential step, so the same seed
// always gives the same string and extracted bytes can be compared exactly. When (x >> 16) % 7 is
// 0 the character is a noise byte taken from x >> 8; otherwise it is one of the four letters 'a'
// to 'd', which gives deflate repetition to work on.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    unsigned x = seed;
    for (char& c : data) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>((x >> 16) % 7 == 0 ? x >> 8 : 'a' + (x >> 20) % 4);  // some repetition, some noise
    }
    return data;
}

// Covers stored and deflated entries, an empty file of each method, a name with a backslash and a
// folder entry ending in a slash. The order matters: later code takes index 1 as the 70000-byte
// deflated entry.
const std::vector<ZipFileSpec> kFiles = {
    {"maps/alpha.bsp", Pattern(5000, 1), false},
    {"levelshots/alpha.tga", Pattern(70000, 2), true},  // more than one input chunk
    {"scripts\\alpha.arena", "{ map \"alpha\" }", true},
    {"empty.txt", "", false},
    {"empty-deflated.txt", "", true},
    {"textures/", "", false},
};

TEST(ZipDirectory, ListsAndExtractsStoredAndDeflatedEntries) {
    // The second pass puts the end record's signature bytes inside the archive comment. The
    // entries only match if the reader does not take that copy for the real end record.
    for (const std::string comment : {"", "a comment of the archive, with PK\x05\x06 inside it"}) {
        SCOPED_TRACE(comment);
        const ZipBytes zip = MakeZip(kFiles, comment);
        // Keeps each archive as a named fuzz seed, one name with the comment and one without.
        SaveFuzzSeed("zip_directory", comment.empty() ? "mixed.zip" : "mixed-comment.zip", zip.bytes);
        const ByteSource source = ByteSource::Memory(zip.bytes);
        std::string problem;
        const auto entries = ReadZipDirectory(source, problem);
        ASSERT_TRUE(entries) << problem;
        ASSERT_EQ(entries->size(), kFiles.size());
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            const ZipEntry& entry = (*entries)[i];
            // Names are compared byte for byte, so the backslash and the trailing slash of the
            // folder entry must come through unchanged.
            EXPECT_EQ(entry.name, kFiles[i].name);  // as stored, separators and all
            EXPECT_EQ(entry.method, kFiles[i].deflate ? kZipDeflated : kZipStored);
            EXPECT_EQ(entry.size, kFiles[i].data.size());
            EXPECT_EQ(entry.localHeaderOffset, zip.localHeaders[i]);
            // out starts non-empty, so the check below also proves that extraction replaces the
            // string rather than appending to it.
            std::string out = "left over";
            // A limit of 1 << 20 (1048576 bytes) is far above the largest entry (70000 bytes), so
            // no entry here is refused for size.
            EXPECT_TRUE(ExtractZipEntry(source, entry, 1 << 20, out, problem)) << entry.name << ": " << problem;
            EXPECT_EQ(out, kFiles[i].data) << entry.name;
        }
        // Exactly at the limit is allowed; one byte under it is not.
        const ZipEntry& shot = (*entries)[1];
        std::string out;
        // With a limit equal to the entry size, 70000 of 70000 passes. The next call uses 69999
        // and must fail with "larger than".
        EXPECT_TRUE(ExtractZipEntry(source, shot, shot.size, out, problem)) << problem;
        EXPECT_FALSE(ExtractZipEntry(source, shot, shot.size - 1, out, problem));
        EXPECT_NE(problem.find("larger than"), std::string::npos) << problem;
    }
}

TEST(ZipDirectory, ReadsAnArchiveFileFromDisk) {
    // The file source reads the same bytes as memory does.
    const ZipBytes zip = MakeZip(kFiles);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "pak0.pk3";
    WriteAll(file, zip.bytes);
    SystemError error;
    {
        const std::optional<ByteSource> source = ByteSource::File(PathText(file), error);
        ASSERT_TRUE(source) << error.description;
        EXPECT_EQ(source->Size(), zip.bytes.size());
        std::string problem, out;
        const auto entries = ReadZipDirectory(*source, problem);
        ASSERT_TRUE(entries) << problem;
        EXPECT_TRUE(ExtractZipEntry(*source, (*entries)[1], 1 << 20, out, problem)) << problem;
        EXPECT_EQ(out, kFiles[1].data);
        // Reading 3 bytes from Size() - 2 reaches one byte past the end. A read that only partly
        // fits must fail.
        EXPECT_FALSE(source->Read(source->Size() - 2, 3, out));  // past the end
    }
    // Opening a folder as the archive must fail, and so must opening the file once it has been
    // removed.
    EXPECT_FALSE(ByteSource::File(folder.text(), error)) << "a folder is no archive";
    std::filesystem::remove(file);
    EXPECT_FALSE(ByteSource::File(PathText(file), error));
}

// One way to damage a fresh archive. problem is a substring that the reported message must
// contain, so each case pins down which check refused it.
struct Damage {
    const char* name;
    std::function<void(ZipBytes&)> spoil;
    const char* problem;  // part of the problem reported
};

// Offsets inside the records.
constexpr std::size_t kRecordFlags = 8, kRecordMethod = 10, kRecordCrc = 16, kRecordCompressed = 20,
                      kRecordSize = 24, kRecordNameLength = 28, kRecordDisk = 34, kRecordLocal = 42;
// Byte offsets within the local header and within the end record, used with z.localHeaders and
// z.end.
constexpr std::size_t kLocalFlags = 6, kLocalMethod = 8, kLocalNameLength = 26;
constexpr std::size_t kEndDisk = 4, kEndOnDisk = 8, kEndCount = 10, kEndDirectorySize = 12, kEndDirectory = 16,
                      kEndComment = 20;

TEST(ZipDirectory, RefusesDamagedAndUnsupportedDirectories) {
    const Damage cases[] = {
        {"truncated to half", [](ZipBytes& z) { z.bytes.resize(z.bytes.size() / 2); }, "not a zip archive"},
        {"shorter than an end record", [](ZipBytes& z) { z.bytes.resize(10); }, "not a zip archive"},
        {"not a zip at all", [](ZipBytes& z) { z.bytes = std::string(4000, 'x'); }, "not a zip archive"},
        {"comment longer than the file", [](ZipBytes& z) { PutU16(z.bytes, z.end + kEndComment, 500); },
         "not a zip archive"},
        {"directory starts beyond the file",
         [](ZipBytes& z) { PutU32(z.bytes, z.end + kEndDirectory, static_cast<std::uint32_t>(z.bytes.size())); },
         "outside the file"},
        {"directory size beyond the file",
         [](ZipBytes& z) { PutU32(z.bytes, z.end + kEndDirectorySize, 0x7fffffff); }, "outside the file"},
        {"directory overlaps the end record",
         [](ZipBytes& z) { PutU32(z.bytes, z.end + kEndDirectory, static_cast<std::uint32_t>(z.directory + 1)); },
         "outside the file"},
        {"more entries than the directory holds",
         [](ZipBytes& z) {
             // Both counts are raised together. If they differed, the "entries on this disk
             // differ" check would refuse the archive first with "several disks".
             PutU16(z.bytes, z.end + kEndCount, 1000);
             PutU16(z.bytes, z.end + kEndOnDisk, 1000);
         },
         "too short for the entries"},
        {"one entry more than there are",
         [](ZipBytes& z) {
             // Inserts 60 filler bytes between the directory and the end record, then moves z.end
             // past them.
             z.bytes.insert(z.end, std::string(60, 'J'));  // room for a third record, but none there
             z.end += 60;
             // The counts now claim 3 entries, and the directory size grows to cover the filler.
             // The third record's place holds 'J' bytes instead of a record signature, so the
             // damage is reported at entry 3.
             PutU16(z.bytes, z.end + kEndCount, 3);
             PutU16(z.bytes, z.end + kEndOnDisk, 3);
             PutU32(z.bytes, z.end + kEndDirectorySize, static_cast<std::uint32_t>(z.end - z.directory));
         },
         "damaged at entry 3"},
        {"name longer than the directory",
         [](ZipBytes& z) { PutU16(z.bytes, z.directoryRecords[0] + kRecordNameLength, 0xfff0); }, "damaged at entry"},
        {"record signature wrong", [](ZipBytes& z) { z.bytes[z.directoryRecords[0]] = 'X'; }, "damaged at entry 1"},
        {"local header beyond the file",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[0] + kRecordLocal, 0x7ffffff0); }, "outside the file"},
        {"entry data runs into the directory",
         [](ZipBytes& z) {
             // Entry 0 is stored. Its length is set to z.directory, so its data, starting after
             // its local header, runs past the start of the directory. Both sizes are set to the
             // same value so that the "two different sizes" check does not fire first.
             PutU32(z.bytes, z.directoryRecords[0] + kRecordCompressed, static_cast<std::uint32_t>(z.directory));
             PutU32(z.bytes, z.directoryRecords[0] + kRecordSize, static_cast<std::uint32_t>(z.directory));
         },
         "outside the file"},
        {"ZIP64 entry count", [](ZipBytes& z) { PutU16(z.bytes, z.end + kEndCount, 0xffff); }, "ZIP64"},
        {"ZIP64 directory offset", [](ZipBytes& z) { PutU32(z.bytes, z.end + kEndDirectory, 0xffffffff); }, "ZIP64"},
        {"ZIP64 entry size", [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[0] + kRecordSize, 0xffffffff); },
         "ZIP64"},
        {"ZIP64 locator before the end record",
         [](ZipBytes& z) {
             // 20 bytes, a locator signature followed by zeros, inserted right before the end
             // record.
             const std::string locator = std::string("PK\x06\x07", 4) + std::string(16, '\0');
             z.bytes.insert(z.end, locator);
         },
         "ZIP64"},
        {"second disk of several", [](ZipBytes& z) { PutU16(z.bytes, z.end + kEndDisk, 1); }, "several disks"},
        {"entries on this disk differ", [](ZipBytes& z) { PutU16(z.bytes, z.end + kEndOnDisk, 1); },
         "several disks"},
        {"entry on another disk", [](ZipBytes& z) { PutU16(z.bytes, z.directoryRecords[1] + kRecordDisk, 2); },
         "several disks"},
        {"encrypted entry", [](ZipBytes& z) { PutU16(z.bytes, z.directoryRecords[1] + kRecordFlags, 1); },
         "\"b.txt\" is encrypted"},
        {"strongly encrypted entry",
         [](ZipBytes& z) { PutU16(z.bytes, z.directoryRecords[0] + kRecordFlags, 0x41); }, "is encrypted"},
        {"bzip2 entry", [](ZipBytes& z) { PutU16(z.bytes, z.directoryRecords[1] + kRecordMethod, 12); },
         "compression method 12"},
        {"stored entry with two sizes",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[0] + kRecordSize, 3); }, "two different sizes"},
    };
    // Every case starts from a new archive with a stored a.txt and a deflated b.txt. That is why
    // the encryption message can name "b.txt".
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        ZipBytes zip = MakeZip({{"a.txt", "stored text", false}, {"b.txt", Pattern(3000, 3), true}});
        c.spoil(zip);
        SaveFuzzSeed("zip_directory", std::string("damaged-") + c.name, zip.bytes);
        std::string problem;
        // Reading the directory alone must refuse each damaged archive; no entry is extracted
        // here.
        EXPECT_FALSE(ReadZipDirectory(ByteSource::Memory(zip.bytes), problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(ZipDirectory, RefusesDamagedEntriesWhenExtracting) {
    const std::string text = Pattern(3000, 4);
    // 20u << 20 is 20971520 zero bytes.
    const std::string zeros(20u << 20, '\0');  // deflates to about 20 KiB
    const Damage cases[] = {
        {"no local header", [](ZipBytes& z) { z.bytes[z.localHeaders[1]] = 'X'; }, "no local header"},
        {"local method differs", [](ZipBytes& z) { PutU16(z.bytes, z.localHeaders[1] + kLocalMethod, 0); },
         "disagrees with the directory"},
        {"local header says encrypted", [](ZipBytes& z) { PutU16(z.bytes, z.localHeaders[1] + kLocalFlags, 1); },
         "is encrypted"},
        {"local name runs the data into the directory",
         [](ZipBytes& z) { PutU16(z.bytes, z.localHeaders[1] + kLocalNameLength, 0x8000); }, "outside the file"},
        {"checksum wrong", [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[1] + kRecordCrc, 0x12345678); },
         "checksum"},
        {"deflated data damaged",
         [](ZipBytes& z) {
             // 30 + 5 skips the fixed part of the local header and the five-byte name "b.txt".
             // When the header carries no extra field, this lands on the first 40 bytes of
             // deflated data.
             for (std::size_t i = 0; i < 40; ++i) z.bytes[z.localHeaders[1] + 30 + 5 + i] = static_cast<char>(0xff);
         },
         "damaged"},
        {"deflated data cut short",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[1] + kRecordCompressed, 100); }, "ends before"},
        {"stated size larger than the data",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[1] + kRecordSize, 3001); }, "ends before"},
        {"stated size smaller than the data",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[1] + kRecordSize, 2999); }, "beyond its stated size"},
        {"stated size beyond the limit",
         [](ZipBytes& z) { PutU32(z.bytes, z.directoryRecords[1] + kRecordSize, (16u << 20) + 1); }, "larger than"},
    };
    // In these cases the directory still reads correctly. Only extracting entry 1 must fail, which
    // shows the checks happen at extraction time.
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        ZipBytes zip = MakeZip({{"a.txt", "stored", false}, {"b.txt", text, true}});
        c.spoil(zip);
        SaveFuzzSeed("zip_directory", std::string("entry-") + c.name, zip.bytes);
        const ByteSource source = ByteSource::Memory(zip.bytes);
        std::string problem;
        const auto entries = ReadZipDirectory(source, problem);
        ASSERT_TRUE(entries) << problem;
        std::string out;
        // The limit 16u << 20 is 16777216 bytes, the figure expected in the message at the end.
        EXPECT_FALSE(ExtractZipEntry(source, (*entries)[1], 16u << 20, out, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // A failed extraction must leave out empty, not holding part of the data.
        EXPECT_TRUE(out.empty()) << "nothing of a failed entry is handed on";
        // The other entry still reads.
        EXPECT_TRUE(ExtractZipEntry(source, (*entries)[0], 100, out, problem)) << problem;
    }

    // A bomb: 20 MiB of zeros whose directory claims 1 KiB stops at 1 KiB.
    ZipBytes bomb = MakeZip({{"levelshots/bomb.tga", zeros, true}});
    // The directory claims 1024 bytes while the deflated stream holds 20 MiB. The reader has to
    // stop once output passes the stated size.
    PutU32(bomb.bytes, bomb.directoryRecords[0] + kRecordSize, 1024);
    const ByteSource source = ByteSource::Memory(bomb.bytes);
    std::string problem, out;
    const auto entries = ReadZipDirectory(source, problem);
    ASSERT_TRUE(entries) << problem;
    // The whole archive stays under 100000 bytes, so its small size alone gives no hint of what it
    // expands to.
    EXPECT_LT(bomb.bytes.size(), 100'000u);
    EXPECT_FALSE(ExtractZipEntry(source, (*entries)[0], 16u << 20, out, problem));
    EXPECT_NE(problem.find("beyond its stated size"), std::string::npos) << problem;
    // A capacity of at most 5120 bytes shows that inflation stopped near the stated 1024 bytes
    // instead of building the whole 20 MiB.
    EXPECT_LE(out.capacity(), 4096u + 1024u);
    // Stated honestly, it is over the limit and nothing is inflated.
    ZipBytes honest = MakeZip({{"levelshots/bomb.tga", zeros, true}});
    const ByteSource honestSource = ByteSource::Memory(honest.bytes);
    const auto honestEntries = ReadZipDirectory(honestSource, problem);
    ASSERT_TRUE(honestEntries) << problem;
    // The true size of 20971520 is above the 16777216 limit, so the entry is refused by its stated
    // size.
    EXPECT_FALSE(ExtractZipEntry(honestSource, (*honestEntries)[0], 16u << 20, out, problem));
    EXPECT_NE(problem.find("larger than 16777216 bytes"), std::string::npos) << problem;
}

}  // namespace
