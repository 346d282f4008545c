#pragma once
// The locale the player's system asks texts in, as "de_DE.UTF-8" or "es-MX":
// on Android the device's first preferred language (SDL_GetPreferredLocales),
// elsewhere the environment as POSIX reads it for messages: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty. Empty when none is.
#include <functional>
#include <string>

namespace engine {

std::string SystemLocale();
// The environment rule on its own, over a getenv-like lookup (tests).
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
