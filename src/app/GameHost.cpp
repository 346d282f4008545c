/*
 * Runs the game from start to exit code: Run calls Start once, Frame until it returns false, then
 * Finish. Start checks the options and makes what outlives a launch, such as the clock, the
 * script, the bot, the analytics sinks and the recorder. Launch makes what belongs to one launch
 * (save store, ad network, billing, runtime), and Shutdown takes that down again, so a restart is
 * Shutdown followed by Launch on the same data folder. A script acts on the running game through
 * Execute and reads it through Query, which answers in text; failures travel as an error string or
 * as an exit code.
 */
#include "app/GameHost.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/DevActions.h"
#include "app/GameRuntime.h"
#include "app/GameState.h"
#include "app/SaveNotice.h"
#include "app/bot/Autoplayer.h"
#include "app/bot/BalanceReport.h"
#include "app/bot/BalanceSessions.h"
#include "app/bot/SessionRecorder.h"
#include "combat/AiHurt.h"
#include "combat/DamageTextPool.h"
#include "combat/ParabolaRay.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/ContentValidator.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/TableLoadReport.h"
#include "flow/UIManager.h"
#include "flow/UISaveNotice.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "platform/billing/LocalBillingStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceId.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/host/Application.h"
#include "platform/host/SdlVibrator.h"
#include "platform/host/SystemLocale.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiScript.h"
#include "services/CAdsManager.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/UICoinManager.h"
#include "ui/menu/UILetter.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"
#include "world/Pet.h"

namespace app {
namespace {
// The scene the game starts in; it holds the interface canvas and the game's services.
constexpr const char* kStartScene = "Menu";

// A stream's default format keeps six significant digits and drops trailing zeros: 2.0 gives "2",
// 0.1 + 0.2 gives "0.3" and 1234567.0 gives "1.23457e+06". std::to_string would print 2.0 as
// "2.000000".
std::string Shortest(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Turns a slot argument into an index below count, or returns -1 with the error set. The whole
// text must be the number: with a count of 10, "9" gives 9, while "10", "-1", "3x" and an empty
// text are refused. Callers must test for a negative result before they index with it.
int SlotArgument(const std::string& argument, size_t count, std::string& error) {
    int slot       = -1;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), slot);
    if (ec != std::errc() || end != argument.data() + argument.size() || slot < 0 || slot >= static_cast<int>(count)) {
        error = "'" + argument + "' is not a slot from 0 to " + std::to_string(static_cast<int>(count) - 1);
        return -1;
    }
    return slot;
}

// The names of the fight (aim, thrown weapons, hits); nullopt with `error`
// empty when `name` is none of them.
std::optional<std::string> FightQuery(const std::string& name, const std::string& argument, std::string& error) {
    // Filling the error is what tells Query that the name was known but has nothing to answer;
    // nullopt with an empty error would make it try its remaining names.
    auto none = [&](const char* what) -> std::optional<std::string> {
        error = std::string("no level is in play (no ") + what + ")";
        return std::nullopt;
    };
    if (name == "player.combo")
        return Player::init ? std::optional(std::to_string(Player::init->combo)) : none("player");
    // rfind with position 0 can match only at the start, so this is a prefix test. The branch
    // takes the whole "aim." family, and a name in it that no line below knows ends in the
    // "unknown name" error instead of falling through.
    if (name.rfind("aim.", 0) == 0 || name == "weapons.thrown" || name == "weapons.angle") {
        ParabolaRay* ray = ParabolaRay::init;
        if (!ray) return none("aiming component");
        if (name == "aim.angle") return Shortest(ray->angle);
        if (name == "aim.aiming") return std::string(ray->isTarget ? "True" : "False");
        if (name == "aim.dots") {
            const engine::GameObject* dots = ray->parabolaRayDot.Get();
            return std::string(dots && dots->ActiveInHierarchy() ? "True" : "False");
        }
        if (name == "weapons.thrown") return std::to_string(ray->thrown);
        if (name == "weapons.angle") return Shortest(ray->lastThrownAngle);
        error = "unknown name \"" + name + "\"";
        return std::nullopt;
    }
    if (name == "weapons.alive") {
        AiGenerate* spawner = AiGenerate::aiGenerate;
        if (!spawner || !spawner->weaponOBJ) return none("spawner");
        // Both searches collect into this one list, first under the weapon container and then
        // under each zombie that still exists; its size is the answer.
        std::vector<AiHurt*> weapons;
        spawner->weaponOBJ->GetComponentsInChildren<AiHurt>(weapons, true);
        // Stuck weapons ride along inside zombies, away from the container.
        for (const auto& ref : spawner->zombie)
            if (engine::GameObject* z = ref.Get()) z->GetComponentsInChildren<AiHurt>(weapons, true);
        return std::to_string(weapons.size());
    }
    if (name == "damage.last") {
        // The newest floating damage number still on screen: what the last hit dealt.
        DamageTextPool*      numbers = UIManager::init ? UIManager::init->damageTextPool.Get() : nullptr;
        // Picks the active slot with the highest activeIndex. With active slots numbered 4, 7 and
        // 5 it settles on 7; on a tie the earlier slot stays, because the comparison is strict.
        // With no active slot it stays null, and the label below is null too.
        const PoolOneStruct* newest  = nullptr;
        if (numbers)
            for (const PoolOneStruct& slot : numbers->pool)
                if (slot.isActive && slot.Obj && (!newest || slot.activeIndex > newest->activeIndex)) newest = &slot;
        const engine::TextMesh* label = newest ? newest->Obj->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
        if (!label) {
            error = "no damage number is on screen";
            return std::nullopt;
        }
        return label->text;
    }
    if (name == "zombie.health" || name == "zombie.x") {
        AiGenerate* spawner = AiGenerate::aiGenerate;
        if (!spawner) return none("spawner");
        const int slot = SlotArgument(argument, spawner->zombie.size(), error);
        if (slot < 0) return std::nullopt;
        // A slot's object can be missing, and the two names treat that differently: zombie.x is an
        // error, as there is no position to give, while zombie.health answers 0, the same as for a
        // zombie without health.
        engine::GameObject* z      = spawner->zombie[static_cast<size_t>(slot)].Get();
        Zombie*             zombie = z ? z->GetComponent<Zombie>() : nullptr;
        if (name == "zombie.x") {
            if (!z) {
                error = "the zombie of slot " + argument + " is not spawned or is gone";
                return std::nullopt;
            }
            return Shortest(z->transform()->Position().x);
        }
        return Shortest(zombie ? zombie->currenthp : 0);
    }
    // The pet taken into the level: bullets fired, shield points left, and the
    // world units the retreats have scrolled (the retreat pet speeds them up).
    if (name == "pet.shots" || name == "pet.shield") {
        if (!Pet::Instance) return none("pet");
        return std::to_string(name == "pet.shots" ? Pet::Instance->shotsFired : Pet::Instance->PetShieldHPValue);
    }
    if (name == "world.retreated")
        return Player::init ? std::optional(Shortest(Player::init->retreated)) : none("player");
    // slot.selected needs only the controller and ignores the argument; slot.limit also needs a
    // level record and a slot number within weaponLimit.
    if (name == "slot.limit" || name == "slot.selected") {
        if (!UIManager::init) return none("controller");
        if (name == "slot.selected") return std::to_string(UIManager::init->selected);
        if (!CurrentLevel::init) return none("level record");
        const int slot = SlotArgument(argument, CurrentLevel::init->weaponLimit.size(), error);
        if (slot < 0) return std::nullopt;
        return std::to_string(CurrentLevel::init->weaponLimit[static_cast<size_t>(slot)]);
    }
    return std::nullopt;
}
}  // namespace

