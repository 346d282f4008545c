// The real game binary, headless: Escape, which is also Android's back key, closes
// the top pop-up or page, pauses and resumes a level, and leaves alone what must
// be answered (tests/scripts/back_key.txt).
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(BackKeyScriptTest, BackClosesTheTopScreenAndPausesALevel) { EXPECT_TRUE(test::RunGameScript("back_key.txt")); }

}  // namespace
