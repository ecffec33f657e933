// The system's error texts as the user reads them: the places a text keeps for
// a name are filled with the name of what failed.
#include "platform/system_error.h"

#include <gtest/gtest.h>

namespace {

// Every numbered insert is replaced by the subject, whatever its number (%1, %2, %12), and a
// !format! part after it is dropped. An empty subject becomes kUnnamedSubject.
TEST(SystemError, InsertsAreFilledWithTheSubject) {
    const std::string exe = "C:\\Games\\EF\\stvoyHM.exe";
    struct Case {
        const char* text;
        std::string subject;
        std::string filled;
    };
    // The escapes are handled too: %% gives one percent, %. a period, %n a line end, %t a tab, and
    // %0 cuts the text off there. A lone trailing percent, a percent inside the subject and an
    // unclosed !… stay as written.
    const Case cases[] = {
        {"Bad EXE format for %1.", exe, "Bad EXE format for " + exe + "."},
        {"%1 is not a valid Win32 application.", exe, exe + " is not a valid Win32 application."},
        {"The operating system cannot run %1.", exe, "The operating system cannot run " + exe + "."},
        {"Cannot run %1!s! in Win32 mode.", exe, "Cannot run " + exe + " in Win32 mode."},
        {"From %1 to %2, then %12.", "X", "From X to X, then X."},
        {"Bad EXE format for %1.", "", std::string("Bad EXE format for ") + kUnnamedSubject + "."},
        // The escapes the system leaves beside the inserts.
        {"100%% sure%.", "X", "100% sure."},
        {"Line one.%nLine two.%tTabbed.", "X", "Line one.\nLine two.\tTabbed."},
        {"Shown%0 never shown", "X", "Shown"},
        {"A name with a percent: %1", "50% off", "A name with a percent: 50% off"},
        {"Ends in %", "X", "Ends in %"},
        {"No inserts here.", "X", "No inserts here."},
        {"%1!unclosed", "X", "X!unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillMessageInserts(c.text, c.subject), c.filled) << c.text;
}

TEST(SystemError, EveryDescriptionOfThisSystemHasItsInsertsFilled) {
    // Runs error numbers 1 to 1999 with an executable path as subject. Each result must keep its
    // number and have a nonempty description. The first percent sign, if any, must not be followed
    // by a digit, so no insert is left unfilled.
    for (std::uint32_t number = 1; number < 2000; ++number) {
        const SystemError error = SystemErrorFromNumber(number, "C:\\Games\\EF\\stvoyHM.exe");
        EXPECT_EQ(error.number, number);
        const std::size_t percent = error.description.find('%');
        const bool insertLeft = percent != std::string::npos && percent + 1 < error.description.size() &&
                                error.description[percent + 1] >= '0' && error.description[percent + 1] <= '9';
        EXPECT_FALSE(insertLeft) << number << ": " << error.description;
        EXPECT_FALSE(error.description.empty()) << number;
    }
}

}  // namespace
