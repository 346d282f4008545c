// The locale of messages from the environment: LC_ALL over LC_MESSAGES over LANG,
// an empty variable counting as unset.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/host/SystemLocale.h"

namespace {

TEST(SystemLocaleTest, TheFirstSetVariableOfLcAllLcMessagesAndLangNamesTheLocale) {
    using Environment = std::map<std::string, std::string>;
    // The rows add variables of rising priority to the same LANG. In the fourth, LC_ALL is present
    // but empty, so the answer must fall back to LANG.
    const struct {
        Environment environment;
        const char* locale;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es_ES.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "C"}}, "C"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "de_DE.UTF-8"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Stands in for getenv: null for a name that is absent, an empty string for one set to
        // nothing. The pointer leads into the row's own map, which outlives the call.
        const std::string locale = engine::LocaleFromEnvironment([&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(locale, c.locale) << c.environment.size() << " variables";
    }
}

}  // namespace
