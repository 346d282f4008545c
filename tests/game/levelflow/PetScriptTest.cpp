// The real game binary, headless, plays a level with each pet of the content in
// the saved pet slot (tests/scripts/pet_*.txt): its bullets and their damage
// numbers, and its passive effect where it can be measured in play.
#include <gtest/gtest.h>

#include <string>

#include "support/GameScript.h"

namespace {

class PetScriptTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PetScriptTest, PlaysALevelWithThePet) {
    EXPECT_TRUE(test::RunGameScript(std::string("pet_") + GetParam() + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(Pets, PetScriptTest, ::testing::Values("bat", "drone", "owl", "turtle", "dragon"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
