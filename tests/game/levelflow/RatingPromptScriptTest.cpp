// tests/scripts/rating_prompt.txt on the real game binary: the first win of
// level 5 offers the rating box, whose rate button opens the store page.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(RatingPromptScriptTest, TheBoxAfterLevelFiveOpensTheStorePage) {
    EXPECT_TRUE(test::RunGameScript("rating_prompt.txt"));
}

}  // namespace
