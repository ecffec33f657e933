#pragma once
// An operating-system error as the user is told about it: its number and the
// system's own description of it.
#include <cstdint>
#include <string>
#include <string_view>

struct SystemError {
    std::uint32_t number = 0;
    std::string description;  // UTF-8, without a trailing line break
};

// The error of the last failed system call on this thread. `subject` names
// what the call was about (a file's full path, say): where the system's
// description has a place for a name ("Bad EXE format for %1."), it is filled
// with `subject`.
SystemError LastSystemError(const std::string& subject = {});

// The error with the given system error number; `subject` as above.
SystemError SystemErrorFromNumber(std::uint32_t number, const std::string& subject = {});

// Well-known errors, numbered as the platform numbers them.
SystemError EndOfFileError();
SystemError NameTooLongError();

// The error as the user reads it: its description, then its number in
// brackets, "Access is denied. (error 5)"; the description alone when the
// error has no number (a refusal of Vexlar's own).
std::string SystemErrorText(const SystemError& error);

// What fills a place for a name when the failing call had no subject.
inline constexpr char kUnnamedSubject[] = "(unnamed)";

// A system message text as the user reads it: every numbered insert (%1 to
// %99, with or without a !format! part) becomes `subject` (kUnnamedSubject
// when empty), and the escapes the system leaves in place alongside them are
// resolved: "%n" a line break, "%t" a tab, "%0" the end of the text, and "%"
// before any other character that character ("%%" gives "%").
std::string FillMessageInserts(std::string_view text, std::string_view subject);
