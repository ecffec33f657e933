/*
 * Writes the header lines, then one line for each setting field that has a script value, every
 * line ending in CR LF.
 */
#include "script/server_config_script.h"

#include "setup/setting_fields.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

}  // namespace

void WriteServerSettingsLines(std::string& script, const ServerSettings& settings) {
    for (std::string_view header : ScriptHeaderLines()) {
        script += header;
        script += kLineEnd;
    }
    for (const SettingField& field : ServerSettingFields()) {
        const std::optional<std::string> value = ScriptValue(field, settings);
        if (!value) continue;
        script += field.script.text;
        // A Quoted field's value is wrapped in double quotes after the field's script text; other
        // values follow it bare.
        if (field.script.quoting == Quoting::Quoted) {
            script += '"';
            script += *value;
            script += '"';
        } else {
            script += *value;
        }
        script += kLineEnd;
    }
}
