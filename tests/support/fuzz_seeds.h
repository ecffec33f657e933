#pragma once
// The files the tests make are good starting points for the fuzz targets.
// When VEXLAR_FUZZ_CORPUS names a folder, SaveFuzzSeed writes `bytes` there
// as <target>/<name>; otherwise it does nothing.
#include <string>
#include <string_view>

void SaveFuzzSeed(const std::string& target, const std::string& name, std::string_view bytes);
