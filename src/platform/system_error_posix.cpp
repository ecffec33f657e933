#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

SystemError LastSystemError() { return SystemErrorFromNumber(static_cast<std::uint32_t>(errno)); }

SystemError SystemErrorFromNumber(std::uint32_t number) {
    return SystemError{number, std::strerror(static_cast<int>(number))};
}


SystemError EndOfFileError() { return SystemErrorFromNumber(ENODATA); }

SystemError NameTooLongError() { return SystemErrorFromNumber(ENAMETOOLONG); }
