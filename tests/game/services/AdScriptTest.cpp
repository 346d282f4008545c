// The real game binary, headless, on the local ad network: level 1 is lost on
// time and relived through the relive video, or lost when that video is closed
// early; and a video that failed to load
// shows "AD not ready yet!" until a later press finds one.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(AdScriptTest, ALostLevelIsRelivedThroughTheVideo) { EXPECT_TRUE(test::RunGameScript("ad_relive.txt")); }

TEST(AdScriptTest, AReliveVideoClosedEarlyLosesTheLevel) { EXPECT_TRUE(test::RunGameScript("ad_relive_closed.txt")); }

// tests/scripts/relive_panel_closed_by_retry.txt: Retry or Home while the relive panel still
// counts down closes it; the next attempt aims and is not settled by the old countdown.
TEST(AdScriptTest, ARelivePanelIsClosedByRetryAndHome) {
    EXPECT_TRUE(test::RunGameScript("relive_panel_closed_by_retry.txt"));
}

// tests/scripts/relive_video_outlasts_countdown.txt: the countdown stands still while the
// relive video plays, so a long video's reward revives a level still in play.
TEST(AdScriptTest, AReliveVideoLongerThanTheCountdownStillRevives) {
    EXPECT_TRUE(test::RunGameScript("relive_video_outlasts_countdown.txt"));
}

TEST(AdScriptTest, AVideoThatFailedToLoadIsFoundByALaterPress) { EXPECT_TRUE(test::RunGameScript("ad_not_ready.txt")); }

}  // namespace
