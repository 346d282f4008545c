// tests/scripts/language.txt and language_locale.txt: the language follows the
// system's locale until the player chooses one on the settings page; the choice
// applies at once to the open pages and is kept in the save.
#include <gtest/gtest.h>

#include "support/GameScript.h"

namespace {

TEST(LanguageScriptTest, TheSettingsPageSwitchesTheLanguageAtOnceAndKeepsIt) {
    EXPECT_TRUE(test::RunGameScript("language.txt"));
}

TEST(LanguageScriptTest, WithoutAChoiceTheSystemLocaleNamesTheLanguage) {
    EXPECT_TRUE(test::RunGameScript("language_locale.txt", {}, "de_DE.UTF-8"));
}

}  // namespace
