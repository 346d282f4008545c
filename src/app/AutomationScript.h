#pragma once
// Automation scripts drive the game headless: tests, balance checks, demos.
// One command a line; blank lines and lines starting with '#' are skipped.
//
//   wait S                      let S seconds of game time pass (unscaled: also while paused)
//   until NAME OP VALUE [T]     wait until the condition holds; fail after T seconds (default 30)
//   expect NAME OP VALUE        fail unless the condition holds now
//   touch FINGER down|move|up X Y   a synthetic touch, screen pixels, origin bottom-left
//   drag X1 Y1 X2 Y2 S          finger 0 down at (X1, Y1), moved to (X2, Y2) over S seconds, up
//   tap NODE                    clicks an interface node (full path, or a name unique among visible nodes)
//   background | foreground     the app goes to the background / comes back
//   focus lost | focus gained   another window comes in front of the game / goes
//   key escape                  presses and releases Escape (Android's back key), as the keyboard does
//   clock +S                    the device's clock jumps S seconds ahead (at most kMaxClockJump)
//   restart                     quit and launch again on the same data folder
//   echo TEXT                   prints TEXT on standard output at once, for tools that watch a run
//                               (a mark written after a command has been carried out)
//   ad reward|close|fail        answers the advertisement on screen: watched to its reward and closed,
//                               closed at once, or broken off by a playback failure
//   ad network SETTINGS         the local ad network from now on, as --ads takes them (fill=0,latency=1)
//   store buy PACK              buys coin pack PACK (1, 2, ...) as its buy button does
//   store confirm|cancel|fail   answers the store's confirmation page: paid, cancelled by the
//                               player, or the payment declined
//   store kill                  the app is killed on the spot (nothing flushed or closed)
//   screenshot FILE             writes a PNG of the current frame
//   throw ANGLE DRAG            aims and throws through synthetic touches (finger 0): down on the
//                               player's aim pivot, pulled back over 0.1 s so that the throw leaves at
//                               ANGLE degrees (0 to the right, counter-clockwise) with a drag of DRAG
//                               world units, held 0.1 s, released; with no level in play the touches
//                               land off the screen and reach nothing
//   dev open-levels | dev coins N | dev wipe
//                               development actions (development builds only, see DevActions.h)
//   set pref.KEY VALUE          writes a save key (a whole number where the key holds one or is new
//                               and VALUE is one, else a text); the game reads it when it next looks,
//                               so follow it with restart for what is read at launch
//   set flag.IsOpenLetter True|False   the controller's letters switch for this launch (off in
//                               the shipped game); turned on after the boot it builds the letters
//                               page at once
//   repeat N COMMAND            COMMAND (any line of this list) N times over, one after another
//   repeat N                    the lines up to the matching "end" N times over; blocks nest
//   ...
//   end
//   include FILE                the commands of FILE (a path relative to the folder of the script
//                               that includes it) in place of this line; a file may not include
//                               itself, directly or through others
// A repeat's count is a whole number from 1 to kMaxRepeat. Repeats and includes are
// unrolled as the script is read: the runner sees plain commands, each naming the
// file and line it was written on, so a failure inside an included file names that
// file.
// NAME is a value the game exposes (pref.<Key>, money, page, flag.isPlay,
// text NODE, visible NODE, anim NODE (the animation on track 0 of the
// node's interface skeleton, or None), ...); OP is one of == != < <= > >=. Numbers compare
// as numbers, anything else as text (== and != only). VALUE is the rest of the line.
// Names for the fight: player.combo, aim.angle (degrees, after the bands),
// aim.aiming and aim.dots (True/False), weapons.thrown (weapons thrown in this
// level), weapons.angle (launch angle of the last one), weapons.alive (thrown
// weapons still in the level: flying, bouncing or stuck), damage.last (the
// newest floating damage number while one is on screen), zombie.health SLOT
// (health of the zombie spawned SLOT-th, from 0; 0 once it is gone), zombie.x
// SLOT (its world x; the player stands at -5.4), slot.limit SLOT (throws left,
// -1 unlimited), slot.selected, and wall.offset (how far the wall that ends
// thrown weapons stands beyond the view's right edge, world units). Names of the
// ads: ad.showing (the kind of the video on screen, Revive, TimeReward,
// TripleReward or GiftReward, or None), ad.ready KIND (True/False), ad.banner
// (True while the banner is shown) and ad.loads (loads asked of the network so far).
// url.opened: the last address the game opened (headless runs record it), or None.
// The coin ledger: ledger.sum (the opening balance plus every reason's total: the
// balance), ledger.REASON (the coins booked under REASON: opening, level, triple,
// daily, bank, offline, gift, letter, pack, buy, upgrade, dev) and ledger.REASON.count.
// coins.flying: coins of the letters page's fly-in still on their way to its counter.
// Names of the store: store.pending (the product on the confirmation page, or
// None) and store.unfinished (paid purchases the game has not finished).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace app {

