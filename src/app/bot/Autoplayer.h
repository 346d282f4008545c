#pragma once
// A player for the whole game: it reads what a player sees (the zombies
// walking in, their kinds, its own health, the level clock, the weapon bar
// with its counts, the aim dots) and answers with what a player's fingers
// do, through the same ScriptHost the automation scripts use: touches on the
// player to aim and throw, a finger on the open field to retreat, taps on the
// weapon slots, the relive and claim buttons, answers to the ad on screen.
// Nothing is thrown, bought or won by calling the game directly.
//
//   Autoplayer bot({.skill = 0.9, .firstLevel = 1, .lastLevel = 3, .seed = 7});
//   while (bot.Update(host) == Autoplayer::State::Playing) application.RunFrame();
//   for (const LevelResult& r : bot.Results()) ...
//
// Skill runs from 0 to 1. As it falls the bot reacts later, aims and pulls
// less steadily, stops leading walking zombies, aims at bodies rather than
// heads, retreats less and keeps to the first weapon; below 0.4 it gives up
// instead of watching the relive video. Everything it decides comes from its
// own random numbers, seeded, so a seed plays the same session every time; it
// never draws on the game's random numbers, so a recorded session replays
// without it.
//
// Between levels, at the main menu, it claims what is offered and buys along
// the weapon panel's chains while the coins last (by the buttons' names, when
// the menu has them), then picks the level: the stored current level is set
// to it (the developer's level pick, as the test scripts do) and the start
// button is tapped. A lost level is not retried; the next one follows.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/bot/LevelResult.h"
#include "platform/core/Math.h"

namespace app {
class ScriptHost;
struct ScriptCommand;
}  // namespace app

namespace app::bot {

struct AutoplaySettings {
    double   skill      = 0.8;
    int      firstLevel = 0;  // 0: the stored current level
    int      lastLevel  = 0;  // 0: through the last level of the table
    uint64_t seed       = 1;
};

class Autoplayer {
public:
    enum class State { Playing, Finished, Failed };

    explicit Autoplayer(AutoplaySettings settings);

    // Called by the host once per frame, before the frame.
    State                           Update(ScriptHost& host);
    const std::vector<LevelResult>& Results() const { return results; }
    const std::string&              Failure() const { return failure; }
    const AutoplaySettings&         Settings() const { return settings; }
    // The failure is the request's (levels the game does not have), not the game's.
    bool BadRequest() const { return badRequest; }

private:
    enum class Phase { Menu, Starting, Fighting, Settling, Claiming };

    struct Seen {  // a zombie as the player sees it
        int             slot   = 0;
        int             kind   = 0;
        float           health = 0, range = 0;
        engine::Vector2 position{}, head{}, body{}, velocity{};
        bool            onScreen = false;
    };
    struct Track {
        engine::Vector2 position{};
        engine::Vector2 velocity{};
        double          at = 0;
    };
    struct Throw {  // the fingers' plan for one throw, frame by frame
        int             frame  = 0;
        int             target = -1;  // the zombie slot aimed at
        engine::Vector2 from{}, to{};
        double          angleError = 0, dragError = 0;
        bool            lob = false, head = false;
    };

    void MenuStep(ScriptHost& host, double now);
    void FightStep(ScriptHost& host, double now);
    void SettleStep(ScriptHost& host, double now);
    void ClaimStep(ScriptHost& host, double now);

    std::vector<Seen>              Look(double now);
    void                           CountHits();
    const Seen*                    ChooseTarget(const std::vector<Seen>& zombies) const;
    int                            ChooseSlot(const std::vector<Seen>& zombies, const Seen& target) const;
    bool                           Aim(ScriptHost& host, const Seen& target, engine::Vector2 launch, double lead);
    void                           ContinueThrow(ScriptHost& host, const std::vector<Seen>& zombies);
    engine::Vector2                LaunchGuess() const;
    std::optional<engine::Vector2> DotsStart() const;

    bool Tap(ScriptHost& host, const std::string& node);
    bool Visible(ScriptHost& host, const std::string& node);
    // The coins on a button's price label while the button is shown, else 0.
    int  PriceOnButton(ScriptHost& host, const std::string& button, const std::string& label);
    bool Execute(ScriptHost& host, ScriptCommand command);
    void Fail(const std::string& why);
    void BeginLevelRecord(double now);

    double Normal(double sigma);
    double Uniform(double lo, double hi);

    AutoplaySettings         settings;
    std::mt19937_64          random;
    State                    state = State::Playing;
    Phase                    phase = Phase::Menu;
    std::string              failure;
    bool                     badRequest = false;
    std::vector<LevelResult> results;
    LevelResult              current;

    int    level        = 0;  // the level being played (or next)
    double phaseSince   = 0;
    double nextActionAt = 0;
    int    menuActions  = 0;
    int    moneyBefore  = 0;
    int    spentAtMenu  = 0;  // coins the purchases of this menu visit took
    bool   settled      = false;
    bool   reliveAsked  = false;
    double reliveSeenAt = -1;
    double introSeenAt  = -1;  // when the introduction's pause panel came up
    double levelStart   = 0;

    std::optional<Throw>       throwing;
    std::optional<double>      retreatUntil;
    double                     targetSeenAt = -1;
    int                        targetSlot   = -1;
    double                     lastRetreat  = -100;
    engine::Vector2            tipOffset{0.45f, 0.35f};  // from the pivot to the weapon's tip, as last seen
    std::map<int, Track>       tracks;
    std::map<std::string, int> weaponThrows;
    std::vector<int>           damageStamps;  // per damage-number copy: its stamp when last seen, 0 hidden
};

}  // namespace app::bot
