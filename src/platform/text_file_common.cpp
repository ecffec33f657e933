/*
 * Writes a whole file through FileWriter (create, write, close). It stops at the first failure,
 * which fills `error`.
 */
#include "platform/text_file.h"

bool WriteFileBytes(const std::string& path, std::string_view bytes, SystemError& error) {
    auto file = FileWriter::Create(path, error);
    if (!file) return false;
    if (!file->Write(bytes, error)) return false;
    return file->Close(error);
}
