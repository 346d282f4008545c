// The real game binary, headless, on a fresh data folder: the pets page
// (tests/scripts/pets_page.txt) and a monster's first-meeting introduction
// (tests/scripts/monster_intro.txt).
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(PetPageScriptTest, TagsAndAttackFollowTheSaveAndAnEquipKeepsOverARestart) {
    EXPECT_TRUE(test::RunGameScript("pets_page.txt"));
}

TEST(MonsterIntroScriptTest, TheFirstLevelWithANewKindStopsForItOnceAndNeverAfterARestart) {
    EXPECT_TRUE(test::RunGameScript("monster_intro.txt"));
}

}  // namespace
