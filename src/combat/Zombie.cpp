/*
 * Drives one enemy from its walk towards the player through halting in range, attacking, being
 * frozen or hit, and dying, and stages the camera introduction of its kind. Update is a ladder of
 * steps with early returns over shared flags such as stopmove, isAttack, ismoving and isdongjie.
 * Animation events and completion handlers write those flags back, so an attack or a death lasts
 * as long as its animation and not a set time. Hits merely raise requests, which the next Update
 * turns into coroutines. Configure must store the node names before ResolveReferences binds them,
 * and the row values must be in place before the range, cooldown and health tests mean anything.
 */
#include "combat/Zombie.h"

#include "data/Monster_struct.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/FilledSprite.h"
#include "combat/Hole.h"
#include "combat/Player.h"
#include "combat/Shell.h"
#include "data/Data.h"
#include "data/ReadMonster.h"
#include "flow/AudioHolder.h"
#include "flow/LevelHud.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Shown.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/FindNode.h"
#include "world/AiGenerate.h"
#include "world/CameraShack.h"
#include "world/CurrentLevel.h"

using engine::AudioSource;
using engine::GameObject;
using engine::TrackEntry;
using engine::Transform;
using Kind = BaseDefine::EnemyType;

using engine::SetShown;

namespace {

// Linear search of the monster table. Null when the table is absent or holds no such ID, so
// callers test the result; it points into the table itself.
const Monster_struct* FindMonster(int id) {
    if (!engine::Expect(ReadMonster::init, "ReadMonster")) return nullptr;
    for (const Monster_struct& m : ReadMonster::init->Monster)
        if (m.ID == id) return &m;
    return nullptr;
}

// These three answer "no" when their singleton is absent: the zombie then neither walks nor
// attacks, and stays silent.
bool InPlay() { return engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlay; }
bool Retreating() { return engine::Expect(AiGenerate::aiGenerate, "AiGenerate") && AiGenerate::aiGenerate->isMoving; }
bool SoundOn() { return engine::Expect(Data::init, "Data") && Data::init->GetSound() == 1; }

// std::tolower is undefined for negative char values, hence the unsigned char parameter of the
// lambda.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return out;
}

}  // namespace

// Set in the constructor so that a template's "num", bound later in Configure, can still replace
// it.
Zombie::Zombie() { num = 2; }

void Zombie::Register() { engine::ComponentRegistry::Add<Zombie>("Zombie"); }

engine::SkeletonAnimation* Zombie::skeletonAnimation() const { return skeleton.Get(); }

// The switch has no default; a value outside the listed kinds falls through to the 2.5 below it.
float Zombie::GetHeadOffset(BaseDefine::EnemyType kind) {
    switch (kind) {
        case Kind::Normal: return 2.3f;
        case Kind::Strong: return 4.3f;
        case Kind::Flight: return 1.8f;
        case Kind::Shell: return 0.5f;
        case Kind::Shield: return 3.5f;
    }
    return 2.5f;
}

// ---------------------------------------------------------------- lifecycle

void Zombie::Start() {
    // The cooldown starts full, so the first attack comes as soon as the zombie is in range
    // instead of one AtkCd later.
    if (const Monster_struct* m = FindMonster(id))
        timer = m->AtkCd;
    else
        engine::Debug::LogWarning("Zombie: no monster record with ID " + std::to_string(id));

    // The target is the reference point, not the player's own transform. Without it Update leaves
    // before the range test, and the zombie walks but never attacks.
    if (engine::Expect(Player::init, "Player") && Player::init->pointOBJ)
        player = Player::init->pointOBJ->transform();
    else
        engine::Debug::LogWarning("Zombie: the level has no player reference point to walk to");
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate")) rightSide = AiGenerate::aiGenerate->rightSide;
    v2 = {0.9f, -2.5f};

    engine::SkeletonAnimation* view = GetComponent<engine::SkeletonAnimation>();
    if (!view) view = GetComponentInChildren<engine::SkeletonAnimation>(true);
    skeleton = view;
    if (view && view->GetAnimationState()) {
        // The handler id is kept because the lambda captures this: OnDestroy needs the id to take
        // the handler off again.
        eventHandler = view->GetAnimationState()->Event().Add(
            [this](TrackEntry& entry, const engine::AnimationEvent& event) { State_Event(entry, event); });
        view->timeScale = timescale;
    } else {
        engine::Debug::LogError("Zombie: " + gameObject()->Path() + " has no skeleton to animate");
    }
    alive = true;
}

void Zombie::OnDestroy() {
    // A level left during an introduction (home, restart) must not leave the
    // next one in introduction mode or its pause panel on screen.
    if (introducing) {
        if (UIManager* ui = UIManager::init) {
            ui->isMonsterGuide = false;
            // The pause panel is hidden only when it belongs to this zombie; the introduction flag
            // above is cleared either way.
            if (ui->guideZombie.Get() == this) {
                if (GameObject* pause = ui->uIGuidePause.Get()) pause->SetActive(false);
                ui->guideZombie = nullptr;
            }
        }
    }
    // The handlers point at this component: a skeleton that outlives it (this
    // component removed on its own) must not call them any more.
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) return;
    auto& state = *view->GetAnimationState();
    if (eventHandler) state.Event().Remove(eventHandler);
    // An id of 0 means nothing is subscribed, the same convention Unsubscribe uses.
    for (engine::HandlerId handler : {xuliEndHandler, shellEndHandler})
        if (handler) state.Complete().Remove(handler);
}

void Zombie::FixedUpdate() { ChechMonsterGuide(); }

