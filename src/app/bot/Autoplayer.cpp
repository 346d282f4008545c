/*
 * Plays level after level through the ScriptHost, with script commands and touches, at a skill
 * from 0 to 1. Each Update runs one step of the current phase: menu, starting, fighting, settling,
 * claiming, and back to the menu with the next level. In a fight, Look lists the zombies,
 * ChooseTarget and ChooseSlot decide, Aim turns the decision into a drag, and ContinueThrow plays
 * that drag one frame per call. The record of the level fills up on the way and joins the results
 * once the menu is back. Fail ends the run for good.
 */
#include "app/bot/Autoplayer.h"

#include <string_view>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/AutomationScript.h"
#include "app/bot/ThrowSolver.h"
#include "combat/AiHurt.h"
#include "combat/DamageTextPool.h"
#include "combat/ParabolaRay.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiScript.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"

namespace app::bot {
namespace {

using engine::Vector2;
using Kind = BaseDefine::EnemyType;

// Throw gestures are counted in Update calls, and this converts them to seconds: 15 frames of pull
// and hold make 0.25 s of lead. The lead is right only while Update runs 60 times per game second.
constexpr double kFrame        = 1.0 / 60;
constexpr int    kPullFrames   = 6;    // the finger draws back over 0.1 s
constexpr int    kHoldFrames   = 9;    // ... and holds while the dots settle, checked twice
constexpr double kStartTimeout = 30;   // seconds the menu may take to start a level
constexpr double kLevelTimeout = 900;  // game seconds after which a level that has not ended is a fault

// The interface's names for what the bot taps and reads.
constexpr const char* kStartButton  = "Canvas/UIMain/startBtnObj";
constexpr const char* kTimer        = "level_Timer_textText";
constexpr const char* kRelivePanel  = "level_ReliveGB";
constexpr const char* kReliveButton = "level_ReliveBtnGB";
constexpr const char* kGiveUp       = "level_ReliveGiveUpBtnGB";
constexpr const char* kVictory      = "level_settlement_promptBox_victoryObj";
constexpr const char* kDefeat       = "level_settlement_promptBox_failObj";
constexpr const char* kClaim        = "level_settlement_promptBox_victory_reward_Btn";
constexpr const char* kPetCard      = "PetBtn";
constexpr const char* kDefeatHome   = "level_FailHomeBtn";
constexpr const char* kIntroGoOn    = "Canvas/UIGuidePause/ContinueBtn";  // a newcomer's introduction
// The menu's offers, tapped in this order while they are on screen: boxes that
// are only closed (the rating box's "later", the daily reward page's OK), and
// offers that count only when the coins change for them.
constexpr double kShoppingSkill = 0.25;  // from this skill on the bot buys and upgrades weapons
struct MenuOffer {
    const char* node;
    bool        pays;      // a tap counts only when the coins change
    bool        purchase;  // spends coins on weapons
};
// Each pass starts at the top and stops at the first tap that counts, so coins on offer are
// claimed before the last two rows spend them.
constexpr MenuOffer kMenuOffers[] = {
    {"LaterBtn", false, false},
    {"ClaimBtn", true, false},
    {"FreeCoin_Claim_Btn", true, false},
    {"Claim_Btn", true, false},
    {"OK_Btn", false, false},
    {"NextWeaponBuyBtn", true, true},
    {"SelectWeaponUpgradeBtn", true, true},
};
constexpr const char* kDailyRewardButton = "DailyRewardBtn";
// Limits the taps of one menu visit. An offer that does not pay counts on every tap, so a box that
// stayed open would otherwise hold the bot at the menu.
constexpr int         kMenuTries         = 8;

Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// The fallback lets Look chain its points: a zombie with no "Head" child is aimed at by its body,
// and one with no "Body" by its own position.
Vector2 ChildPoint(engine::GameObject* zombie, const char* child, Vector2 fallback) {
    engine::Transform* part = zombie->transform()->Find(child);
    return part ? Flat(part->Position()) : fallback;
}

// Reads the number at the start of the text and ignores what follows: "12.5 s" gives 12.5, "1:30"
// gives 1, and "x3" gives nothing.
std::optional<double> Number(const std::string& text) {
    double value   = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// The pointer leads into ReadProp's own list, so callers use it at once and do not keep it between
// frames.
const Prop_struct* WeaponRow() {
    if (!UIManager::init || !ReadProp::init) return nullptr;
    const int index = UIManager::init->currentWeapon;
    if (index < 0 || index >= static_cast<int>(ReadProp::init->Prop.size())) return nullptr;
    return &ReadProp::init->Prop[static_cast<size_t>(index)];
}

int Money() { return Data::init ? Data::init->GetMoney() : 0; }

}  // namespace

// All chance in the bot comes from this one generator, so a run repeats only if the seed, the
// settings and the order of the draws stay the same.
Autoplayer::Autoplayer(AutoplaySettings s) : settings(s), random(s.seed * 0x9E3779B97F4A7C15ull + 0x51ED) {
    // The formulas below rely on this range. At a skill of 1.5 the spread of the angle error would
    // be 0.4 - 7.5, and a normal distribution needs a positive spread.
    settings.skill = std::clamp(settings.skill, 0.0, 1.0);
    // A first level of 0 leaves the choice to MenuStep, which takes the level the save has
    // reached.
    level          = settings.firstLevel;
}

double Autoplayer::Normal(double sigma) { return std::normal_distribution<double>(0, sigma)(random); }
double Autoplayer::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

// Only records the failure; the caller carries on, so it has to return by itself if later steps
// must not run.
void Autoplayer::Fail(const std::string& why) {
    state   = State::Failed;
    failure = "autoplay, level " + std::to_string(level) + ": " + why;
}

// Fills in the command's text from its verb and arguments, "ad" and "reward" giving "ad reward",
// so callers leave it empty. The error text is dropped: to the bot a refusal only means that the
// action did not happen.
bool Autoplayer::Execute(ScriptHost& host, ScriptCommand command) {
    command.text = command.verb;
    for (const std::string& a : command.args) command.text += " " + a;
    std::string error;
    return host.Execute(command, error);
}

bool Autoplayer::Tap(ScriptHost& host, const std::string& node) { return Execute(host, {0, "tap", {node}, ""}); }

// Gives 0 when the button is hidden, the label has no text or the text does not begin with a
// number. Fractions are cut off.
int Autoplayer::PriceOnButton(ScriptHost& host, const std::string& button, const std::string& label) {
    if (!Visible(host, button)) return 0;
    std::string                      error;
    const std::optional<std::string> text  = engine::UiScript::NodeText(label, error);
    const std::optional<double>      price = text ? Number(*text) : std::nullopt;
    return price ? static_cast<int>(*price) : 0;
}

// A node that gives no answer counts as hidden, so callers can ask about panels that may not exist
// yet.
bool Autoplayer::Visible(ScriptHost& /*host*/, const std::string& node) {
    std::string         error;
    std::optional<bool> shown = engine::UiScript::NodeVisible(node, error);
    return shown && *shown;
}

// Must run once per frame, since a throw counts its calls. After Finished or Failed, further calls
// change nothing.
Autoplayer::State Autoplayer::Update(ScriptHost& host) {
    if (state != State::Playing) return state;
    const double now = host.GameSeconds();
    switch (phase) {
        case Phase::Menu: MenuStep(host, now); break;
        case Phase::Starting:
            // Waits for all of these together, because the fight reads the player and the level
            // record as soon as it begins.
            if (UIManager::init && UIManager::init->isPlay && Player::init && CurrentLevel::init) {
                BeginLevelRecord(now);
                phase = Phase::Fighting;
            } else if (now - phaseSince > kStartTimeout) {
                Fail("the level did not start within " + std::to_string(static_cast<int>(kStartTimeout)) + " s");
            }
            break;
        case Phase::Fighting: FightStep(host, now); break;
        case Phase::Settling: SettleStep(host, now); break;
        case Phase::Claiming: ClaimStep(host, now); break;
    }
    return state;
}

// ---- the menu -------------------------------------------------------------------------------

void Autoplayer::MenuStep(ScriptHost& host, double now) {
    UIManager* flow = UIManager::init;
    if (!flow || flow->GetCurrentUI() != "MainUI" || flow->IsLevelLoading() || now < nextActionAt) return;
    const int levels = ReadLevel::init ? static_cast<int>(ReadLevel::init->Level.size()) : 0;
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires, even when the
    // level list is empty.
    if (level == 0) level = Data::init ? std::clamp(Data::init->GetCurrentLevel(), 1, std::max(1, levels)) : 1;
    // A range beyond the game's levels is marked as a bad request, which lets the caller tell it
    // from a failure during play.
    if (settings.lastLevel > levels) {
        badRequest = true;
        Fail("--levels " + std::to_string(settings.firstLevel) + "-" + std::to_string(settings.lastLevel) +
             ": the game has " + std::to_string(levels) + " levels");
        return;
    }
    // A last level of 0 means playing to the end of the list.
    const int last = settings.lastLevel > 0 ? settings.lastLevel : levels;
    if (level > last) {
        state = State::Finished;
        return;
    }
    // ClaimStep sets menuActions back to 0, so this clears the sum once per visit and not on every
    // pass through here.
    if (menuActions == 0) spentAtMenu = 0;
    // A player takes what the menu offers while the coins last, one tap at a time.
    if (menuActions < kMenuTries) {
        ++menuActions;
        // Once per visit the daily reward page is looked at; its claim and OK follow below.
        if (menuActions == 1 && Visible(host, kDailyRewardButton) && Tap(host, kDailyRewardButton)) {
            nextActionAt = now + 0.3;
            return;
        }
        for (const MenuOffer& offer : kMenuOffers) {
            // A beginner claims what is handed out but does not find the weapon panel's buttons.
            if (offer.purchase && settings.skill < kShoppingSkill) continue;
            // Read again for each offer, as the coins are the proof that a paying tap worked. If a
            // purchase leaves them unchanged, the loop goes straight on to the next offer.
            const int before = Money();
            if (Visible(host, offer.node) && Tap(host, offer.node) && (!offer.pays || Money() != before)) {
                // With 900 coins before and 650 after, 250 is added; a gain adds nothing.
                if (offer.purchase) spentAtMenu += std::max(0, before - Money());
                nextActionAt = now + 0.3;
                return;
            }
        }
        // No offer took a tap, so the visit's shopping ends here. Later passes that only retry the
        // start button skip the offers.
        menuActions = kMenuTries;
    }
    std::string error;
    const auto  stored = host.Query("pref.CurrentLevel", "", error);
    // The level is written to the save before the start button is tapped, and only when the save
    // names a different one.
    if (!stored || *stored != std::to_string(level))
        Execute(host, {0, "set", {"pref.CurrentLevel", std::to_string(level)}, ""});
    // Taken after the shopping, so the earnings worked out in ClaimStep are not reduced by what
    // was spent here.
    moneyBefore        = Money();
    // Rebuilt on each try at the start button; spentAtMenu is kept outside the record and so
    // survives the retries.
    current            = {};
    current.level      = level;
    current.skill      = settings.skill;
    current.seed       = settings.seed;
    current.coinsSpent = spentAtMenu;
    current.coinsHeld  = moneyBefore;
    // What the weapon panel offers next, as its price labels read (the next weapon only once unlocked).
    if (settings.skill >= kShoppingSkill) {
        current.weaponPrice  = PriceOnButton(host, "NextWeaponBuyBtn", "NextWeaponPriceText");
        current.upgradePrice = PriceOnButton(host, "SelectWeaponUpgradeBtn", "SelectWeaponPriceText");
    }
    // Levels are numbered from 1 and the list from 0, so level 1 reads entry 0.
    if (ReadLevel::init && level >= 1 && level <= levels)
        current.clock = ReadLevel::init->Level[static_cast<size_t>(level - 1)].Time;
    if (!Tap(host, kStartButton)) {
        nextActionAt = now + 0.5;  // covered by a page that is still closing
        // Counted from the start of the menu phase, so time spent on the offers is part of the
        // limit.
        if (now - phaseSince > kStartTimeout) Fail("the start button cannot be tapped");
        return;
    }
    phase      = Phase::Starting;
    phaseSince = now;
}

// Clears what the last level left behind. The target, its tracks and the hit stamps all refer to
// slots that the new level fills again.
void Autoplayer::BeginLevelRecord(double now) {
    levelStart   = now;
    settled      = false;
    reliveAsked  = false;
    reliveSeenAt = -1;
    throwing.reset();
    retreatUntil.reset();
    targetSeenAt = -1;
    targetSlot   = -1;
    tracks.clear();
    weaponThrows.clear();
    damageStamps.clear();
    CountHits();  // numbers still up from before are not this level's
    // Must follow CountHits, which counts the numbers it finds as new hits: their stamps are kept
    // and the counts go back to zero.
    current.hits = current.headShots = 0;
    nextActionAt                     = now + Uniform(0.2, 0.4);
}

// ---- what the player sees -------------------------------------------------------------------

std::vector<Autoplayer::Seen> Autoplayer::Look(double now) {
    std::vector<Seen> seen;
    AiGenerate*       spawner = AiGenerate::aiGenerate;
    engine::Camera*   camera  = engine::Camera::main();
    if (!spawner) return seen;
    for (size_t i = 0; i < spawner->zombie.size(); ++i) {
        engine::GameObject* object = spawner->zombie[i].Get();
        Zombie*             zombie = object ? object->GetComponent<Zombie>() : nullptr;
        // The same test as in the state report: only active zombies with health left are seen.
        if (!zombie || !object->ActiveInHierarchy() || zombie->currenthp <= 0) continue;
        Seen z;
        z.slot     = static_cast<int>(i);
        z.kind     = zombie->type;
        z.health   = zombie->currenthp;
        z.range    = zombie->range;
        z.position = Flat(object->transform()->Position());
        z.body     = ChildPoint(object, "Body", z.position);
        z.head     = ChildPoint(object, "Head", z.body);
        if (camera) {
            const engine::Vector3 screen = camera->WorldToScreenPoint({z.body.x, z.body.y, 0});
            // Leaves out a strip at the right edge: on a screen 1920 wide, x may reach about 1881.
            z.onScreen = screen.x >= 0 && screen.x <= static_cast<float>(engine::Screen::Width()) * 0.98f;
        }
        Track& track = tracks[z.slot];
        // The first sighting has no earlier position to compare with, and two looks at the same
        // moment would divide by zero.
        if (track.at > 0 && now - track.at > 1e-6) {
            const Vector2 step = (z.position - track.position) * static_cast<float>(1 / (now - track.at));
            // Smooths out uneven steps. From rest, a zombie moving at a steady -1 per second reads
            // -0.3, then -0.51, then -0.657.
            track.velocity     = track.velocity * 0.7f + step * 0.3f;
        }
        track.position = z.position;
        track.at       = now;
        z.velocity     = track.velocity;
        seen.push_back(z);
    }
    return seen;
}

void Autoplayer::CountHits() {
    // A hit shows a new floating number: a copy that comes up, or one handed out again under a new stamp.
    DamageTextPool* numbers = UIManager::init ? UIManager::init->damageTextPool.Get() : nullptr;
    if (!numbers) return;
    // Keeps the stamps already known; slots added by a grown pool start at 0, which stands for
    // nothing shown.
    damageStamps.resize(numbers->pool.size(), 0);
    for (size_t i = 0; i < numbers->pool.size(); ++i) {
        const PoolOneStruct& slot  = numbers->pool[i];
        const int            stamp = slot.isActive && slot.Obj ? slot.activeIndex : 0;
        // A slot going from 0 to 5 or from 5 to 9 is a hit; one staying at 5 or falling back to 0
        // is not.
        if (stamp != 0 && stamp != damageStamps[i]) {
            ++current.hits;
            const engine::TextMesh* label = slot.Obj->GetComponentInChildren<engine::TextMesh>(true);
            // A head shot is recognised by its font size alone, so body hits must keep a different
            // size for this count to hold.
            if (label && label->fontSize == AiHurt::kHeadFontSize) ++current.headShots;
        }
        damageStamps[i] = stamp;
    }
}

// The result points into the list passed in and lives no longer than that list; null means nothing
// is on screen.
const Autoplayer::Seen* Autoplayer::ChooseTarget(const std::vector<Seen>& zombies) const {
    const Player* player    = Player::init;
    const float   px        = player && player->pointOBJ ? player->pointOBJ->transform()->Position().x : -5.4f;
    const Seen*   best      = nullptr;
    double        bestScore = 1e9;
    for (const Seen& z : zombies) {
        if (!z.onScreen) continue;
        double score = z.position.x - px;  // the nearest first
        // A steadier player also weighs what a zombie does: shooters and the strong hit hardest.
        if (settings.skill >= 0.5) {
            // The lowest score wins and each deduction is a distance: a Strong zombie 5 units away
            // scores 3.5 and goes before a Normal one at 4.
            if (z.kind == static_cast<int>(Kind::Shell)) score -= 3;
            if (z.kind == static_cast<int>(Kind::Strong)) score -= 1.5;
            if (z.kind == static_cast<int>(Kind::Flight)) score -= 1;
        }
        if (score < bestScore) {
            bestScore = score;
            best      = &z;
        }
    }
    return best;
}

// Slot 0 is the answer whenever a limited weapon is not worth using or cannot be used.
int Autoplayer::ChooseSlot(const std::vector<Seen>& zombies, const Seen& target) const {
    CurrentLevel* record = CurrentLevel::init;
    if (!record || !Data::init || settings.skill < 0.45) return 0;
    // The limited weapons are saved for crowds, the strong and the shielded.
    const bool worth = zombies.size() >= 2 || target.health >= 150 || target.kind == static_cast<int>(Kind::Shield) ||
                       target.kind == static_cast<int>(Kind::Strong);
    if (!worth) return 0;
    // Slot 2 is preferred to slot 1. A limit of 0 rules a slot out while any other value lets it
    // through, and an equipped id of "0" counts as an empty slot.
    for (int slot = 2; slot >= 1; --slot)
        if (record->weaponLimit[static_cast<size_t>(slot)] != 0 && Data::init->GetEquipList(slot)[1] != "0")
            return slot;
    return 0;
}

// ---- the fight -----------------------------------------------------------------------------

Vector2 Autoplayer::LaunchGuess() const {
    // Estimates the release point before any dots are drawn: the centre of the throw plus the
    // offset measured during an earlier one.
    ParabolaRay* ray = ParabolaRay::init;
    if (!ray || !ray->rayPointCenter) return {};
    return Flat(ray->rayPointCenter->Position()) + tipOffset;
}

// Gives nothing while the dots are hidden, so a stale position is not mistaken for the hand.
std::optional<Vector2> Autoplayer::DotsStart() const {
    ParabolaRay* ray = ParabolaRay::init;
    if (!ray || ray->points.empty()) return std::nullopt;
    engine::GameObject* dots  = ray->parabolaRayDot.Get();
    engine::GameObject* first = ray->points.front().Get();
    if (!dots || !dots->ActiveInHierarchy() || !first) return std::nullopt;
    return Flat(first->transform()->Position());
}

// Needs throwing to be set, as it reads the kind of throw and its errors from there. On failure
// PlanThrow is not reached, so an earlier plan stays in force.
bool Autoplayer::Aim(ScriptHost& host, const Seen& target, Vector2 launch, double lead) {
    const Prop_struct* row = WeaponRow();
    if (!row || !ParabolaRay::init) return false;
    const float gravity = engine::Physics2D::Gravity().Magnitude();
    const float step    = engine::Runtime::Current().Timing().fixedDeltaTime;
    // A lob comes down on the back of the head, over the top of a shield held in front.
    const Vector2 aimAt = throwing->lob    ? target.head + Vector2{0.15f, 0.25f}
                          : throwing->head ? target.head
                                           : target.body;
    Vector2       point = aimAt;
    ThrowAim      aim;
    // Where it will be when the weapon arrives: two rounds of lead for a player who leads.
    for (int round = 0; round < 3; ++round) {
        ThrowRequest request{row->LocusType, launch, point, ParabolaRay::init->power, gravity, throwing->lob};
        // Running out of reach in a later round fails the whole aim, even if the target could be
        // hit where it stands now.
        if (!SolveThrow(request, aim)) return false;
        if (settings.skill < 0.5) break;
        const double flight = FlightSeconds(aim.pathTime, row->MotionSpeed, step) + lead;
        // A target moving at -1 per second, with 0.8 s of flight and 0.25 s of lead, is aimed at
        // 1.05 units further left.
        point               = aimAt + target.velocity * static_cast<float>(flight);
    }
    // The errors were drawn once for the throw, so aiming again during the hold corrects the
    // launch point but keeps the player's mistake.
    const double angle = aim.angle + throwing->angleError;
    const double drag  = std::clamp(aim.drag + throwing->dragError, 1.1, kMaxDrag + 0.3);
    host.PlanThrow(angle, drag, throwing->from, throwing->to);
    return true;
}

// Frame 0 puts the finger down, 1 to 6 pull, 7 to 14 hold and 15 lets go.
void Autoplayer::ContinueThrow(ScriptHost& host, const std::vector<Seen>& zombies) {
    Throw&    t     = *throwing;
    const int frame = t.frame++;
    if (frame == 0) {
        host.Touch(0, "down", t.from);
        return;
    }
    if (frame <= kPullFrames) {
        host.Touch(0, "move", Vector2::Lerp(t.from, t.to, static_cast<float>(frame) / kPullFrames));
        return;
    }
    if (frame < kPullFrames + kHoldFrames) {
        // The dots show where the weapon will leave the hand: aim again from there.
        if (frame == kPullFrames + 3 || frame == kPullFrames + 6) {
            // Looked up again by slot because the list is rebuilt on every frame. If the target is
            // gone, the throw goes on as planned.
            const Seen* target = nullptr;
            for (const Seen& z : zombies)
                if (z.slot == t.target) target = &z;
            std::optional<Vector2> tip = DotsStart();
            if (target && tip) {
                if (ParabolaRay* ray = ParabolaRay::init; ray && ray->rayPointCenter)
                    tipOffset = *tip - Flat(ray->rayPointCenter->Position());
                // At frame 9 six frames remain, 0.1 s; at frame 12 three remain, 0.05 s.
                const double left = (kPullFrames + kHoldFrames - frame) * kFrame;
                Aim(host, *target, *tip, left);
            }
        }
        host.Touch(0, "move", t.to);
        return;
    }
    host.Touch(0, "up", t.to);
    // Counted on release, so throws broken off by a panel or by the end of the level do not enter
    // the tally that SettleStep reads.
    if (const Prop_struct* row = WeaponRow()) ++weaponThrows[row->Name];
    // Comes last, because t refers to the object that this destroys.
    throwing.reset();
}

// The checks run from what overrides play to what is merely next: the end of the level, a video,
// the panels, a throw under way, a retreat, and only then a new decision. Nearly all of them
// return, so one call does one thing.
void Autoplayer::FightStep(ScriptHost& host, double now) {
    UIManager* flow = UIManager::init;
    if (!flow || !Player::init) return;
    std::string unread;
    // An unreadable timer leaves the last time read in the record.
    if (std::optional<std::string> clock = engine::UiScript::NodeText(kTimer, unread))
        if (std::optional<double> seconds = Number(*clock)) current.timeLeft = *seconds;
    current.healthLeft = Player::init->playerHealth;
    current.bestCombo  = std::max(current.bestCombo, Player::init->combo);
    CountHits();
    // Runs even on frames that decide nothing, which keeps the velocity tracks up to date for the
    // next aim.
    std::vector<Seen> zombies = Look(now);

    if (flow->isSettle) {
        // Finger 0 throws and finger 1 retreats; whichever is down is lifted here, so no touch is
        // held into the result panel.
        if (throwing) host.Touch(0, "up", throwing->to);
        if (retreatUntil) host.Touch(1, "up", {engine::Screen::Width() * 0.6f, engine::Screen::Height() * 0.55f});
        throwing.reset();
        retreatUntil.reset();
        if (ParabolaRay* ray = ParabolaRay::init) current.throws = ray->thrown;
        current.seconds = now - levelStart;
        phase           = Phase::Settling;
        phaseSince      = now;
        return;
    }
    if (ParabolaRay* ray = ParabolaRay::init) current.throws = ray->thrown;

    // A video on screen is watched to its reward (and closed, should the reward have come already).
    std::string error;
    if (auto showing = host.Query("ad.showing", "", error); showing && *showing != "None") {
        if (!Execute(host, {0, "ad", {"reward"}, ""})) Execute(host, {0, "ad", {"close"}, ""});
        return;
    }
    if (now - levelStart > kLevelTimeout) {
        Fail("the level did not end after " + std::to_string(static_cast<int>(kLevelTimeout)) + " s of play");
        return;
    }
    // A kind met for the first time stops the level for its introduction: the
    // player reads it, slower at low skill, and goes on.
    if (Visible(host, kIntroGoOn)) {
        if (throwing) host.Touch(0, "up", throwing->to);
        throwing.reset();
        if (introSeenAt < 0) introSeenAt = now;
        // The reading time is 1 s at skill 1 and 2.5 s at skill 0.
        if (now - introSeenAt >= 1.0 + (1 - settings.skill) * 1.5) {
            Tap(host, kIntroGoOn);
            introSeenAt = -1;
        }
        return;
    }
    // The relive panel: a steady player watches the video, a careless one lets it go.
    if (Visible(host, kRelivePanel)) {
        if (throwing) host.Touch(0, "up", throwing->to);
        throwing.reset();
        if (reliveSeenAt < 0) reliveSeenAt = now;
        if (now - reliveSeenAt < 0.8) return;
        // The video is asked for once per level; if the panel is still there or comes back, the
        // bot gives up.
        if (settings.skill >= 0.4 && !reliveAsked) {
            reliveAsked = true;
            if (Tap(host, kReliveButton)) ++current.relives;
            return;
        }
        if (Visible(host, kGiveUp)) Tap(host, kGiveUp);
        return;
    }
    // With the panel gone the wait is reset, so a second panel gets its own 0.8 s.
    reliveSeenAt = -1;

    if (throwing) {
        ContinueThrow(host, zombies);
        return;
    }
    const Vector2 retreatPoint{engine::Screen::Width() * 0.6f, engine::Screen::Height() * 0.55f};
    if (retreatUntil) {
        if (now < *retreatUntil) {
            host.Touch(1, "move", retreatPoint);
            return;
        }
        host.Touch(1, "up", retreatPoint);
        retreatUntil.reset();
        nextActionAt = now + 0.05;
        return;
    }
    if (!flow->isPlay || !flow->isControl || flow->isPlayerKnock || now < nextActionAt) return;

    const Seen* target = ChooseTarget(zombies);
    if (!target) {
        targetSlot = -1;
        return;
    }
    // A zombie about to strike: back off first, if the player thinks of it.
    const float px = Player::init->pointOBJ ? Player::init->pointOBJ->transform()->Position().x : -5.4f;
    // The draw stands last and is made only when all else holds. A failed draw is repeated on the
    // next frame, so even a modest skill usually retreats if the zombie stays close.
    if (settings.skill >= 0.3 && target->kind != static_cast<int>(Kind::Flight) &&
        target->position.x - px < target->range + 0.7f && now - lastRetreat > 2.5 && Uniform(0, 1) < settings.skill) {
        lastRetreat  = now;
        retreatUntil = now + 0.35 + 0.4 * settings.skill;
        host.Touch(1, "down", retreatPoint);
        return;
    }
    // Reaction: a target is taken in only after a moment, again after every throw.
    const double reaction = 0.12 + 3.5 * (1 - settings.skill) * (1 - settings.skill);
    // A new target starts the wait afresh: 0.12 s at skill 1, 0.995 s at 0.5 and 3.62 s at 0.
    if (target->slot != targetSlot) {
        targetSlot   = target->slot;
        targetSeenAt = now;
    }
    if (now - targetSeenAt < reaction) return;

    const int slot = ChooseSlot(zombies, *target);
    // Changing weapons takes a call of its own. The target is kept, so the reaction time is not
    // paid again afterwards.
    if (slot != flow->selected) {
        Tap(host, "EquippedWeapon" + std::to_string(slot));
        nextActionAt = now + 0.1;
        return;
    }

    const double unsteady = 1 - settings.skill;
    Throw        plan;
    plan.target = target->slot;
    plan.lob    = target->kind == static_cast<int>(Kind::Shield) && settings.skill >= 0.5;
    plan.head   = plan.lob || (settings.skill >= 0.6 && target->kind != static_cast<int>(Kind::Flight));
    // The error grows steeply towards no skill at all, where the aim is little better than a guess.
    const double shaky = unsteady * unsteady * unsteady;
    // The spread of the angle error is 0.4 at skill 1, 7.9 at 0.5 and 60.4 at 0; that of the drag
    // is 0.03, 0.28 and 2.03.
    plan.angleError    = Normal(0.4 + 60 * shaky);
    plan.dragError     = Normal(0.03 + 2 * shaky);
    // Set before Aim, which reads the plan through throwing, and cleared again if no throw reaches
    // the target. No finger is down at that point.
    throwing           = plan;
    const double until = (kPullFrames + kHoldFrames) * kFrame;
    if (!Aim(host, *target, LaunchGuess(), until)) {
        throwing.reset();
        nextActionAt = now + 0.1;  // out of reach: let it come closer
        return;
    }
    ContinueThrow(host, zombies);
    // Counted from the moment the finger goes down. A throw lasts 0.25 s, so at skill 1 this pause
    // is over before the release.
    nextActionAt = now + 0.05 + 1.5 * unsteady * unsteady;
    targetSlot   = -1;  // looked at afresh for the next throw
}

// ---- the result and the claim ----------------------------------------------------------------

void Autoplayer::SettleStep(ScriptHost& host, double now) {
    const bool won = Visible(host, kVictory), lost = Visible(host, kDefeat);
    if (!won && !lost) {
        if (now - phaseSince > 15) Fail("no result panel came after the level ended");
        return;
    }
    current.won = won;
    int most    = 0;
    // The weapon thrown most often names the level's record; on a tie the first one met stays.
    for (const auto& [name, count] : weaponThrows)
        if (count > most) {
            most           = count;
            current.weapon = name;
        }
    phase      = Phase::Claiming;
    phaseSince = now;
}

void Autoplayer::ClaimStep(ScriptHost& host, double now) {
    UIManager* flow = UIManager::init;
    // The open menu is the sign that the claim is done. The record is stored only here, so a level
    // that fails on the way leaves no result.
    if (flow && flow->GetCurrentUI() == "MainUI" && !flow->IsLevelLoading()) {
        current.coinsEarned = std::max(0, Money() - moneyBefore);
        results.push_back(current);
        // Moves on after a defeat as well; a lost level is not played again.
        ++level;
        menuActions  = 0;
        phase        = Phase::Menu;
        phaseSince   = now;
        nextActionAt = now + 0.3;
        return;
    }
    if (now < nextActionAt) return;
    // Taps are repeated every 0.25 s until the menu returns, so one that comes too early, while a
    // panel is still opening, costs nothing.
    nextActionAt = now + 0.25;
    if (current.won) {
        if (Visible(host, kPetCard)) Tap(host, kPetCard);
        if (Visible(host, kClaim)) Tap(host, kClaim);
    } else if (Visible(host, kDefeatHome)) {
        Tap(host, kDefeatHome);
    }
    if (now - phaseSince > 30) Fail("the result panel could not be left");
}

}  // namespace app::bot