GameHost::GameHost(Options opts) : options(std::move(opts)) {}

// After Finish this is a second Shutdown. It finds application null, so no time is added twice,
// and resetting the empty pointers does nothing. It does the real work when the run ended early,
// for example when a launch failed.
GameHost::~GameHost() { Shutdown(); }

// Takes XDG_DATA_HOME first, then HOME, then the current folder. A variable that is set but empty
// counts as not set. With only HOME=/home/player the result is
// /home/player/.local/share/undead-volley.
std::filesystem::path GameHost::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "undead-volley";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "undead-volley";
    return std::filesystem::current_path() / "undead-volley-data";
}

// Tries three places in order: the installed folder, the build's folder and the source folder. The
// last is returned without a look at the disk; Start reports an assets folder that does not exist.
std::filesystem::path GameHost::DefaultAssetsDir() {
    // An installed program finds its assets from its own place, wherever the prefix
    // is: <prefix>/games/undead-volley reads <prefix>/share/games/undead-volley
    // (UV_INSTALLED_ASSETS, the path between the two that the install rules set).
    std::error_code       error;
    // On a system without /proc the link cannot be read; the error is set rather than thrown, and
    // the search goes on with the build's folder.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = (program.parent_path() / UV_INSTALLED_ASSETS).lexically_normal();
        // The test asks for the scenes folder inside, so a program run from a build tree, where
        // this path leads nowhere useful, moves on to the next place.
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed;
    }
    // The build's assets folder holds the shipped assets together with the
    // generated sounds and the font.
    std::filesystem::path built(UV_BUILD_ASSETS);
    std::error_code       unreadable;
    if (std::filesystem::exists(built, unreadable)) return built;
    return std::filesystem::path(UV_SOURCE_ASSETS);
}

// Time of the current launch only, and 0 while no launch is up. Shutdown adds it to totalSeconds,
// so the time of the whole run is totalSeconds + GameSeconds().
double GameHost::GameSeconds() const { return application ? application->runtime().Timing().unscaledTime : 0.0; }

// A phase other than "down" or "move" lifts the finger. The touch is not recorded here: the finger
// observer set in Launch already writes a line for it, and a second one would double it in the
// recording.
void GameHost::Touch(int finger, const std::string& phase, engine::Vector2 screen) {
    engine::InputSystem& input = application->input();
    if (phase == "down")
        input.FingerDown(finger, screen);
    else if (phase == "move")
        input.FingerMove(finger, screen);
    else
        input.FingerUp(finger, screen);
}

// The line is recorded before the pause takes effect, so it carries the game time at which the
// change was asked for. SetFocus, by contrast, writes no line.
void GameHost::SetBackground(bool background) {
    Record(background ? "background" : "foreground");
    application->runtime().SetApplicationPaused(background);
}

void GameHost::SetFocus(bool focused) { application->runtime().SetApplicationFocus(focused); }

// Press and release reach the input system in one call, with no frame between them.
void GameHost::PressKey(int key) {
    engine::InputSystem& input = application->input();
    input.KeyPressed(key);
    input.KeyReleased(key);
}

// Whole seconds only: the cast drops the fraction in the recorded line and in the jump alike, so
// 90.9 is written as "clock +90" and moves the clock by 90.
void GameHost::AdvanceClock(double seconds) {
    Record("clock +" + std::to_string(static_cast<int64_t>(seconds)));
    clock->Jump(static_cast<int64_t>(seconds));
}

// Does nothing in a run without --record, so callers need no check of their own. The time given is
// that of the current launch; Frame tells the recorder about a restart through Relaunched.
void GameHost::Record(const std::string& line) {
    if (recorder) recorder->Note(GameSeconds(), line);
}

