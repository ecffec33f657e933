/*
 * POSIX side of system_error.h. Errno numbers are described by strerror, and that text goes
 * through FillMessageInserts like the Windows text, so a '%' in it is read as an escape.
 */
#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

SystemError LastSystemError(const std::string& subject) {
    return SystemErrorFromNumber(static_cast<std::uint32_t>(errno), subject);
}

SystemError SystemErrorFromNumber(std::uint32_t number, const std::string& subject) {
    return SystemError{number, FillMessageInserts(std::strerror(static_cast<int>(number)), subject)};
}

SystemError EndOfFileError() { return SystemErrorFromNumber(ENODATA); }

SystemError NameTooLongError() { return SystemErrorFromNumber(ENAMETOOLONG); }