// The order of the steps is their precedence. Hit requests come first, so a knock-back cannot hold
// them up. The knock-back and a running attack both return before step 10, so the cooldown stands
// still while either lasts.
void Zombie::Update() {
    const float dt   = engine::Time::DeltaTime();
    const bool  play = InPlay();

    // 1. Requests raised by hits during the last frame.
    if (beHurt) {
        // Cleared before the coroutine starts. Several hits within one frame share one Progress,
        // and nothing is lost because it reads currenthp afresh on each pass.
        beHurt = false;
        StartCoroutine(Progress());
    }
    if (beDongjie) {
        beDongjie = false;
        StartCoroutine(Dongjie());
    }

    // 2. The player's knock-back pushes every zombie, dead or alive, to the right.
    if (engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlayerKnock) {
        const float knock = engine::Expect(Player::init, "Player") ? Player::init->KnockSpeed : 0;
        // A zombie in its blow takes the full push, a walking one loses its own speed from it.
        // With KnockSpeed 8 and speed 1 that is 8 against 7 units per second to the right. Once
        // the knock has fallen to 0.5 the walker gets -0.5 and already advances again.
        const float k     = CurrentAnimation() == "GJ" ? knock : knock - speed;
        Move(dt * k, 0);
        return;
    }

    // 3. A delayed zombie drifts with the scrolling world.
    if (isyanchi && !isdongjie && Retreating() && ismoving && play) Move(dt * playerspeed, 0);

    // 4. The player retreats: follow (or fall behind); a standing zombie scrolls past.
    if (Retreating()) {
        // ishoutui keeps a zombie in the middle of its blow out of ClickMoving. YanchiToMove runs
        // with stopmove set, and a living zombie with stopmove gets no shift from ClickMoving, so
        // the drift of step 3 is not added twice.
        if (ismoving && !isdongjie && play && !ishoutui)
            ClickMoving();
        else if (!ismoving && !isdongjie && Kind() != Kind::Flight && play)
            Move(dt * playerspeed, 0);
    }

    // 5. The wings are heard only while the level is in play.
    if (Kind() == Kind::Flight) {
        // For a flyer footstepSource carries the wing sound. It is muted rather than stopped, so
        // it is heard again by itself when play resumes.
        if (AudioSource* wings = footstepSource.Get()) {
            if (!SoundOn()) {
                wings->SetMute(true);
            } else {
                wings->SetMute(false);
                wings->SetMute((engine::Expect(UIManager::init, "UIManager") && UIManager::init->isSettle) || !play);
            }
        }
    }

    // 6. An attack in progress holds the rest.
    if (isAttack) return;

    // 7. A dead flyer falls to the ground.
    if (sw && !isdongjie) Move(0, -kFallSpeed * dt);
    // sw is set only by a flyer's death. It is cleared before xiaoshi because that counts the
    // kill, and a second pass would count it twice.
    if (sw && transform()->Position().y <= kGroundY) {
        sw = false;
        xiaoshi();
    }

    // 8. The dead go no further.
    if (!alive) return;

    // 9. The player stands: walk on.
    if (!Retreating() && ismoving && !isdongjie && play) {
        // ClickMoving raised isplayer during the retreat. The first zombie to walk on afterwards
        // returns the player to its idle and clears the shared flag, so the others do not restart
        // that animation. A dead player (left) keeps its death pose.
        AiGenerate* spawner = engine::Expect(AiGenerate::aiGenerate, "AiGenerate");
        if (spawner && spawner->isplayer && engine::Expect(Player::init, "Player") && !Player::init->left) {
            Player::init->ChangeAnimator(1, true, "daiji");
            spawner->isplayer = false;
        }
        DefaultMoving();
    }

    // 10. Distance to the player's reference point; the cooldown runs during play.
    Transform* target = player.Get();
    if (!target) return;
    // Horizontal distance only: a flyer's height does not keep it out of range.
    const float d = std::fabs(target->Position().x - transform()->Position().x);
    // The timer is not capped at atkCd. It goes on growing during the walk, so a zombie that
    // arrives after a long approach strikes at once.
    if (play) timer += dt;

    // 11. In range: halt, then attack on the cooldown or stand idle meanwhile.
    if (d <= range && play && currenthp > 0) {
        // stopmove halts the walk; iswalk records that it halted in range, which ClickMoving needs
        // to start the delayed pursuit when the player retreats.
        stopmove = true;
        iswalk   = true;
        if (timer >= atkCd && !isAttack) {
            isAttack = true;
            // Here only the animation starts. The shell leaves when the event "fs" reaches
            // State_Event, and ShellFaSheEnd releases isAttack.
            if (Kind() == Kind::Shell) {
                ChangeAnimator(1, false, "FS");
            } else {
                ishoutui = true;
                Attack();
            }
        } else if (timer < atkCd && !isdaiji) {
            // isdaiji makes this a single request; without it the idle would be set again every
            // frame and never get past its first pose.
            ChangeAnimator(1, true, "DJ");
            isdaiji = true;
        }
    } else if (Kind() == Kind::Shield) {
        WalkBackIntoRange(d);
    }
}

// Called every frame a shield bearer is out of range. Clearing stopmove and iswalk makes the guard
// fail on the next frame, so the walk animation is started once and not restarted.
void Zombie::WalkBackIntoRange(float d) {
    // The shield bearer's blow has no animation whose end lets it walk again:
    // once the knock-back has pushed it out of reach it walks back and keeps
    // striking on its cooldown. A delay (isyanchi) or the death keep it halted.
    if (d <= range || !stopmove || !iswalk || isAttack || isyanchi || !alive || currenthp <= 0 || !InPlay()) return;
    ChangeAnimator(1, true, "XZ");
    stopmove = false;
    iswalk   = false;
    isdaiji  = false;
}