// Goes through the known names from top to bottom and answers with the first that matches; flags
// and other yes-or-no values read "True" or "False". The error must be empty on entry, because the
// step that asks FightQuery takes a filled error as its answer and stops there.
std::optional<std::string> GameHost::Query(const std::string& name, const std::string& argument, std::string& error) {
    if (name.rfind("pref.", 0) == 0) {
        std::string    key   = name.substr(5);
        nlohmann::json value = SaveValue(*store, key);
        if (value.is_null()) {
            error = "the save has no key \"" + key + "\"";
            return std::nullopt;
        }
        if (value.is_string()) return value.get<std::string>();
        // What is neither missing nor a text is read as a whole number, the only other kind of
        // value this branch expects from SaveValue.
        return std::to_string(value.get<int>());
    }
    if (name == "seconds") return std::to_string(GameSeconds());
    // The coin ledger: ledger.sum (the opening plus every reason's total, which is
    // the balance), ledger.REASON (that reason's total) and ledger.REASON.count.
    if (name.rfind("ledger.", 0) == 0) {
        if (!Data::init) {
            error = "the save store (Data) is not running";
            return std::nullopt;
        }
        const std::string asked = name.substr(7);
        if (asked == "sum") return std::to_string(Data::init->LedgerSum());
        // The position in the ledger is the numeric value of the Reason, so the loop turns each
        // number into its name and compares. Asking for a reason's bare name gives its total; the
        // same name with ".count" gives how often it was booked.
        const auto ledger = Data::init->GetLedger();
        for (int r = 0; r < Data::Reasons; ++r) {
            const std::string reason = Data::ReasonName(static_cast<Data::Reason>(r));
            if (asked == reason) return std::to_string(ledger[r].total);
            if (asked == reason + ".count") return std::to_string(ledger[r].count);
        }
        error = "unknown ledger name \"" + asked + "\"";
        return std::nullopt;
    }
    // Coins of the letters page's fly-in still on their way to the counter.
    if (name == "coins.flying") {
        UILetter* letters = UIManager::init ? UIManager::init->uILetter.Get() : nullptr;
        if (!letters || !letters->coinFly) {
            error = "the letters page has no coin fly-in";
            return std::nullopt;
        }
        return std::to_string(letters->coinFly->Flying());
    }
    // The last address the game opened (a headless run records them), or None.
    if (name == "url.opened") {
        // A run with a window uses the system's opener, so the cast gives null and the answer is
        // "None", the same as when nothing has been opened yet.
        const auto* recorded = dynamic_cast<const engine::RecordingUrlOpener*>(urlOpener.get());
        if (!recorded || recorded->Launched().empty()) return std::string("None");
        return recorded->Launched().back().back();
    }
    // These names share the need for a running controller; money also needs the save store. A flag
    // is looked up among the controller's flags and the one added below.
    if (name == "page" || name == "money" || name.rfind("flag.", 0) == 0) {
        UIManager* manager = UIManager::init;
        if (!manager) {
            error = "the game-flow controller (UIManager) is not running";
            return std::nullopt;
        }
        if (name == "page") return manager->GetCurrentUI();
        if (name == "money") {
            if (!Data::init) {
                error = "the save store (Data) is not running";
                return std::nullopt;
            }
            return std::to_string(Data::init->GetMoney());
        }
        const std::string flag  = name.substr(5);
        auto              flags = LevelFlags(*manager);
        // Whether the level scene is open (not a controller field).
        flags.emplace_back("isLevelScene",
                           engine::Runtime::Current().Scenes().GetSceneByName(UIManager::kMainScene) != nullptr);
        for (const auto& [flagName, value] : flags)
            if (flag == flagName) return std::string(value ? "True" : "False");
        error = "unknown flag \"" + flag + "\"";
        return std::nullopt;
    }
    // The level in play: zombies spawned so far and still alive, deaths counted, the player's health.
    if (name == "level.spawned" || name == "level.alive" || name == "level.deathCount" || name == "player.health") {
        if (name == "player.health") {
            if (!Player::init) {
                error = "no level is in play (no player)";
                return std::nullopt;
            }
            return std::to_string(Player::init->playerHealth);
        }
        if (name == "level.deathCount") {
            if (!CurrentLevel::init) {
                error = "no level is in play (no CurrentLevel)";
                return std::nullopt;
            }
            return std::to_string(CurrentLevel::init->deathCount);
        }
        if (!AiGenerate::aiGenerate) {
            error = "no level is in play (no spawner)";
            return std::nullopt;
        }
        // Slots without an object are skipped for both counts. Of 10 slots, with 6 holding an
        // object and 2 of those at 0 health, spawned is 6 and alive is 4. An inactive zombie
        // counts as spawned but not as alive.
        int spawned = 0, alive = 0;
        for (const auto& ref : AiGenerate::aiGenerate->zombie) {
            engine::GameObject* o = ref.Get();
            if (!o) continue;
            ++spawned;
            if (auto* z = o->GetComponent<Zombie>(); z && o->ActiveInHierarchy() && z->currenthp > 0) ++alive;
        }
        return std::to_string(name == "level.spawned" ? spawned : alive);
    }
    if (name.rfind("ad.", 0) == 0) return AdQuery(name, argument, error);
    // An empty product name means that no purchase is open, and it is reported as "None", as is
    // the case without a billing store.
    if (name == "store.pending")
        return billing && !billing->PendingProduct().empty() ? billing->PendingProduct() : std::string("None");
    if (name == "store.unfinished") return std::to_string(billing ? billing->UnfinishedPurchases().size() : 0);
    // How far the wall that ends thrown weapons stands beyond the view's right edge, in world units.
    if (name == "wall.offset") {
        engine::Camera*     camera = engine::Camera::main();
        engine::GameObject* wall   = Player::init ? Player::init->wall.Get() : nullptr;
        if (!camera || !wall) {
            error = "no level is in play (no camera or wall)";
            return std::nullopt;
        }
        // The screen's width in pixels is the x of its right edge, which the camera turns into a
        // world position to compare with the wall.
        const float right = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), 0, 0}).x;
        // Rounded to hundredths: a distance of 1.2345 becomes 123.45, then 123, then 1.23, printed
        // as "1.230000". A negative result means that the wall stands inside the view.
        return std::to_string(std::lround((wall->transform()->Position().x - right) * 100) / 100.0);
    }
    // An answer or a filled error ends the query here; only when FightQuery leaves both empty does
    // the search go on to the node names below.
    if (std::optional<std::string> fight = FightQuery(name, argument, error); fight || !error.empty()) return fight;
    if (name == "text") return engine::UiScript::NodeText(argument, error);
    if (name == "visible") {
        std::optional<bool> shown = engine::UiScript::NodeVisible(argument, error);
        if (!shown) return std::nullopt;
        return std::string(*shown ? "True" : "False");
    }
    if (name == "anim") {
        engine::GameObject* node = engine::UiScript::ResolveNode(argument, error);
        if (!node) return std::nullopt;
        auto* skeleton = node->GetComponent<engine::SkeletonGraphic>();
        if (!skeleton) {
            error = "node \"" + argument + "\" has no interface skeleton";
            return std::nullopt;
        }
        engine::AnimationState*   state = skeleton->GetAnimationState();
        // Only track 0 is looked at. A skeleton without a state, or with nothing on that track,
        // answers "None" rather than an error.
        const engine::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : std::string("None");
    }
    error = "unknown name \"" + name + "\"";
    return std::nullopt;
}

