#pragma once
// The game's remote console ("rcon"): a connectionless packet
// "rcon <password> <command>" that the server runs as if typed at its own
// console. What the command prints comes back as "print" packets (four 0xFF
// bytes, "print", a line break, then the text), all at once: the engine
// gathers the printed text in a buffer of 1,008 bytes and sends a packet each
// time it is full, and the rest when the command is done. A wrong password is
// answered "Bad rconpassword.", a server without one "No rconpassword set on
// the server.".
//
// A reply is outside input: whatever is not exactly a print packet is no
// reply, and the text is cleaned before it is shown.
#include <optional>
#include <string>
#include <string_view>

// "rcon <password> <command>" as sent. The password is quoted when it holds a
// space, as the game's console reads a word.
std::string RemoteCommandPacket(std::string_view consolePassword, std::string_view command);

// The largest packet taken (the game's own largest packet); a longer one is no reply.
inline constexpr std::size_t kMaxConsolePacketSize = 16384;

// The text of one print packet, or nullopt when `datagram` is none.
std::optional<std::string_view> ConsoleReplyText(std::string_view datagram);

// Whether the game refused the command for its password: a wrong one, or none set on the server.
bool RefusedForPassword(std::string_view replyText);

// Reply text as the window and the standard output show it: colour codes and
// control characters removed (line breaks kept, as CR LF when `crlf`), every
// copy of the console password replaced by "****", and at most `maxSize`
// bytes, cut at a line's end where one is near.
std::string ShownReplyText(std::string_view text, std::string_view consolePassword, std::size_t maxSize,
                           bool crlf);

// `text` with every copy of the console password replaced by "****", for vexlar.log.
std::string WithoutPassword(std::string_view text, std::string_view consolePassword);