// ---------------------------------------------------------------- movement

void Zombie::Move(float dx, float dy) { transform()->Translate({dx, dy, 0}); }

// Starts the charge-up that comes before a flyer's dive. isXuli means charging, isplay means the
// charge is done and the dive may go on; either one refuses another charge. True when a charge was
// started.
bool Zombie::FlightCharges() {
    if (isXuli || isplay) return false;
    isXuli = true;
    if (engine::SkeletonAnimation* view = skeleton.Get(); view && view->GetAnimationState()) {
        auto& state = *view->GetAnimationState();
        // Removing an earlier subscription first keeps two handlers from answering the same
        // completion.
        Unsubscribe(xuliEndHandler);
        xuliEndHandler = state.Complete().Add([this](TrackEntry& entry) { FlightXuliEnd(entry); });
    }
    ChangeAnimator(1, false, "XL");
    return true;
}

// A walker just moves left. A flyer flies level until it reaches x = 0, hangs there for the
// charge-up, dives until kDiveFloorY and then goes on level at its normal speed.
void Zombie::DefaultMoving() {
    if (currenthp <= 0 || stopmove) return;
    const float dt = engine::Time::DeltaTime();
    if (Kind() != Kind::Flight) {
        Move(-dt * speed, 0);
        return;
    }
    const engine::Vector3 at = transform()->Position();
    if (at.x <= 0) {
        if (isXuli) return;
        if (!isplay) {
            FlightCharges();
            return;
        }
    } else if (isXuli) {
        // A flyer pushed back to the right of 0 during its charge still holds its place until the
        // charge has ended.
        return;
    }
    // The dive covers 8.5 times the walking speed leftwards and 0.85 of that downwards. With speed
    // 0.5 this is 4.25 units per second left and about 3.6 down.
    if (at.y > kDiveFloorY && isplay)
        Move(-8.5f * speed * dt, -0.85f * 8.5f * speed * dt);
    else
        Move(-dt * speed, 0);
}

void Zombie::FlightXuliEnd(TrackEntry& entry) {
    // Every completion of the state reaches this handler; only the charge-up's
    // ends it (a death during the charge must keep its own animation).
    if (entry.AnimationName() != "XL") return;
    // From here DefaultMoving and ClickMoving take their dive branches. The handler then removes
    // itself, as one charge needs one completion.
    isXuli = false;
    isplay = true;
    ChangeAnimator(1, true, "FX");
    Unsubscribe(xuliEndHandler);
}

// Movement while the world scrolls right under the retreating player, so each shift is the
// zombie's own speed set against playerspeed.
void Zombie::ClickMoving() {
    const float dt = engine::Time::DeltaTime();
    if (currenthp <= 0) {
        // A corpse lies on the ground and scrolls away with it.
        Move(dt * playerspeed, 0);
    } else if (!stopmove) {
        // Tells step 9 of Update that the player's idle has to be restored once the retreat is
        // over.
        if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate")) AiGenerate::aiGenerate->isplayer = true;
        // Negative is leftwards. Speed 3 against playerspeed 1 closes in at 2 units per second;
        // speed 1 against 3 gives +2, and the zombie falls behind.
        const float horizontal = -(speed - playerspeed) * dt;
        if (Kind() != Kind::Flight) {
            Move(horizontal, 0);
        } else {
            const engine::Vector3 at = transform()->Position();
            if (at.x <= 0 && !isXuli && !isplay) {
                FlightCharges();
            } else if (isXuli) {
                // A charging flyer hangs still in the world, which on screen means drifting right
                // at the full scrolling speed.
                Move(dt * playerspeed, 0);
            } else if (at.y > kDiveFloorY && isplay) {
                // The dive's factor of 2.5 applies only while the flyer gains on the player. Speed
                // 2 against playerspeed 1 gives 2.5 units per second to the left; speed 1 against
                // 3 gives a plain drift of 2 to the right instead of 5.
                float hx = horizontal * 2.5f;
                if (speed == playerspeed)
                    hx = 0;
                else if (speed < playerspeed)
                    hx = (playerspeed - speed) * dt;
                // The descent depends on the flyer's own speed alone, so it comes down even when
                // it makes no headway: with speed 1, about 2.1 units per second.
                Move(hx, -0.85f * 2.5f * speed * dt);
            } else {
                Move(horizontal, 0);
            }
        }
    }
    // A zombie that had halted in range waits, then walks after the retreating player.
    if (currenthp > 0 && stopmove && iswalk && !isAttack) YanchiToMove();
}

// Clearing iswalk stops ClickMoving from asking again. While the zombie is still in range, step 11
// of Update sets iswalk anew and the next retreating frame starts a fresh delay, so the wait
// counts from the latest of these starts.
void Zombie::YanchiToMove() {
    ChangeAnimator(1, true, "DJ");
    isdaiji  = false;
    iswalk   = false;
    isyanchi = true;
    StartCoroutine(Yanchi());
}

engine::Routine Zombie::Yanchi() {
    // A delay started while another runs replaces it: only the latest one may
    // let the zombie walk, 2 s after it began.
    const int mine = ++yanchiStarts;
    co_await engine::WaitForSeconds(kDelaySeconds);
    // Delays begun at 0 s and 1.5 s get the numbers 1 and 2. The first wakes at 2 s, finds 2 and
    // leaves; the second frees the zombie at 3.5 s. Shell starts this coroutine too, on the zombie
    // whose shot knocked the player back.
    if (mine != yanchiStarts) co_return;
    // A zombie that died while it waited keeps its death animation: replacing
    // it would cancel the completion that counts the death for the next wave.
    if (alive) ChangeAnimator(1, true, Kind() == Kind::Flight ? "FX" : "XZ");
    stopmove = false;
    isyanchi = false;
}