// Reached from Query for names that start with "ad.". It reads ads without a check, so it may be
// called only while a launch is up.
std::optional<std::string> GameHost::AdQuery(const std::string& name, const std::string& argument, std::string& error) {
    const CAdsManager* manager = CAdsManager::instance;
    // The kind of a placement, as the settings file names it.
    auto kind = [&](const std::string& placement) -> std::string {
        // Without the ad manager no placement can be matched to a kind, so the answer is "None"
        // even if a video is showing. A placement that is none of the four is given back under its
        // own id.
        if (!manager || placement.empty()) return "None";
        if (placement == manager->mPlacementId_rewardvideo_Revive) return "Revive";
        if (placement == manager->mPlacementId_rewardvideo_TimeReward) return "TimeReward";
        if (placement == manager->mPlacementId_rewardvideo_TripleReward) return "TripleReward";
        if (placement == manager->mPlacementId_rewardvideo_GiftReward) return "GiftReward";
        return placement;
    };
    if (name == "ad.showing") return kind(ads->ShowingVideo());
    if (name == "ad.banner") return std::string(ads->BannerShown() ? "True" : "False");
    if (name == "ad.loads") return std::to_string(ads->LoadsRequested());
    if (name == "ad.ready") {
        if (!manager) {
            error = "the ad manager (CAdsManager) is not running";
            return std::nullopt;
        }
        // Scripts name a kind, not a placement id: each of the four ids is turned into its kind
        // and compared with the argument, and the match decides which id is asked about.
        for (const std::string* placement :
             {&manager->mPlacementId_rewardvideo_Revive, &manager->mPlacementId_rewardvideo_TimeReward,
              &manager->mPlacementId_rewardvideo_TripleReward, &manager->mPlacementId_rewardvideo_GiftReward})
            if (kind(*placement) == argument)
                return std::string(ads->IsRewardedVideoReady(*placement) ? "True" : "False");
        error = "'" + argument + "' is not Revive, TimeReward, TripleReward or GiftReward";
        return std::nullopt;
    }
    error = "unknown name \"" + name + "\"";
    return std::nullopt;
}

// Works out where a finger must go down and come up for a throw at this angle in degrees. The base
// class fills both points first, and they stay as they are when there is no aiming component,
// pivot or camera.
void GameHost::PlanThrow(double angle, double drag, engine::Vector2& from, engine::Vector2& to) {
    ScriptHost::PlanThrow(angle, drag, from, to);  // off the screen unless a level is in play
    ParabolaRay*    ray    = ParabolaRay::init;
    engine::Camera* camera = engine::Camera::main();
    if (!ray || !ray->rayPointCenter || !camera) return;
    // The throw goes opposite to the pull: the finger ends DRAG units back from the pivot.
    const engine::Vector3 pivot = ray->rayPointCenter->Position();
    const double          theta = angle * 3.14159265358979323846 / 180;
    // With the pivot at (1, 1), an angle of 30 and a drag of 2, the finger ends at about (-0.73,
    // 0): x is 1 - 2 * 0.866 and y is 1 - 2 * 0.5. Both points are turned into screen positions
    // afterwards, since touches are given in those.
    const engine::Vector3 back{pivot.x - static_cast<float>(drag * std::cos(theta)),
                               pivot.y - static_cast<float>(drag * std::sin(theta)), pivot.z};
    const engine::Vector3 a = camera->WorldToScreenPoint(pivot), b = camera->WorldToScreenPoint(back);
    from = {a.x, a.y};
    to   = {b.x, b.y};
}

// Wraps ExecuteCommand to record what succeeded, as the verb and its arguments joined by spaces,
// such as "store buy 2". A command that fails leaves no line, and neither does "store kill", which
// does not return.
bool GameHost::Execute(const ScriptCommand& command, std::string& error) {
    const bool done = ExecuteCommand(command, error);
    // What the player did goes into the recording; a screenshot is the recorder's own business.
    if (done && recorder && command.verb != "screenshot") {
        std::string line = command.verb;
        for (const std::string& a : command.args) line += " " + a;
        Record(line);
    }
    return done;
}

