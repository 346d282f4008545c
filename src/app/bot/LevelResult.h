#pragma once
// What one attempt at a level came to, as the bot saw it on the screen: the
// result panel, the clock and health left, its throws and the damage numbers
// they raised (a head shot shows the large number), the best combo on the
// counter, and the coins the menu showed before and after.
#include <cstdint>
#include <string>

namespace app::bot {

struct LevelResult {
    int         level       = 0;
    double      skill       = 0;
    uint64_t    seed        = 0;
    bool        won         = false;
    double      timeLeft    = 0;  // seconds on the level clock at the end
    int         healthLeft  = 0;
    int         throws      = 0;
    int         hits        = 0;
    int         headShots   = 0;
    int         bestCombo   = 0;
    int         relives     = 0;
    int         coinsEarned = 0;  // the claim after the level
    int         coinsSpent  = 0;  // the shop before it
    std::string weapon;           // the weapon thrown most
    double      seconds = 0;      // game seconds the attempt took
};

}  // namespace app::bot