// ---------------------------------------------------------------- attacks

void Zombie::Attack() {
    // Shell zombies do their harm through the projectile and do not come this way.
    if (Kind() == Kind::Shell || currenthp <= 0) return;
    if (Kind() == Kind::Shield) {
        // The shield bearer's blow lands at once, without an attack animation.
        if (engine::Expect(Player::init, "Player")) Player::init->ChangeAnimator(1, false, "yubeishouji");
        ChangeAnimator(1, true, "DJ");
        // With no completion to wait for, the flags that AttackEnd resets for the other kinds are
        // reset here. stopmove stays set: the bearer remains halted until WalkBackIntoRange lets
        // it go.
        timer    = 0;
        isAttack = false;
        ishoutui = false;
        // Stand idle again until the next blow (see AttackEnd).
        isdaiji = false;
        PlaySound(blowSource.Get());
        if (engine::Expect(Player::init, "Player")) Player::init->PlayerBeHit(id);
        return;
    }
    // The blow itself is not dealt here. The animation's "GJ" event does that in State_Event; its
    // completion only ends the attack.
    TrackEntry* entry = ChangeAnimator(1, false, "GJ");
    // Subscribed on this one entry and not on the state, so completions of other animations do not
    // reach AttackEnd.
    if (entry) entry->Complete().Add([this](TrackEntry& e) { AttackEnd(e); });
}

void Zombie::AttackEnd(TrackEntry&) {
    // If another animation has taken over track 0, such as the death, it must not be replaced by
    // the walk.
    if (!InPlay() || CurrentAnimation() != "GJ") return;
    // With a living player the zombie is released to walk, and step 11 of Update halts it again if
    // it is still in range. With a dead player stopmove stays set and it idles where it is.
    if (engine::Expect(Player::init, "Player") && Player::init->playerHealth > 0) {
        ChangeAnimator(1, true, Kind() == Kind::Flight ? "FX" : "XZ");
        stopmove = false;
    } else if (alive) {
        ChangeAnimator(1, true, "DJ");
    }
    timer    = 0;
    isAttack = false;
    ishoutui = false;
    // Without this a zombie still in range would mark time in its walk until
    // the next blow: the idle is requested only once per delay otherwise.
    isdaiji = false;
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate")) AiGenerate::aiGenerate->ishoutui = false;
}

// Runs in the middle of the "FS" animation, on its event "fs", and creates the shell at the
// muzzle.
void Zombie::ShellFaShe() {
    // A template that names no bulletPos still works if the zombie has a child "Bullet"; the
    // result is kept for later shots.
    if (!bulletPos) bulletPos = transform()->Find("Bullet");
    Transform* muzzle = bulletPos.Get();
    if (!muzzle) {
        engine::Debug::LogError("Zombie: " + gameObject()->Path() + " has no muzzle \"Bullet\" to fire from");
        return;
    }
    Transform* container = nullptr;
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate") && AiGenerate::aiGenerate->shell)
        container = AiGenerate::aiGenerate->shell->transform();
    if (bullet.empty()) {
        engine::Debug::LogError("Zombie: " + gameObject()->Path() + " has no \"bullet\" template to fire");
        return;
    }
    GameObject* fired = engine::Runtime::Current().Templates().Instantiate(bullet, muzzle->Position(), container);
    if (fired) {
        fired->transform()->SetEulerZ(muzzle->EulerZ());
        if (Shell* shell = fired->GetComponent<Shell>()) {
            // These must be set before the shell's Start, which copies pointA into the origin of
            // the arc; a shell without an origin destroys itself on its first step. id selects the
            // damage, and Attacker is the zombie that waits after a hit. The a, b and moveSpeed
            // given here are replaced by Shell's own constants.
            shell->id        = id;
            shell->speed     = speed;
            shell->pointA    = muzzle;
            shell->a         = a;
            shell->b         = b;
            shell->moveSpeed = x;
            shell->Attacker  = this;
        }
    }
    if (engine::SkeletonAnimation* view = skeleton.Get(); view && view->GetAnimationState()) {
        Unsubscribe(shellEndHandler);
        // Subscribed on the state, since the entry of the running "FS" is not at hand here. The
        // next completion after the shot ends the attack.
        shellEndHandler = view->GetAnimationState()->Complete().Add([this](TrackEntry& e) { ShellFaSheEnd(e); });
    }
}

void Zombie::ShellFaSheEnd(TrackEntry&) {
    timer    = 0;
    isAttack = false;
    stopmove = false;
    isdaiji  = false;  // idle again while it waits in range (see AttackEnd)
    // Without this each later completion, even that of a walk cycle, would come here again and set
    // the cooldown back to 0.
    Unsubscribe(shellEndHandler);
    CurrentLevel* level = engine::Expect(CurrentLevel::init, "CurrentLevel");
    // The retreat hint appears after a shot has been fired. Clearing bShowHoutuiGuide keeps the
    // following shots from bringing it back.
    if (engine::Expect(Data::init, "Data") && Data::init->GetMoveGuide() && level && level->bShowHoutuiGuide) {
        if (engine::Expect(Player::init, "Player") && Player::init->houtui) Player::init->houtui->SetActive(true);
        level->bShowHoutuiGuide = false;
    }
}

