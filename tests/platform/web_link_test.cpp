// OpenAddress hands the address to the shell's "open" verb. An executable is
// the one address whose opening a test can watch without a browser: the
// stand-in game records how it was started.
#include "platform/web_link.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/stand_in_report.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(Hyperlink, OpensTheAddressWithTheShellInANormalWindow) {
    TempFolder folder;
    const fs::path program = folder.path() / "opened by the shell.exe";
    fs::copy_file(VEXLAR_STAND_IN_GAME, program);
    const fs::path report = folder.path() / "report.txt";
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report.wstring().c_str());

    OpenAddress(nullptr, folder.text("opened by the shell.exe"));
    const auto opened = WaitForStandInReport(report);
    ASSERT_TRUE(opened) << "nothing was opened within 20 s";
    EXPECT_TRUE(SameFolder(opened->exe, folder.text("opened by the shell.exe"))) << opened->exe;
    EXPECT_EQ(opened->show, std::to_string(SW_SHOWNORMAL));
    EXPECT_EQ(opened->cmdline.find("+set"), std::string::npos) << "no parameters: " << opened->cmdline;

    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    RemoveWhenFree(program);
}

}  // namespace