// Carries out one command; false comes with the reason in the error. Arguments are read by
// position without a size check, so a command must arrive with the words its verb needs.
bool GameHost::ExecuteCommand(const ScriptCommand& command, std::string& error) {
    // This must stand before the general "set": that branch would cut off five letters and write a
    // save key named IsOpenLetter instead of switching the controller's field. A value other than
    // "True" switches it off.
    if (command.verb == "set" && command.args[0] == "flag.IsOpenLetter") {
        if (!UIManager::init) {
            error = "the game-flow controller (UIManager) is not running";
            return false;
        }
        UIManager::init->IsOpenLetter = command.args[1] == "True";
        // The boot builds the page when the switch is on by then; later, it is built here.
        UIManager* manager = UIManager::init;
        // Built here only when the level and prop loads are both over and the letter table exists;
        // until then the page is left to the boot.
        if (manager->IsOpenLetter && !manager->isLevelLoad && !manager->isPropLoad && ReadLetter::init)
            if (UILetter* letters = manager->uILetter.Get()) letters->InitLetter();
        return true;
    }
    if (command.verb == "set") {
        // A key that holds a whole number keeps holding one, and a key the save does not
        // hold yet gets one when the value is one (the game's texts are dates and record
        // lists, never a bare number); anything else is written as a text.
        const std::string key = command.args[0].substr(5);
        std::string       value;
        // The script parser split the value at spaces, so its words are joined again with one
        // space between them.
        for (size_t i = 1; i < command.args.size(); ++i) value += (i > 1 ? " " : "") + command.args[i];
        // GetString gives back its fallback for a key that holds no text, so getting this marker
        // back means that the key holds a number. It starts with a control character so that an
        // ordinary text will not equal it. The hex escape ends before the n, which is not a hex
        // digit.
        const std::string marker = "\x01not-a-text";
        const auto        whole  = [&value] {
            int number     = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            return !value.empty() && ec == std::errc() && end == value.data() + value.size();
        };
        // HasKey must be asked first, because a missing key would return the marker too. A new key
        // given "12" becomes a number and one given "12a" a text; a key that already holds a text
        // stays a text even when given "12".
        const bool isInt = store->HasKey(key) ? store->GetString(key, marker) == marker : whole();
        if (isInt) {
            int number     = 0;
            // Parsed again because a key that already holds a number comes here with its new value
            // unchecked: "12a" is refused, as is a number too large for an int, and the old value
            // stays.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "the save key \"" + key + "\" holds a whole number, not '" + value + "'";
                return false;
            }
            store->SetInt(key, number);
        } else {
            store->SetString(key, value);
        }
        return true;
    }
    if (command.verb == "screenshot") {
        if (application->SaveScreenshot(command.args[0])) return true;
        error = "the frame could not be written to " + command.args[0] + " (run with --screenshot or a window)";
        return false;
    }
    if (command.verb == "tap") return engine::UiScript::TapNode(command.args[0], error);
    if (command.verb == "dev") {
        const std::optional<DevCommand> dev = ParseDevCommand(command.args, error);
        // When the words were not understood the error is already set, and the && keeps the empty
        // command from being dereferenced.
        return dev && RunDevAction(*dev, error);
    }
    if (command.verb == "revive") {
        // As a relive video watched to its reward: the panel closes and the player
        // revives on its next fixed step.
        if (!Player::init || !UIManager::init) {
            error = "there is no player (no level is open)";
            return false;
        }
        UIManager::init->DoRelive(1, "revive");
        return true;
    }
    if (command.verb == "store") {
        if (command.args[0] == "buy") {
            // Scripts count packs from 1 and BuyPack from 0, so "store buy 1" asks for pack 0.
            // std::stoi throws on a word that is no number, so the argument must have been checked
            // by now.
            Purchase::BuyPack(std::stoi(command.args[1]) - 1);
            return true;
        }
        if (command.args[0] == "kill") {
            // As the system killing the app: no frame ends, nothing is closed or flushed.
            std::fflush(nullptr);
            raise(SIGKILL);
        }
        // A word other than confirm and cancel is taken as a failed purchase. The answer is false
        // when there was no purchase to answer, which makes the script command fail.
        const bool answered = command.args[0] == "confirm"  ? billing->AnswerConfirm()
                              : command.args[0] == "cancel" ? billing->AnswerCancel()
                                                            : billing->AnswerFail();
        if (!answered) error = "no purchase is waiting for the player";
        return answered;
    }
    if (command.verb == "ad") {
        if (command.args[0] == "network") {
            // The text is parsed into a copy of the current settings, and Configure is called only
            // when all of it was good, so a faulty line leaves the network as it was.
            engine::AdNetworkSettings settings = ads->Settings();
            if (!engine::ParseAdNetworkSettings(command.args[1], settings, error)) return false;
            ads->Configure(settings);
            return true;
        }
        const bool answered = command.args[0] == "reward"  ? ads->AnswerReward()
                              : command.args[0] == "close" ? ads->AnswerClose()
                                                           : ads->AnswerFail();
        // A refused answer has two causes, told apart by whether a video is still showing: with
        // none there was nothing to answer, otherwise the reward had been given before.
        if (!answered)
            error = ads->ShowingVideo().empty() ? "no advertisement is on screen" : "the reward is already granted";
        return answered;
    }
    error = "unknown command";
    return false;
}