void Zombie::HoleDrop() {
    if (holePrefab.empty()) {
        engine::Debug::LogError("Zombie: " + gameObject()->Path() + " has no \"holePrefab\" template to drop");
        return;
    }
    Transform* at = holePos.Get();
    // Without a holePos the hole appears at the zombie's own position.
    if (!at) at = transform();
    Transform* container = nullptr;
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate") && AiGenerate::aiGenerate->shell)
        container = AiGenerate::aiGenerate->shell->transform();
    GameObject* dropped = engine::Runtime::Current().Templates().Instantiate(holePrefab, at->Position(), container);
    if (!dropped) return;
    dropped->transform()->SetEulerZ(at->EulerZ());
    if (Hole* hole = dropped->GetComponent<Hole>()) hole->zombie = this;
}

// Takes the id by reference and sets it to 0, so calling it again does nothing. The id is cleared
// even when the skeleton has gone and there is nothing left to remove it from.
void Zombie::Unsubscribe(engine::HandlerId& handler) {
    if (handler == 0) return;
    if (engine::SkeletonAnimation* view = skeleton.Get(); view && view->GetAnimationState())
        view->GetAnimationState()->Complete().Remove(handler);
    handler = 0;
}

// ---------------------------------------------------------------- animation

std::string_view Zombie::CurrentAnimation() const {
    // With no skeleton, or nothing on track 0, the name is empty and the callers' comparisons with
    // an animation name simply fail.
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) return {};
    TrackEntry* current = view->GetAnimationState()->GetCurrent(0);
    return current ? std::string_view(current->AnimationName()) : std::string_view();
}

// Null without a skeleton, so a caller that wants to subscribe to the entry has to test it.
TrackEntry* Zombie::ChangeAnimator(float timeScale, bool loop, std::string_view animationName) {
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) return nullptr;
    // The completion of "SW" drives DeathEnd, so leaving that animation is logged as an error. The
    // switch is still carried out.
    if (CurrentAnimation() == "SW")
        engine::Debug::LogError("请求从SW动作切换到目标动作：" + std::string(animationName));
    // The scale belongs to the whole skeleton, not to the track entry, so each change replaces the
    // one Start took from the monster row.
    view->timeScale = timeScale;
    return view->GetAnimationState()->SetAnimation(0, animationName, loop);
}

// Plays one animation and queues another behind it. The entry returned is that of the first.
TrackEntry* Zombie::ChangeAnimatorWhithPlay(float timeScale, bool loop, std::string_view animationName,
                                            std::string_view lateAnimationName, bool lateLoop, float lateDelayTime) {
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) return nullptr;
    view->timeScale   = timeScale;
    TrackEntry* entry = view->GetAnimationState()->SetAnimation(0, animationName, loop);
    view->GetAnimationState()->AddAnimation(0, lateAnimationName, lateLoop, lateDelayTime);
    return entry;
}

// The event's name gives the group and its text the action. The text is compared in lower case,
// the name exactly as written.
void Zombie::State_Event(TrackEntry&, const engine::AnimationEvent& event) {
    const std::string text = Lower(event.text);
    if (event.name == "DJ") {
        if (text == "dj") {
            // From "dj" to "xz" the walk has a foot on the ground: the zombie makes no headway of
            // its own, and during a retreat step 4 of Update scrolls it along with the ground.
            ismoving = false;  // the foot is planted
            if (Kind() == Kind::Strong) {
                if (engine::Expect(CameraShack::instance, "CameraShack")) CameraShack::instance->isshakeCamera = true;
                if (SoundOn()) PlayStepSound();
            }
        } else if (text == "xz") {
            ismoving = true;
        } else if (text == "fs") {
            ShellFaShe();
        } else if (text == "gh") {
            HoleDrop();
        }
    } else if (event.name == "SY") {
        // Strong zombies are left out because their step already sounds with the planted foot
        // above.
        if (text == "jby" && Kind() != Kind::Strong && SoundOn()) PlayStepSound();
    } else if (event.name == "GJ") {
        if (text == "gj") {
            PlaySound(blowSource.Get());
            // The damage falls at this moment of the animation, not when the attack was started.
            // PlayerBeHit ignores it if the player is already being knocked back or is dead.
            if (engine::Expect(Player::init, "Player")) Player::init->PlayerBeHit(id);
        }
    }
}

void Zombie::PlayStepSound() {
    AudioSource* step = footstepSource.Get();
    if (!step) return;
    // A varied pitch keeps repeated steps from sounding identical; without an AudioHolder the
    // recording plays at its normal pitch.
    step->SetPitch(engine::Expect(AudioHolder::init, "AudioHolder") ? AudioHolder::init->GetRandomPitch(0) : 1.0f);
    step->Play();
}

void Zombie::PlaySound(AudioSource* source) {
    if (source && SoundOn()) source->Play();
}

// ---------------------------------------------------------------- hits and death

void Zombie::Hurt() { beHurt = true; }
// Like Hurt, this only leaves a request; the coroutine starts in the next Update.
void Zombie::BeDongjie() { beDongjie = true; }

engine::Routine Zombie::Dongjie() {
    isdongjie = true;
    // The flag stops the walking and the scale of 0 stops the animation, and with it the events
    // that would plant a foot or land a blow.
    if (engine::SkeletonAnimation* view = skeleton.Get()) view->timeScale = 0;
    co_await engine::WaitForSeconds(kFreezeSeconds);
    isdongjie = false;
    // The skeleton is looked up again because it may have gone during the wait.
    if (engine::SkeletonAnimation* view = skeleton.Get()) view->timeScale = 1;
}