// The longest jump of "clock +S": the whole calendar the game's dates span (a date
// past its end stays at 9999-12-31 23:59:59).
inline constexpr double kMaxClockJump = 315537897599;

// Messages quote at most this many bytes of a script line or a value; a longer one
// is cut and its length given, so that a damaged script cannot flood the log.
inline constexpr size_t kMaxEcho = 200;
std::string             Echo(std::string_view text, size_t limit = kMaxEcho);

// The longest script the host reads.
inline constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// The largest count of a "repeat", the most commands a script may unroll to and
// how deep includes may nest.
inline constexpr int    kMaxRepeat         = 10000;
inline constexpr size_t kMaxScriptCommands = 200000;
inline constexpr int    kMaxIncludeDepth   = 16;

struct ScriptCommand {
    int                      line = 0;
    std::string              verb;
    std::vector<std::string> args;  // for until/expect: NAME, [ARG], OP, VALUE (, TIMEOUT)
    std::string              text;  // the line as written, for messages
    std::string              file;  // the script the line is written in (the one included, for an include)
};

struct Condition {
    std::string name;
    std::string argument;  // the node of "text NODE" and "visible NODE"
    std::string op;
    std::string value;
    double      timeout = 30;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string                error;  // "FILE:LINE: message" when the script is malformed
    bool                       ok() const { return error.empty(); }
};

// How "include" gets a file's text: the text, or nullopt with `error` naming the
// file and the reason. ReadScriptFile reads it from the disk (at most kMaxScriptBytes).
using ScriptReader = std::function<std::optional<std::string>(const std::string& path, std::string& error)>;
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

// `fileName` names the script in messages and is where its includes are found from.
ParsedScript ParseScript(const std::string& text, const std::string& fileName,
                         const ScriptReader& read = ReadScriptFile);
Condition    ConditionOf(const ScriptCommand& command);

// What a script needs of the running game. The host implements it.
class ScriptHost {
public:
    virtual ~ScriptHost()              = default;
    virtual double GameSeconds() const = 0;  // unscaled seconds since this launch
    virtual void   Touch(int finger, const std::string& phase, engine::Vector2 screen) = 0;
    virtual void   SetBackground(bool background)                                      = 0;
    virtual void   SetFocus(bool focused)                                              = 0;
    virtual void   PressKey(int key)                                                   = 0;
    virtual void   AdvanceClock(double seconds)                                        = 0;
    virtual void   RequestRestart()                                                    = 0;
    // The current value of NAME (with its argument), or nullopt with `error` set.
    virtual std::optional<std::string> Query(const std::string& name, const std::string& argument,
                                             std::string& error) = 0;
    // Where "throw" puts its finger in screen pixels: down at `from`, pulled to `to`.
    // The default lies off the screen, where the touches reach nothing.
    virtual void PlanThrow(double angle, double drag, engine::Vector2& from, engine::Vector2& to);
    // Commands served by later layers (tap, ad, screenshot, set): false with `error`
    // set when the command cannot be carried out.
    virtual bool Execute(const ScriptCommand& command, std::string& error) = 0;
};

// Compares `actual` with `expected` under `op`; false with `error` set for an
// operator that does not apply to texts.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected, std::string& error);

class ScriptRunner {
public:
    enum class State { Running, Finished, Failed };

    static constexpr double kThrowPull = 0.1;  // seconds the "throw" finger takes to pull back
    static constexpr double kThrowHold = 0.1;  // ... and holds the aim before the release

    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName);

    // Runs what is due this frame. Called by the host once per frame, before the frame.
    State              Update(ScriptHost& host);
    State              state() const { return current; }
    const std::string& Failure() const { return failure; }
    // After a restart the runner goes on with the next command in the new launch.
    void OnRelaunched() {
        waitingForRelaunch = false;
        startedAt.reset();
    }

private:
    bool Fail(const ScriptCommand& c, const std::string& why);
    bool Step(ScriptHost& host, const ScriptCommand& c);  // true when the command is complete

    std::vector<ScriptCommand> commands;
    std::string                fileName;
    size_t                     next    = 0;
    State                      current = State::Running;
    std::string                failure;
    std::optional<double>      startedAt;               // game seconds when the current command began
    engine::Vector2            throwFrom{}, throwTo{};  // the finger's way for the running "throw"
    bool                       waitingForRelaunch = false;
};

}  // namespace app