// Builds one launch, for the first start and for each restart. The store, the ad network and the
// billing store must exist before GameRuntime::Build, because the wiring hands it plain pointers
// to them. On false the error is set and what was built stays until Shutdown.
bool GameHost::Launch(std::string& error) {
    ++launches;
    auto save       = std::make_unique<engine::SqliteKeyValueStore>(dataDir);
    // Read before the move in the next step, which leaves save null. ShowSaveNotice uses the copy
    // once the scene is up.
    saveOpenProblem = save->OpenProblem();
    store           = std::move(save);

    GameRuntimeOptions wiring;
    wiring.assets = assetsDir;
    // Headless runs draw only when a picture is asked for, and have no audio device.
    if (!options.headless)
        wiring.renderer = Renderer::Window;
    else if (!options.screenshot.empty() || scriptTakesScreenshots)
        wiring.renderer = Renderer::OffscreenPixels;
    wiring.fullscreen     = options.fullscreen;
    wiring.windowWidth    = options.windowWidth;
    wiring.windowHeight   = options.windowHeight;
    wiring.audio          = options.headless ? AudioBackend::Null : AudioBackend::OpenAl;
    // These are borrowed pointers. The host owns the objects and must keep them alive as long as
    // the game, which is why Shutdown destroys the game first.
    wiring.store          = store.get();
    wiring.clock          = clock.get();
    wiring.deviceId       = deviceId.get();
    wiring.urlOpener      = urlOpener.get();
    wiring.eventAnalytics = analytics.get();
    wiring.levelAnalytics = levelAnalytics.get();
    wiring.socialSdk      = socialAnalytics.get();
    wiring.vibrator       = vibrator.get();
    wiring.locale         = engine::SystemLocale();
    // Each launch meets a fresh ad network, as a restarted app meets its SDK.
    engine::AdNetworkSettings adSettings;
    // Without a seed the ad network gets 1, so its random choices do not start differently from
    // run to run.
    adSettings.seed = options.seed.value_or(1);
    if (options.ads) engine::ParseAdNetworkSettings(*options.ads, adSettings, error);  // checked by the parser
    ads        = std::make_unique<engine::LocalAdNetwork>(adSettings);
    wiring.ads = ads.get();
    // The local store keeps its purchases beside the save, as a device's store app does.
    billing        = std::make_unique<engine::LocalBillingStore>(dataDir);
    wiring.billing = billing.get();
    game           = GameRuntime::Build(wiring);
    // Points into game, so it is valid only while game is; Shutdown clears it before the game is
    // destroyed.
    application    = &game->application();
    // frameStats belongs to the host, so the same object goes on collecting after a restart, and
    // Finish writes it once.
    if (!options.stats.empty()) application->RecordFrameStats(&frameStats);
    // Every finger that reaches the game is recorded, from the window as from a script or the bot.
    if (recorder)
        application->input().SetFingerObserver([this](int finger, const char* phase, engine::Vector2 screen) {
            char line[96];
            // Nine significant digits are enough to read a float back to exactly the same value,
            // so a replayed touch lands where the recorded one did.
            std::snprintf(line, sizeof line, "touch %d %s %.9g %.9g", finger, phase, screen.x, screen.y);
            Record(line);
        });

    engine::Runtime& runtime = application->runtime();

    // The start-up scene: the one asked for, else the game's own.
    std::string     startScene = options.scene.empty() ? std::string(kStartScene) : options.scene;
    std::error_code unreadable;  // a name the system refuses (too long, say) is a missing scene
    bool            exists = std::filesystem::exists(assetsDir / "scenes" / (startScene + ".json"), unreadable);
    // Only a scene asked for with --scene must exist. When the game's own start scene is missing,
    // the launch goes on without one and still succeeds.
    if (!exists && !options.scene.empty()) {
        error = "--scene: there is no " + (assetsDir / "scenes" / (startScene + ".json")).string();
        return false;
    }
    if (exists) {
        if (std::string failure = runtime.Scenes().BuildPersistent(startScene); !failure.empty()) {
            error = failure;
            return false;
        }
    }
    // Comes after the scene is built, because the notice is looked up among the nodes under its
    // Canvas.
    ShowSaveNotice();
    return true;
}

// A save that could not be used as it was is told to the player as well as logged.
void GameHost::ShowSaveNotice() {
    if (!saveOpenProblem) return;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform*  node   = canvas ? canvas->transform()->Find("UISaveNotice") : nullptr;
    UISaveNotice*       notice = node ? node->gameObject()->GetComponent<UISaveNotice>() : nullptr;
    if (!notice) return;  // a scene of its own (--scene) may have no interface
    const SaveNoticeText text = SaveNoticeFor(*saveOpenProblem);
    notice->Show(text.title, text.message);
}

// Takes down one launch. The clock, the recorder, the script and the analytics sinks are left
// alone, as a restart goes on with them. Calling it without a running launch adds no time and
// changes nothing.
void GameHost::Shutdown() {
    if (application) totalSeconds += GameSeconds();
    // Both readings of GameSeconds must come before application is cleared, since it returns 0
    // from then on and the seconds of this launch would be lost to the total and to the clock.
    if (clock && application) clock->CarryOver(GameSeconds());
    application = nullptr;
    // The game goes first because it holds plain pointers to the three objects reset after it.
    game.reset();
    ads.reset();
    billing.reset();
    store.reset();
}

// Must run before Shutdown, while the store and the runtime can still be read; without an
// application the game's own values are left out. The seconds cover the whole run, so 12 from an
// earlier launch and 3 from this one give 15, while frames counts the current launch only.
bool GameHost::WriteState(const std::filesystem::path& path) {
    nlohmann::json state = {
        {"seconds", totalSeconds + GameSeconds()},
        {"frames", application ? application->runtime().Timing().frameCount : 0},
        {"launches", launches},
        {"now", clock ? clock->Now().ToString() : ""},
    };
    if (application) state.update(GameStateJson(*store));
    std::ofstream out(path);
    out << state.dump(2) << '\n';
    // Closing flushes the buffer, so a full disk may show only now. Testing the stream earlier
    // could report a file as written that is cut short.
    out.close();
    if (out) return true;
    engine::Debug::LogError("cannot write the state to " + path.string());
    return false;
}

