// The daily restart's time of day, as "Restart every day at" takes it.
#include "setup/daily_restart_time.h"
#include "setup/settings_refusal.h"

#include <gtest/gtest.h>

namespace {

// Time is read as minutes after midnight, so "04:30" gives 4 × 60 + 30 = 270. Only two-digit hours
// 00 to 23, a colon and two-digit minutes 00 to 59 are accepted, with no spaces around them.
TEST(DailyRestartTime, IsHoursAndMinutesOrNothing) {
    EXPECT_EQ(ReadTimeOfDay("00:00"), 0);
    EXPECT_EQ(ReadTimeOfDay("04:30"), 270);
    EXPECT_EQ(ReadTimeOfDay("23:59"), 1439);
    for (const char* text : {"24:00", "12:60", "4:30", "04:3", "0430", "04-30", "ab:cd", " 04:30", "04:30 ", ""}) {
        EXPECT_FALSE(ReadTimeOfDay(text)) << text;
        // Empty text is not refused, since it means no daily restart; that is checked after the
        // loop.
        if (*text == '\0') continue;
        const std::optional<std::string> refusal = DailyRestartRefusal(text);
        ASSERT_TRUE(refusal) << text;
        EXPECT_NE(refusal->find("\"Restart every day at\" takes a time of day as HH:MM"), std::string::npos);
    }
    EXPECT_FALSE(DailyRestartRefusal("")) << "empty: no daily restart";
    EXPECT_FALSE(DailyRestartRefusal("04:30"));
}

TEST(DailyRestartTime, ASetupWithAnotherTimeIsRefusedBeforeAnythingIsWritten) {
    ServerSetup setup;
    // A non-empty rotation keeps EmptyRotation::Refused from causing the refusal, so only the time
    // can.
    setup.rotation = {"Assimilation"};
    setup.settings.dailyRestart = "25:00";
    const std::optional<std::string> refusal = SetupRefusal(setup, EmptyRotation::Refused);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("\"Restart every day at\" takes a time of day"), std::string::npos) << *refusal;
    setup.settings.dailyRestart = "23:59";
    EXPECT_FALSE(SetupRefusal(setup, EmptyRotation::Refused));
}

}  // namespace
