// tests/scripts/letters.txt on the real game binary: level 1 unlocks its letter,
// reading it pays once, and a restart pays nothing more.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(LetterScriptTest, ALetterUnlockedByItsLevelPaysOnceAcrossARestart) {
    EXPECT_TRUE(test::RunGameScript("letters.txt"));
}

}  // namespace