int GameHost::Run() {
    if (std::optional<int> failed = Start()) return *failed;
    while (Frame()) {}
    return Finish();
}

// Prepares the run up to the first launch. nullopt means go on to the frames; a number ends the
// program with that code, and it may be 0, as after a content check without faults. Trouble with
// folders or the launch gives 1, an unusable script or recording file gives 2.
std::optional<int> GameHost::Start() {
    dataDir   = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    std::error_code unreadable;
    if (!std::filesystem::is_directory(assetsDir, unreadable)) {
        std::cerr << "error: the assets folder " << assetsDir << " does not exist (--assets DIR)\n";
        return 1;
    }
    if (options.validateContent) {
        // Designers run this after every edit: one line per fault, non-zero when there is any.
        return RunContentValidation(assetsDir, std::cout) == 0 ? 0 : 1;
    }
    // Several sessions are handed over as a whole. This returns before the data folder is made, so
    // this process creates none of its own for them.
    if (options.autoplay && bot::SessionCount(options) > 1) return bot::RunBalanceSessions(options, std::cerr);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "error: cannot create the data folder " << dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    // Needs the data folder, so it follows create_directories; problems before this point go to
    // the error stream only.
    engine::Debug::SetLogFile(dataDir / "undead-volley.log");
    engine::Debug::Log("assets: " + assetsDir.string());

    if (!options.script.empty()) {
        std::error_code      statError;
        // A folder or a device is turned away before it is opened, and the size is asked only of a
        // regular file. The size limit can then be applied before any of the text is read into
        // memory.
        const bool           regular = std::filesystem::is_regular_file(options.script, statError);
        const std::uintmax_t size    = regular ? std::filesystem::file_size(options.script, statError) : 0;
        std::ifstream        in;
        if (regular && !statError) in.open(options.script, std::ios::binary);
        if (!regular || statError || !in) {
            std::cerr << "error: --script: cannot read " << options.script
                      << (std::filesystem::is_directory(options.script, statError) ? ": it is a folder" : "") << '\n';
            return 2;
        }
        if (size > kMaxScriptBytes) {
            std::cerr << "error: --script: " << options.script << " is " << size
                      << " bytes long; a script may have at most " << kMaxScriptBytes << '\n';
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            std::cerr << "error: --script: cannot read " << options.script << '\n';
            return 2;
        }
        ParsedScript parsed = ParseScript(text.str(), options.script.string());
        if (!parsed.ok()) {
            std::cerr << "error: " << parsed.error << '\n';
            return 2;
        }
        // Launch needs to know this beforehand: a headless run gets an offscreen renderer only if
        // a picture will be taken. The scan stands before the next step, which moves the commands
        // away.
        for (const ScriptCommand& c : parsed.commands) scriptTakesScreenshots |= c.verb == "screenshot";
        script = std::make_unique<ScriptRunner>(std::move(parsed.commands), options.script.string());

        // A recorded session names its seed, launch time and fresh start; the command line wins.
        std::optional<uint64_t>    seed;
        std::optional<std::string> now;
        std::string                headerError;
        if (!bot::SessionRecorder::ReadHeader(text.str(), seed, now, freshStart, headerError)) {
            std::cerr << "error: --script: " << options.script.string() << ":" << headerError << '\n';
            return 2;
        }
        if (!options.seed) options.seed = seed;
        // Checked even when --now will win over it, so a script with a bad launch time is refused
        // either way.
        if (now && !engine::DateTime::TryParse(*now)) {
            std::cerr << "error: --script: " << options.script << ": '#! now " << Echo(*now)
                      << "' is not a date and time (YYYY-MM-DD HH:MM:SS)\n";
            return 2;
        }
        if (!options.now) options.now = now;
    }
    // A bot or a recorded session always has a seed, so that it can be played again.
    if (!options.seed && (options.autoplay || !options.record.empty())) options.seed = std::random_device{}();
    // A given seed repeats the engine's random sequence; without one it starts from a fresh value
    // that is not kept in the options.
    engine::Random::InitState(options.seed.value_or(std::random_device{}()));
    if (options.fresh || freshStart)
        for (const char* file : {"save.db", "save.db-wal", "save.db-shm", "save.db-journal"})
            std::filesystem::remove(dataDir / file, ec);
    if (options.autoplay) {
        bot::AutoplaySettings settings;
        // Only one session is played here, as several were handed over above, so one skill is
        // enough.
        settings.skill      = options.skills.empty() ? bot::kDefaultSkill : options.skills.front();
        settings.firstLevel = options.firstLevel;
        settings.lastLevel  = options.lastLevel;
        // The seed can be dereferenced because one was drawn above for a bot run that had none.
        settings.seed       = *options.seed;
        autoplayer          = std::make_unique<bot::Autoplayer>(settings);
    }

    std::optional<engine::DateTime> start;
    if (options.now) start = engine::DateTime::Parse(*options.now);
    // The clock asks for the game time through the host instead of a runtime, so it works before
    // the first launch, when GameSeconds is 0, and across restarts.
    clock    = std::make_unique<HostClock>(start, [this] { return GameSeconds(); });
    deviceId = std::make_unique<engine::DeviceId>(dataDir);
    // Headless runs (tests, tools) open no store pages on the machine they run on:
    // they record the address instead, for the script name "url.opened".
    if (!options.headless)
        urlOpener = std::make_unique<engine::SystemUrlOpener>();
    else
        urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    if (!options.headless) vibrator = std::make_unique<engine::SdlVibrator>();
    // Analytics lines carry the device's local time, as the game sees it.
    const auto gameTime = [this] { return clock->Now().ToString(); };
    using engine::JsonLinesAnalyticsSink;
    analytics = std::make_unique<JsonLinesAnalyticsSink>(dataDir, gameTime, JsonLinesAnalyticsSink::EventsFileName);
    levelAnalytics =
        std::make_unique<JsonLinesAnalyticsSink>(dataDir, gameTime, JsonLinesAnalyticsSink::LevelsFileName);
    socialAnalytics =
        std::make_unique<JsonLinesAnalyticsSink>(dataDir, gameTime, JsonLinesAnalyticsSink::SocialFileName);
    if (!options.record.empty()) {
        // Made after the clock, whose present time it stores together with the seed and whether
        // the save was wiped: what a replay needs to begin the same way.
        recorder = std::make_unique<bot::SessionRecorder>(
            options.record, bot::RecordingStart{*options.seed, clock->Now().ToString(), options.fresh || freshStart});
        if (!recorder->Good()) {
            std::cerr << "error: --record: cannot write " << options.record << '\n';
            return 2;
        }
    }

    std::string error;
    if (!Launch(error)) {
        std::cerr << "error: " << error << '\n';
        return 1;
    }
    return std::nullopt;
}

