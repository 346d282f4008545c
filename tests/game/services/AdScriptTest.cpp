// The real game binary, headless, on the local ad network: level 1 is lost on
// time and relived through the relive video, or lost when that video is closed
// early; and a video that failed to load
// shows "AD not ready yet!" until a later press finds one.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(AdScriptTest, ALostLevelIsRelivedThroughTheVideo) { EXPECT_TRUE(test::RunGameScript("ad_relive.txt")); }

TEST(AdScriptTest, AReliveVideoClosedEarlyLosesTheLevel) { EXPECT_TRUE(test::RunGameScript("ad_relive_closed.txt")); }

TEST(AdScriptTest, AVideoThatFailedToLoadIsFoundByALaterPress) { EXPECT_TRUE(test::RunGameScript("ad_not_ready.txt")); }

}  // namespace