engine::Routine Zombie::Progress() {
    if (GameObject* bar = hpBarObj.Get()) bar->SetActive(true);
    FilledSprite* fill  = health_Image.Get();
    // A lambda rather than a stored value: a further hit during the drain lowers the target while
    // the loop is running. A maximum of 0 counts as an empty bar instead of dividing by zero.
    const auto    share = [this] { return aihealth > 0 ? currenthp / aihealth : 0.0f; };
    // At 100 of 200 health the share is 0.5, and the bar shrinks step by step from 1 until it is
    // no longer above that. A killing blow ends the loop at once, without draining the rest.
    while (fill && fill->fillAmount > share() && currenthp > 0) {
        fill->fillAmount -= kBarStep;
        co_await engine::WaitForSeconds(kBarStepSeconds);
        fill = health_Image.Get();
        if (!fill || fill->fillAmount <= 0) break;
    }
    // Several Progress coroutines can run side by side after quick hits. fixedNum lets just one of
    // them start the death.
    if (currenthp <= 0 && fixedNum == 0) {
        fixedNum = 1;
        if (FilledSprite* empty = health_Image.Get()) empty->fillAmount = 0;
        if (GameObject* bar = hpBarObj.Get()) bar->SetActive(false);
        AiDie();
    }
}

void Zombie::AiDie() {
    // A kill can come in the middle of an attack. If isAttack stayed set, Update would return at
    // step 6 and a dead flyer would never fall.
    isAttack = false;
    stopmove = true;
    alive    = false;
    PlaySound(deathSource.Get());
    if (Kind() == Kind::Flight) {
        if (AudioSource* wings = footstepSource.Get()) {
            wings->SetMute(true);
            wings->Stop();
        }
        // A flyer dies in the air: these two play during the fall, and "SW3" follows on the
        // ground. Its kill is counted in xiaoshi at the landing, not here.
        ChangeAnimatorWhithPlay(1, false, "SW1", "SW2", false, 0);
        sw = true;
        return;
    }
    // The stats bar moves as the death begins; the level's deathCount follows when the animation
    // has ended.
    CountKill();
    TrackEntry* entry = ChangeAnimator(1, false, "SW");
    if (entry)
        entry->Complete().Add([this](TrackEntry&) { DeathEnd(); });
    else
        DeathEnd();  // without a skeleton there is no animation to wait for
}

void Zombie::CountKill() {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ModifyStatsBar(1);
}

void Zombie::DeathEnd() {
    // Walkers and shell zombies are counted here, flyers in LandingEnd, so a death adds one to
    // deathCount by either way.
    if (engine::Expect(CurrentLevel::init, "CurrentLevel")) CurrentLevel::init->deathCount += 1;
    // A shell zombie's shells still refer to it, so it only goes out of sight.
    if (Kind() == Kind::Shell)
        gameObject()->SetActive(false);
    else
        engine::Destroy(gameObject());
}

// The landing of a dead flyer, called from Update once it has reached kGroundY: counts the kill,
// plays "SW3" and removes the zombie when that ends.
void Zombie::xiaoshi() {
    CountKill();
    TrackEntry* entry = ChangeAnimator(1, false, "SW3");
    if (entry)
        entry->Complete().Add([this](TrackEntry&) { LandingEnd(); });
    else
        LandingEnd();
}

void Zombie::LandingEnd() {
    if (engine::Expect(CurrentLevel::init, "CurrentLevel")) CurrentLevel::init->deathCount += 1;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

// Takes the monster's Atk off the player's health after one second. It does not go through
// PlayerBeHit, so there is no knock-back, and it reports a death itself.
engine::Routine Zombie::Siwang() {
    co_await engine::WaitForSeconds(1);
    const Monster_struct* m = FindMonster(id);
    if (!engine::Expect(Player::init, "Player") || !m) co_return;
    Player::init->playerHealth -= m->Atk;
    if (Player::init->playerHealth <= 0 && InPlay()) Player::init->PlayerDead(id);
}

// ---------------------------------------------------------------- hooks for templates and events

// ---------------------------------------------------------------- monster introduction

namespace {

// Null when there is no main camera; the pan loops then end at once and the introduction goes on
// without the camera move.
engine::Transform* MainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform() : nullptr;
}

GameObject* WeaponSwitchHint() {
    LevelHud* hud = UIManager::init ? UIManager::init->Hud() : nullptr;
    return hud ? hud->WeaponSwitchHint() : nullptr;
}

}  // namespace

void Zombie::ChechMonsterGuide() {
    Data* data = engine::Expect(Data::init, "Data");
    if (!data) return;
    // The flag is stored as the introduction starts: a second zombie of the
    // kind in the same step, or a sequence cut short by closing the app, does
    // not introduce it again. Once this zombie has seen its kind introduced it
    // stays so, and the save is not read again every step.
    if (!kindIntroduced && currenthp > 0) {
        // Set before the save is asked, so it holds for kinds that were introduced long ago as
        // well and the question is put once per zombie.
        kindIntroduced = true;
        if (data->GetMonsterGuideData(type)) {
            data->CloseMonsterGuide(type);
            introducing = true;
            // Besides marking the introduction, this flag makes Shell::Start choose the flatter
            // arc for the demonstration shot.
            if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->isMonsterGuide = true;
            StartCoroutine(MonsterGuideStart());
        }
    }
    CurrentLevel* level = CurrentLevel::init;
    // The retreat hint in this level is tied to a strong zombie coming as near as kHoutuiHintX. It
    // is switched on again every fixed step until GetMoveGuide no longer holds.
    if (level && level->levelID == kHoutuiLevelID && Kind() == Kind::Strong && data->GetMoveGuide() &&
        transform()->Position().x <= kHoutuiHintX)
        if (Player* player = Player::init; player && player->houtui) player->houtui->SetActive(true);
}

