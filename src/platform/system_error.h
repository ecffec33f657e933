#pragma once
// An operating-system error as the user is told about it: its number and the
// system's own description of it.
#include <cstdint>
#include <string>

struct SystemError {
    std::uint32_t number = 0;
    std::string description;  // UTF-8, without a trailing line break
};

// The error of the last failed system call on this thread.
SystemError LastSystemError();

// The error with the given system error number.
SystemError SystemErrorFromNumber(std::uint32_t number);

// Well-known errors, numbered as the platform numbers them.
SystemError EndOfFileError();
SystemError NameTooLongError();