// Advances the run by one step; true means call again. AdvanceLaunch returns false for an end and
// for a restart alike, and restartRequested tells them apart. A failure wins over a requested
// restart.
bool GameHost::Frame() {
    if (AdvanceLaunch()) return true;
    if (!restartRequested || exitCode != 0) return false;
    engine::Debug::Log("restarting on the same data folder");
    Shutdown();
    if (recorder) recorder->Relaunched();
    // The script is used without a check, so a restart may be requested only in a run that has
    // one. It outlives the launch and goes on from where it was.
    script->OnRelaunched();
    std::string error;
    if (!Launch(error)) {
        std::cerr << "error: " << error << '\n';
        // Makes Finish return 1 at once, since there is no whole launch left to take results or a
        // state from.
        relaunchFailed = true;
        return false;
    }
    restartRequested = false;
    return true;
}

// Lets the script act, then the bot, then checks the time limit, and only then runs a frame, so
// their commands take effect in that same frame. False means that this launch is over.
bool GameHost::AdvanceLaunch() {
    if (script) {
        ScriptRunner::State state = script->Update(*this);
        if (state == ScriptRunner::State::Failed) {
            std::cerr << "script failed: " << script->Failure() << '\n';
            engine::Debug::LogError("script failed: " + script->Failure());
            exitCode = 1;
            return false;
        }
        // Checked straight after the script's turn, so no further frame runs between asking for a
        // restart and making it.
        if (restartRequested) return false;
        // A finished script ends the run, unless --seconds was given; then the game plays on until
        // the limit below.
        if (state == ScriptRunner::State::Finished && !options.seconds) return false;
    }
    if (autoplayer) {
        const bot::Autoplayer::State state = autoplayer->Update(*this);
        if (state == bot::Autoplayer::State::Failed) {
            std::cerr << "error: " << autoplayer->Failure() << '\n';
            engine::Debug::LogError(autoplayer->Failure());
            // 2 marks a request the bot could not take, 1 a failure while playing.
            exitCode = autoplayer->BadRequest() ? 2 : 1;
            return false;
        }
        if (state == bot::Autoplayer::State::Finished) return false;
    }
    // The limit spans restarts. The small allowance covers rounding in summed frame times: ten
    // steps of 0.1 add up to 0.9999999999999999, and without it --seconds 1 would run one frame
    // too many.
    if (options.seconds && totalSeconds + GameSeconds() + 1e-9 >= *options.seconds) return false;
    return application->RunFrame();
}

// Writes what was asked for and settles the exit code. The recorder, the screenshot and the state
// need the live game, so Shutdown comes last. Trouble here only turns a 0 into 1; a code set
// earlier is kept.
int GameHost::Finish() {
    if (relaunchFailed) return 1;
    if (recorder) recorder->Finish(GameSeconds());
    if (autoplayer) {
        for (const bot::LevelResult& r : autoplayer->Results())
            std::cout << "level " << r.level << ": " << (r.won ? "won" : "lost") << ", " << r.timeLeft << " s and "
                      << r.healthLeft << " health left, " << r.hits << " hits of " << r.throws << " throws ("
                      << r.headShots << " to the head), best combo " << r.bestCombo << '\n';
        std::string error;
        // The results were printed already, so a report that cannot be written loses the file but
        // not the figures.
        if (!options.report.empty() && !bot::WriteBalanceReport(options.report, autoplayer->Results(), error)) {
            std::cerr << "error: " << error << '\n';
            if (exitCode == 0) exitCode = 1;
        }
    }
    // A run that no script or bot judges succeeds only when the game could start: a
    // boot that stopped on the load-error page fails it (a smoke test of an install).
    if (!script && !autoplayer && exitCode == 0 && TableLoadReport::HasFaults()) {
        std::cerr << "error: the game could not start: its content has faults (listed in the log and on its "
                     "error page)\n";
        exitCode = 1;
    }
    // The exit code is tested last in the condition, so the picture is still taken when the run
    // has failed; the state and the statistics below follow the same order.
    if (!options.screenshot.empty() && application && !application->SaveScreenshot(options.screenshot) && exitCode == 0)
        exitCode = 1;
    if (!options.stateJson.empty() && !WriteState(options.stateJson) && exitCode == 0) exitCode = 1;
    if (!options.stats.empty() && !frameStats.WriteJson(options.stats) && exitCode == 0) exitCode = 1;
    Shutdown();
    return exitCode;
}

}  // namespace app
