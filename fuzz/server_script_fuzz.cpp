// Any bytes as a server script opened in Vexlar. What is read, when Save…
// takes it, must save to a script that reads back to itself with nothing left
// out: the values its fields would not write or cannot hold, Other Commands
// before the first level and once it is up, the rotation under variables of
// its own beside the host's, the line-up and all.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/server_script_file.h"
#include "script/script_refusal.h"
#include "script/server_script_reader.h"
#include "setup/rotation_rules.h"
#include "platform/ansi_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto anyBot = [](std::string_view) { return true; };
    const ServerScriptRead read = ReadServerScript(bytes, StockMapList(), anyBot);
    if (read.setup.rotation.size() > static_cast<std::size_t>(kMaxRotationEntries)) __builtin_trap();
    for (const std::string& label : read.setup.rotation)
        if (!FindInMapList(StockMapList(), label)) __builtin_trap();
    if (ScriptRefusal(read.setup, StockMapList(), EmptyRotation::Refused)) return 0;  // nothing Vexlar would save
    const std::string saved = Utf8ToAnsi(ServerScriptText(read.setup, StockMapList()));
    const ServerScriptRead again = ReadServerScript(saved, StockMapList(), anyBot);
    if (!again.leftOut.empty() || Utf8ToAnsi(ServerScriptText(again.setup, StockMapList())) != saved)
        __builtin_trap();
    // The host's commands stay where they run, and the rotation plays the same levels.
    if (again.setup.settings.Other_Commands != read.setup.settings.Other_Commands ||
        again.setup.settings.Later_Commands != read.setup.settings.Later_Commands ||
        again.setup.rotation != read.setup.rotation)
        __builtin_trap();
    return 0;
}
