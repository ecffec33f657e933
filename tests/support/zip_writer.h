#pragma once
// Zip archives made by the tests, stored or deflated, with the offsets of
// every record so that a test can damage exactly the field it means to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZipFileSpec {
    std::string name;
    std::string data;
    bool deflate = false;
    std::string deflated = {};  // Deflate(data), when already at hand (deflate is true)
};

struct ZipBytes {
    std::string bytes;
    std::vector<std::size_t> localHeaders;      // offset of each entry's local header
    std::vector<std::size_t> directoryRecords;  // offset of each entry's central directory record
    std::size_t directory = 0;                  // where the central directory starts
    std::size_t end = 0;                        // where the end record starts
};

ZipBytes MakeZip(const std::vector<ZipFileSpec>& files, std::string_view comment = {});

// Little-endian fields, written into bytes already there.
void PutU16(std::string& bytes, std::size_t at, std::uint16_t value);
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value);

// Raw deflate (no zlib header), as zip entries hold it.
std::string Deflate(std::string_view data);