// The second half of the introduction, which MonsterGuideStart leaves open at GuidePause. A shell
// zombie adds a demonstration shot before the level is handed back.
void Zombie::CloseGuide() {
    if (Kind() == Kind::Shell)
        StartCoroutine(ShellMonsterGuideClose());
    else
        StartCoroutine(MonsterGuideClose());
}

void Zombie::PlayLock(std::string_view animationName, bool loop) {
    engine::SkeletonComponent* lock = LockAnim.Get();
    if (!lock) return;
    // Switched on before the animation is set, because closing an introduction leaves the lock
    // inactive.
    lock->gameObject()->SetActive(true);
    if (engine::AnimationState* state = lock->GetAnimationState()) state->SetAnimation(0, animationName, loop);
}

// Moves the hint flags from the level to this zombie and hides the hints during the introduction.
// Holding the flags here lets RestoreHints bring back exactly those that were pending. Without a
// player the flags still move, and only the hiding is skipped.
void Zombie::TakeOverHints() {
    CurrentLevel* level  = CurrentLevel::init;
    Player*       player = Player::init;
    if (!level) return;
    if (level->hasYindaoGuide) {
        level->hasYindaoGuide = false;
        hasYindaoGuide        = true;
        if (player) {
            SetShown(player->yindao, false);
            SetShown(player->yindaoText, false);
        }
    }
    if (level->hasHoutuiGuide) {
        level->hasHoutuiGuide = false;
        hasHoutuiGuide        = true;
        if (player) {
            SetShown(player->houtui, false);
            SetShown(player->houtuiText, false);
        }
    }
    if (level->hasWeaponSwitchGuide) {
        level->hasWeaponSwitchGuide = false;
        hasWeaponSwitchGuide        = true;
        if (GameObject* hint = WeaponSwitchHint()) hint->SetActive(false);
    }
}

void Zombie::RestoreHints() {
    // Only the hint marks come back; their texts stay hidden.
    Player* player = Player::init;
    if (hasYindaoGuide) {
        hasYindaoGuide = false;
        if (player) SetShown(player->yindao, true);
    }
    if (hasHoutuiGuide) {
        hasHoutuiGuide = false;
        if (player) SetShown(player->houtui, true);
    }
    if (hasWeaponSwitchGuide) {
        hasWeaponSwitchGuide = false;
        if (GameObject* hint = WeaponSwitchHint()) hint->SetActive(true);
    }
}

engine::Routine Zombie::MonsterGuideStart() {
    if (UIManager* ui = UIManager::init) {
        // Stops walking, attacks and cooldowns while the camera is away; this coroutine runs on
        // regardless.
        ui->isPlay    = false;
        ui->isControl = false;
    }
    ChangeAnimator(1, true, "DJ");
    TakeOverHints();
    // The camera is fetched anew on each pass since it may go during a wait. The pan stops at the
    // first position beyond kPanOutX, so it can overshoot by up to one step.
    while (Transform* camera = MainCamera()) {
        const engine::Vector3 at = camera->Position();
        if (at.x > kPanOutX) break;
        camera->SetPosition({at.x + kPanStep, at.y, at.z});
        co_await engine::WaitForSeconds(kPanSeconds);
    }
    PlayLock("kai", false);
    co_await engine::WaitForSeconds(kLockSeconds);
    PlayLock("daiji", true);
    SetShown(IntroductionText, true);
    // The sequence rests here with the level halted until CloseGuide is called.
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->GuidePause(this);
}

engine::Routine Zombie::PanCameraBack() {
    while (Transform* camera = MainCamera()) {
        const engine::Vector3 at = camera->Position();
        // Ends at the first position below 0 and not exactly on it, so the camera may come to rest
        // up to one kPanStep to the left.
        if (at.x < 0) break;
        camera->SetPosition({at.x - kPanStep, at.y, at.z});
        co_await engine::WaitForSeconds(kPanSeconds);
    }
}

engine::Routine Zombie::MonsterGuideClose() {
    SetShown(IntroductionText, false);
    PlayLock("guan", false);
    co_await engine::WaitForSeconds(kLockSeconds);
    if (engine::SkeletonComponent* lock = LockAnim.Get()) lock->gameObject()->SetActive(false);
    // Hints, play and control return only after the pan, so the level does not run on while its
    // view is elsewhere.
    co_await PanCameraBack();
    RestoreHints();
    if (UIManager* ui = UIManager::init) {
        ui->isPlay    = true;
        ui->isControl = true;
    }
    ChangeAnimator(1, true, Kind() == Kind::Flight ? "FX" : "XZ");
    EndIntroduction();
}

void Zombie::EndIntroduction() {
    // From here on OnDestroy leaves the introduction flag and the pause panel alone.
    introducing = false;
    if (UIManager* ui = UIManager::init) ui->isMonsterGuide = false;
}

