/*
 * SystemLocale has two bodies chosen at compile time; outside Android it passes std::getenv to
 * LocaleFromEnvironment, which works over whatever lookup it is given.
 */
#include "platform/host/SystemLocale.h"

#include <cstdlib>

#if defined(__ANDROID__)
#include <SDL.h>
#endif

namespace engine {

std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name); value && *value) return value;
    return {};
}

std::string SystemLocale() {
#if defined(__ANDROID__)
    std::string locale;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            locale = locales[0].language;
            // Language "de" with country "DE" gives "de_DE"; without a country the result stays
            // "de".
            if (locales[0].country) locale += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    return locale;
#else
    return LocaleFromEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

}  // namespace engine
