#include "support/stand_in_report.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "support/temp_folder.h"

namespace {

bool TakeLine(const std::string& bytes, std::size_t& at, const std::string& key, std::string& value) {
    const std::size_t end = bytes.find('\n', at);
    // A line counts only when its key starts at `at` and a line end follows; on success `at` moves
    // past that LF.
    if (end == std::string::npos || bytes.compare(at, key.size(), key) != 0) return false;
    value = bytes.substr(at + key.size(), end - at - key.size());
    at = end + 1;
    return true;
}

std::string Folded(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(c)); });
    return path;
}

}  // namespace

std::optional<StandInReport> ParseStandInReport(const std::string& bytes) {
    StandInReport report;
    std::size_t at = 0;
    std::string script;
    if (!TakeLine(bytes, at, "exe: ", report.exe) || !TakeLine(bytes, at, "cmdline: ", report.cmdline) ||
        !TakeLine(bytes, at, "cwd: ", report.cwd) || !TakeLine(bytes, at, "show: ", report.show) ||
        !TakeLine(bytes, at, "script: ", script))
        return std::nullopt;
    // When the script is missing, nothing may follow the header lines.
    if (script == "missing") return at == bytes.size() ? std::optional(report) : std::nullopt;
    const std::string suffix = " bytes";
    if (script.size() <= suffix.size() || script.compare(script.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // The count is the text before " bytes", and the rest of the file must be exactly that long:
    // after "script: 3 bytes", abc passes but abcd does not.
    const std::size_t size = std::stoul(script.substr(0, script.size() - suffix.size()));
    if (bytes.size() - at != size) return std::nullopt;
    report.hasScript = true;
    report.script = bytes.substr(at);
    return report;
}

std::optional<StandInReport> WaitForStandInReport(const std::filesystem::path& report,
                                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::error_code ec;
        if (std::filesystem::exists(report, ec)) return ParseStandInReport(ReadAll(report));
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool RemoveWhenFree(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (!std::filesystem::exists(file, ec)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool SameFolder(std::string a, std::string b) { return Folded(std::move(a)) == Folded(std::move(b)); }
