#pragma once
// What one attempt at a level came to, as the bot saw it on the screen: the
// result panel, the clock and health left, its throws and the damage numbers
// they raised (a head shot shows the large number), the best combo on the
// counter, the coins the menu showed before and after, and what the weapon
// panel offered next when the level was started.
#include <cstdint>
#include <string>

namespace app::bot {

struct LevelResult {
    int         level        = 0;
    double      skill        = 0;
    uint64_t    seed         = 0;
    bool        won          = false;
    double      timeLeft     = 0;  // seconds on the level clock at the end
    int         clock        = 0;  // the level's clock at its start
    int         healthLeft   = 0;
    int         throws       = 0;
    int         hits         = 0;
    int         headShots    = 0;
    int         bestCombo    = 0;
    int         relives      = 0;
    int         coinsEarned  = 0;  // the claim after the level
    int         coinsSpent   = 0;  // the shop before it: weapons bought and upgraded
    int         coinsHeld    = 0;  // the coins in hand when the level was started
    int         weaponPrice  = 0;  // the next weapon's price on the panel then, 0 when none was on offer
    int         upgradePrice = 0;  // the upgrade's price on the panel then, 0 when none was on offer
    std::string weapon;            // the weapon thrown most
    double      seconds = 0;       // game seconds the attempt took
};

}  // namespace app::bot