engine::Routine Zombie::ShellMonsterGuideClose() {
    SetShown(IntroductionText, false);
    PlayLock("guan", false);
    co_await engine::WaitForSeconds(kLockSeconds);
    if (engine::SkeletonComponent* lock = LockAnim.Get()) lock->gameObject()->SetActive(false);
    // The demonstration shot: the level runs again, the player still may not aim.
    if (UIManager* ui = UIManager::init) ui->isPlay = true;
    // The same flags Update sets for an attack in range. isAttack holds Update at step 6, so the
    // zombie neither walks off nor starts a second shot during the demonstration.
    stopmove = true;
    iswalk   = true;
    isAttack = true;
    ChangeAnimator(1, false, "FS");
    co_await engine::WaitForSeconds(kShotSeconds);
    co_await PanCameraBack();
    RestoreHints();
    if (UIManager* ui = UIManager::init) ui->isControl = true;
    // Step 9 of Update walks only with ismoving set, and the walk's own event may not have come
    // yet.
    ismoving = true;
    // A shake that puts the camera back at rest ends the pan early, and the walk
    // then cuts the shot before its end: released here, or it would stand where
    // it was introduced, off the screen, for the rest of the level.
    Unsubscribe(shellEndHandler);
    isAttack = false;
    stopmove = false;
    isdaiji  = false;
    ChangeAnimator(1, true, "XZ");
    // The next shot may come once it is in range again.
    if (const Monster_struct* m = FindMonster(id)) timer = m->AtkCd;
    EndIntroduction();
}

void Zombie::InitHealthValue() {
    // Both texts receive the full health, rounded to a whole number, so aihealth must have been
    // taken from the row first.
    const std::string text = std::to_string(std::lround(aihealth));
    if (engine::TextMesh* t = health_Text.Get()) t->text = text;
    if (engine::TextMesh* t = healthMax_Text.Get()) t->text = text;
}

void Zombie::Playercontrol(int count) {
    // Takes a number instead of a bool: 0 takes control from the player, any other value gives it
    // back.
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->isControl = count != 0;
}

void Zombie::Idle() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetBool("attack", false);
    // Puts the table's walking speed back; without a record the present speed stays.
    if (const Monster_struct* m = FindMonster(id)) speed = m->MovingSpeed;
    if (engine::Expect(Player::init, "Player")) playerspeed = Player::init->GetMoveSpeed();
}

// ---------------------------------------------------------------- template values

void Zombie::Configure(const nlohmann::json& fields, const std::string& where) {
    // Kept for ResolveReferences, whose errors would otherwise not say which template they come
    // from.
    configuredAt = where;
    engine::FieldBinder bind(fields, where);
    bind.Field("bullet", bullet);
    bind.Field("holePrefab", holePrefab);
    bind.Field("a", a);
    bind.Field("b", b);
    bind.Field("c", c);
    bind.Field("x", x);
    bind.Field("damage", damage);
    bind.Field("num", num);
    // Node names, found once the whole zombie exists; an empty one leaves its reference unset.
    NodeNames& n = nodeNames;
    bind.Field("hpBarObj", n.hpBarObj);
    bind.Field("health_Image", n.health_Image);
    bind.Field("health_Text", n.health_Text);
    bind.Field("healthMax_Text", n.healthMax_Text);
    bind.Field("bulletPos", n.bulletPos);
    bind.Field("holePos", n.holePos);
    bind.Field("footstepSource", n.footstepSource);
    bind.Field("deathSource", n.deathSource);
    bind.Field("blowSource", n.blowSource);
    bind.Field("LockAnim", n.LockAnim);
    bind.Field("TextAnim", n.TextAnim);
    bind.Field("IntroductionText", n.IntroductionText);
    bind.Finish();
}

void Zombie::ResolveReferences(GameObject*) {
    try {
        BindNodes();
    } catch (const engine::TemplateError& error) {
        // FindNode names the node; the template file comes from Configure.
        throw engine::TemplateError(configuredAt + ": " + error.what());
    }
}

void Zombie::BindNodes() {
    using engine::FindNode;
    const NodeNames& n = nodeNames;
    // Each reference is optional and stays null when its name is empty, which is why the other
    // methods test them before use.
    if (!n.hpBarObj.empty()) hpBarObj = FindNode<GameObject>(this, n.hpBarObj);
    if (!n.health_Image.empty()) health_Image = FindNode<FilledSprite>(this, n.health_Image);
    if (!n.health_Text.empty()) health_Text = FindNode<engine::TextMesh>(this, n.health_Text);
    if (!n.healthMax_Text.empty()) healthMax_Text = FindNode<engine::TextMesh>(this, n.healthMax_Text);
    // A name that is given but not found throws a TemplateError, so the result can be used here
    // without a null test.
    if (!n.bulletPos.empty()) bulletPos = FindNode<GameObject>(this, n.bulletPos)->transform();
    if (!n.holePos.empty()) holePos = FindNode<GameObject>(this, n.holePos)->transform();
    if (!n.footstepSource.empty()) footstepSource = FindNode<AudioSource>(this, n.footstepSource);
    if (!n.deathSource.empty()) deathSource = FindNode<AudioSource>(this, n.deathSource);
    if (!n.blowSource.empty()) blowSource = FindNode<AudioSource>(this, n.blowSource);
    if (!n.LockAnim.empty()) LockAnim = FindNode<engine::SkeletonComponent>(this, n.LockAnim);
    if (!n.TextAnim.empty()) TextAnim = FindNode<engine::SkeletonGraphic>(this, n.TextAnim);
    if (!n.IntroductionText.empty()) IntroductionText = FindNode<GameObject>(this, n.IntroductionText);
}

// Copies the row into the zombie, which starts with full health and a full cooldown. The id comes
// from the caller, and later FindMonster lookups go by it, so it has to match the row.
void Zombie::TakeMonsterRow(int monsterId, const Monster_struct& row, float playerSpeed) {
    range       = row.Range;
    atkCd       = row.AtkCd;
    aihealth    = static_cast<float>(row.Hp);
    currenthp   = static_cast<float>(row.Hp);
    timer       = row.AtkCd;
    speed       = row.MovingSpeed;
    timescale   = row.AnimationSpeed;
    id          = monsterId;
    type        = row.Type;
    playerspeed = playerSpeed;
}
