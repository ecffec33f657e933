#pragma once
// What a kept script holds that the script itself does not carry: the rows
// of the field table that go on the game's command line or that only Vexlar
// acts on, each as a comment line "//<label>: <value>" (the game ignores it)
// right after the script's first line, when it is not the row's default.
#include <string>
#include <string_view>

#include "script/left_out.h"
#include "setup/server_settings.h"

// The comment lines for `settings`, each ending in CR LF.
std::string CommentLines(const ServerSettings& settings);

// Reads `comment` (a comment, "//" and all) into `settings` when it is one of
// those lines; a value the row cannot hold is left out. Any other comment is
// no setting and is passed over.
void ReadCommentLine(std::string_view comment, std::size_t line, ServerSettings& settings, LeftOutLines& leftOut);
