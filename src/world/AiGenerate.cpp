/*
 * Runs a level's clock, sends its monsters in waves and shows how far off the nearest one is.
 * Start resets the counters and ApplyLevel takes time and monster count from the level row; after
 * that FixedUpdate drives everything in a fixed order: clock, retreat, play time, spawning,
 * distance. Most of it stands still unless UIManager's `isPlay` is set. When the time runs out,
 * TimeUp clears that flag and plays the defeat animation, whose completion hands over to
 * UIManager. The waves advance by comparing CurrentLevel's death count with the number spawned
 * here.
 */
#include "world/AiGenerate.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPlayer.h"
#include "flow/LevelHud.h"
#include "flow/UIManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "services/SDKFuc.h"
#include "world/CurrentLevel.h"

using namespace engine;

AiGenerate* AiGenerate::aiGenerate = nullptr;

namespace {

bool IsPlaying() { return engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlay; }

// Without a main camera a fixed default view stands in, so the conversions between screen and
// world still give a result.
CameraView MainView() {
    Camera* camera = Camera::main();
    return camera ? camera->View() : CameraView::ForScreen({0, 0, -10}, 5.4f);
}

// The timer as TimeDown prints it: the shortest text that reads back the same.
std::string NumberText(float value) {
    // to_chars writes no terminating zero, so the string ends at `result.ptr`. The buffer is ample
    // for the shortest form of a float; 59.0 becomes "59".
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void SetTextColor(Text* text, const char* html) {
    // A colour that cannot be parsed falls back to white.
    if (text) text->color = HtmlColor::Parse(html).value_or(Color::White());
}

LevelHud* Hud() { return engine::Expect(UIManager::init, "UIManager") ? UIManager::init->Hud() : nullptr; }

void SetMonsterDistance(bool bActive, float distance) {
    if (LevelHud* hud = Hud()) hud->SetMonsterDistance(bActive, distance);
}

// The defeat flow starts when the player's "shibai" completes; the handler hears
// that one completion and lets go.
void AttachReadyToFail(AnimationState& state) {
    // The handler has to know its own id to remove itself, but the id exists only once Add has
    // returned. The shared cell is filled then and read when the event fires.
    auto handler = std::make_shared<HandlerId>(0);
    *handler     = state.Complete().Add([&state, handler](TrackEntry& entry) {
        // Removing the handler may destroy its captures, so the lines after this use just the
        // parameter and the global UIManager.
        state.Complete().Remove(*handler);
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ReadyToFail(entry);
    });
}

}  // namespace

void AiGenerate::Register() { ComponentRegistry::Add<AiGenerate>("AiGenerate"); }

// Missing nodes are created here, whereas ResolveReferences looks up existing ones and creates
// nothing.
void AiGenerate::Awake() {
    aiGenerate = this;
    Bind(true);
}

void AiGenerate::OnDestroy() {
    // Another spawner may have taken the pointer over by now; clearing it without the test would
    // cut that one off.
    if (aiGenerate == this) aiGenerate = nullptr;
}

// Reads names, not objects. Bind later turns them into references.
void AiGenerate::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("aiPos", aiPosName);
    bind.Field("weaponOBJ", weaponOBJName);
    bind.Field("rightSide", rightSideName);
    bind.Field("shijiezuobiao", shijiezuobiaoName);
    bind.Field("shell", shellName);
    bind.Finish();
}

void AiGenerate::ResolveReferences(GameObject*) { Bind(false); }

// Each reference names a descendant. At creation one that the scene does not
// have is made as an empty child, so that code handing them on (the weapon and
// shell containers, the marker) never meets a missing object.
void AiGenerate::Bind(bool createMissing) {
    auto node = [this, createMissing](const std::string& name) -> GameObject* {
        if (Transform* found = transform()->Find(name)) return found->gameObject();
        return createMissing ? GameObject::Create(name, transform()) : nullptr;
    };
    auto bind = [&node](auto& field, const std::string& name) {
        // A reference already set is kept, so Bind can run more than once.
        if (field) return;
        if (GameObject* found = node(name)) {
            // The fields are references to either a Transform or a GameObject. The branch is
            // settled at compile time because neither assignment fits the other type.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Ref<Transform>>) {
                field = found->transform();
            } else {
                field = found;
            }
        }
    };
    bind(aiPos, aiPosName);
    bind(weaponOBJ, weaponOBJName);
    bind(rightSide, rightSideName);
    bind(shijiezuobiao, shijiezuobiaoName);
    bind(shell, shellName);
}

// The result points into the level table, so take it afresh instead of storing it. FixedUpdate
// asks on each step, and `reportedRow` keeps a bad level from logging each time; ApplyLevel arms
// the report again.
const Level_struct* AiGenerate::LevelRow() {
    const auto table = ReadLevel::init;
    if (table && levelID >= 0 && levelID < static_cast<int>(table->Level.size())) return &table->Level[levelID];
    if (!reportedRow) {
        reportedRow = true;
        Debug::LogError("AiGenerate: level row " + std::to_string(levelID) +
                        (table ? " is not in the level table (" + std::to_string(table->Level.size()) + " rows)"
                               : " cannot be read, the level table is not loaded"));
    }
    return nullptr;
}

void AiGenerate::Start() {
    aiGenerate = this;
    // `timer` counts from the last spawn, `timer1` from the moment a wave is cleared, and `timer2`
    // is the play time so far.
    timer = timer1 = timer2 = 0;
    // `aiNum` is the position within the wave, `stage` the wave, and `spawnNum` the total over all
    // waves.
    aiNum = stage = spawnNum = 0;
    add                      = 0;
    ApplyLevel();
    ChangeCoordinate();
    isplayer = false;
    if (LevelHud* hud = Hud()) {
        timerUI    = hud->TimerText();
        timerFrame = hud->TimerFrame();
    }
}

// A missing row gives a time of 0 and no monster slots. A negative MonsterNum is raised to 0
// first, since the cast to size_t would turn it into a huge size.
void AiGenerate::ApplyLevel() {
    appliedLevel = levelID;
    reportedRow  = false;
    if (engine::Expect(CurrentLevel::init, "CurrentLevel")) CurrentLevel::init->levelID = levelID;
    const Level_struct* row = LevelRow();
    countdown               = row ? static_cast<float>(row->Time) : 0;
    zombie.assign(row ? static_cast<size_t>(std::max(row->MonsterNum, 0)) : 0, {});
}

// Keeps monsters from appearing in plain sight. On a screen 1920 wide, a spawn point at pixel 1500
// moves to one world unit past the right edge, while one at 2100 stays. The width noted here is
// also used by UpdateMonsterDistance.
void AiGenerate::ChangeCoordinate() {
    Transform* point = aiPos.Get();
    if (!point) return;
    const CameraView view    = MainView();
    const Vector3    at      = point->Position();
    const float      screenX = view.WorldToScreenPoint(at).x;
    screenwidth              = Screen::Width();
    Vector3 edge{static_cast<float>(screenwidth), at.y, at.z};
    // The marker gets the edge in pixels, not in world units.
    if (GameObject* marker = shijiezuobiao.Get()) marker->transform()->SetPosition(edge);
    const float rightEdge = view.ScreenToWorldPoint(edge).x;
    if (screenX <= static_cast<float>(screenwidth)) point->SetPosition({rightEdge + 1, at.y, at.z});
}

// The level can be taken again until something has spawned or play time has passed; a later change
// of `levelID` has no effect here.
void AiGenerate::FixedUpdate() {
    // The level load names the level after the scene's first frame has started
    // this spawner; take the level's values again until play has begun.
    if (levelID != appliedLevel && spawnNum == 0 && timer2 == 0) ApplyLevel();
    // Without a row the countdown is 0, and going on would end the level as a defeat at once.
    if (!LevelRow()) return;

    const float step    = Time::DeltaTime();
    const bool  playing = IsPlaying();

    // 1. The level clock.
    if (countdown >= 0 && playing) {
        // The clock runs until it drops below 0, and the time is up on the following step. From
        // 0.01 with a step of 0.02 it reaches -0.01, and TimeUp follows next time.
        countdown -= step;
        if (Text* text = timerUI.Get()) {
            // Rounded up, so 59.2 shows 60 and 0 does not appear while time is left.
            text->text = std::to_string(static_cast<int>(std::ceil(countdown)));
            if (countdown <= kRedSeconds) SetTextColor(text, kTimerRed);
        }
    } else if (countdown <= 0 && playing) {
        // TimeUp clears `isPlay`, which `playing` does not notice. The parts below ask IsPlaying
        // again, so retreat and spawning stop within this same step.
        TimeUp();
    }

    // 2. The retreat.
    if (isMoving) {
        if (IsPlaying() && !ishoutui) ClickMoving();
    } else if (IsPlaying()) {
        Player* player = engine::Expect(Player::init, "Player");
        // `isplayer` marks that a retreat took place, so the return to "daiji" is started once and
        // not on each step. While `left` is set the flag stays up and the change waits.
        if (isplayer && player && !player->left) {
            player->ChangeAnimator(1, true, "daiji");
            isplayer = false;
        }
        onlyone = false;
    }

    // 3. Play time.
    if (IsPlaying()) timer2 += step;

    // Spawning comes first, so a new monster already counts for the distance shown in this step.
    Generate();
    UpdateMonsterDistance();
}

void AiGenerate::ShowTimer(bool shown) {
    if (Text* text = timerUI.Get()) text->gameObject()->SetActive(shown);
    // An empty clock box would read as a broken clock under the relive panel.
    if (GameObject* frame = timerFrame.Get()) frame->SetActive(shown);
}

// Reached from FixedUpdate or from the TimeDown routine. Clearing `isPlay` also stops FixedUpdate
// from calling it again.
void AiGenerate::TimeUp() {
    ShowTimer(false);
    if (engine::Expect(UIManager::init, "UIManager")) {
        UIManager::init->isPlay    = false;
        UIManager::init->isControl = false;
    }
    Player* player = Player::init;
    if (!player) {
        Debug::LogWarning("AiGenerate: the time is up but the level has no player to show the defeat");
        return;
    }
    player->ChangeAnimator(1, false, "shibai");
    SkeletonAnimation* skeleton = player->skeletonAnimation();
    AnimationState*    state    = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state) return;
    // Attached after the animation change. Without a skeleton state there is no completion to wait
    // for, and the method has already returned.
    AttachReadyToFail(*state);
}

// Runs on each step of a retreat. The background and weapon movement repeat each time, while the
// animation and the count happen once per retreat, guarded by `onlyone`.
void AiGenerate::ClickMoving() {
    Player* player = engine::Expect(Player::init, "Player");
    if (!player) return;
    if (GameObject* hint = player->houtui.Get(); hint && hint->ActiveSelf()) {
        hint->SetActive(false);
        if (GameObject* text = player->houtuiText.Get()) text->SetActive(false);
        if (engine::Expect(Data::init, "Data")) Data::init->CloseMoveGuide();
    }
    isplayer = true;
    player->BGMove();
    // A fixed shift per call, not scaled by time, so the drift speed depends on how often
    // FixedUpdate runs.
    if (GameObject* weapons = weaponOBJ.Get()) weapons->transform()->Translate({kWeaponDrift, 0, 0});
    if (player->left || onlyone) return;
    back_off += 1;
    const auto  table = engine::Expect(ReadPlayer::init, "ReadPlayer");
    const float speed = table && !table->Player.empty() ? table->Player[0].AnimationSpeed : 1.0f;
    player->ChangeAnimator(speed, true, "houtui");
    onlyone = true;
}

// Lets the next ClickMoving start the retreat animation and count a retreat again.
void AiGenerate::DefaultMoving() { onlyone = false; }

void AiGenerate::Generate() {
    const Level_struct* row = LevelRow();
    if (!row || spawnNum >= row->MonsterNum || !IsPlaying()) return;
    // The first wave's wait is measured in play time, and `timer` starts after it. With a wave
    // wait of 3 and a monster wait of 2, the first monster comes after about 5 seconds.
    if (row->Monster.empty() || timer2 < static_cast<float>(row->Monster[0].WaitTime)) return;
    const float step = Time::DeltaTime();
    timer += step;

    // A table whose MonsterNum is larger than its waves would send the spawner
    // past the last wave; it stays on the last one instead.
    const size_t lastStage = row->Monster.size() - 1;
    if (stage < 0 || static_cast<size_t>(stage) > lastStage) return;
    const Monster_& wave     = row->Monster[static_cast<size_t>(stage)];
    const int       waveSize = static_cast<int>(wave.ID.size());

    if (aiNum < waveSize) {
        const int             id      = wave.ID[static_cast<size_t>(aiNum)];
        const Monster_struct* monster = nullptr;
        if (const auto monsters = engine::Expect(ReadMonster::init, "ReadMonster")) {
            for (const Monster_struct& m : monsters->Monster) {
                if (m.ID == id) {
                    monster = &m;
                    break;
                }
            }
        }
        if (!monster) {
            // An unknown ID is logged once. `aiNum` does not move, so the spawner stays at this
            // entry.
            if (reportedMonster) return;
            reportedMonster = true;
            Debug::LogError("AiGenerate: level " + std::to_string(row->ID) + " wave " + std::to_string(stage) +
                            " lists monster ID " + std::to_string(id) + ", which the monster table does not have");
            return;
        }
        // At most one monster per step. `timer` also runs while a wave is being fought, so the
        // first monster of the next wave may come as soon as that wave begins.
        if (timer >= monster->WaitTime) {
            Spawn(*monster, id);
            return;
        }
    }

    // Both numbers run over the whole level: with waves of 3 and 4, the second is cleared at 7
    // deaths. The pause before the next wave counts from that moment.
    if (aiNum == waveSize && engine::Expect(CurrentLevel::init, "CurrentLevel") &&
        CurrentLevel::init->deathCount == spawnNum) {
        timer1 += step;
        if (static_cast<size_t>(stage) < lastStage &&
            timer1 >= static_cast<float>(row->Monster[static_cast<size_t>(stage) + 1].WaitTime)) {
            timer1 = 0;
            aiNum  = 0;
            stage += 1;
        }
    }
}

// The prefab name is built from the type: type 3 loads "Zombie/2003". Flying types start higher by
// kFlightHeight.
void AiGenerate::Spawn(const Monster_struct& monster, int id) {
    timer             = 0;
    const bool flight = monster.Type == static_cast<int>(BaseDefine::EnemyType::Flight);
    add               = flight ? kFlightHeight : 0;

    const Vector3 at = (aiPos ? aiPos->Position() : transform()->Position()) + Vector3{0, add, 0};
    GameObject*   body =
        Runtime::Current().Templates().Instantiate("Zombie/200" + std::to_string(monster.Type), at, transform());
    // The list was sized from MonsterNum in ApplyLevel, and the slot is the spawn number.
    if (spawnNum >= 0 && static_cast<size_t>(spawnNum) < zombie.size()) zombie[static_cast<size_t>(spawnNum)] = body;

    if (Zombie* z = body ? body->GetComponent<Zombie>() : nullptr) {
        z->TakeMonsterRow(id, monster, engine::Expect(Player::init, "Player") ? Player::init->GetMoveSpeed() : 0);
        if (flight && engine::Expect(Data::init, "Data") && Data::init->GetSound() == 0)
            if (AudioSource* wings = z->footstepSource.Get()) wings->SetMute(true);
    }
    // Counted even when no body was made, so a template that fails is not tried again on each
    // step.
    aiNum += 1;
    spawnNum += 1;
}

// Picks the nearest active monster by horizontal distance on either side of the player. When play
// is off it returns before touching HasEnemyInView, which keeps its last value.
void AiGenerate::UpdateMonsterDistance() {
    if (!IsPlaying()) {
        SetMonsterDistance(false, 0);
        return;
    }
    HasEnemyInView      = false;
    GameObject* player  = engine::Expect(Player::init, "Player") ? Player::init->gameObject() : nullptr;
    GameObject* nearest = nullptr;
    if (player) {
        const float playerX  = player->transform()->Position().x;
        float       smallest = 0;
        for (const auto& ref : zombie) {
            GameObject* z = ref.Get();
            if (!z || !z->ActiveInHierarchy()) continue;
            const float distance = std::fabs(z->transform()->Position().x - playerX);
            if (!nearest || distance < smallest) {
                nearest  = z;
                smallest = distance;
            }
        }
    }
    if (nearest) {
        const float beyond = MainView().WorldToScreenPoint(nearest->transform()->Position()).x - screenwidth;
        if (beyond > 0) {
            // Pixels past the right edge become the number shown: 240 gives 2.4 - 0.4 = 2.0. At 30
            // the result is negative, so the display is hidden though the monster is not yet in
            // view.
            const float d = beyond * 0.01f - 0.4f;
            SetMonsterDistance(d > 0, d);
            return;
        }
        HasEnemyInView = true;
    }
    SetMonsterDistance(false, 0);
}

// Sends the number of retreats under the level's ID. A failure in reporting is logged and goes no
// further, so it cannot disturb the caller.
void AiGenerate::Back_Off() {
    const Level_struct* row = LevelRow();
    if (!row || !SDKFuc::instance) return;
    try {
        SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_Operation,
                                   {{std::to_string(row->ID), std::to_string(back_off)}});
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("AiGenerate: the retreat count was not reported: ") + ex.what());
    }
}

// Capped at the level's full time: with 50 of 60 seconds left, adding 30 gives 60. `isPlay` is not
// set here, so resuming play after TimeUp is up to the caller.
void AiGenerate::AddLevelTime(float time) {
    countdown += time;
    if (const Level_struct* row = LevelRow(); row && countdown > static_cast<float>(row->Time))
        countdown = static_cast<float>(row->Time);
    if (countdown > 0) {
        ShowTimer(true);
        if (countdown > kRedSeconds) SetTextColor(timerUI.Get(), kTimerYellow);
    }
}

void AiGenerate::Countdown() {
    ShowTimer(true);
    StartCoroutine("TimeDown", TimeDown());
}

// Steps once a second and includes 0: from 3 it shows 3, 2, 1 and 0, then calls TimeUp after four
// waits.
Routine AiGenerate::TimeDown() {
    while (countdown >= 0) {
        if (Text* text = timerUI.Get()) text->text = NumberText(countdown);
        co_await WaitForSeconds(1);
        countdown -= 1;
        if (countdown == kRedSeconds) SetTextColor(timerUI.Get(), kTimerRed);
    }
    TimeUp();
}
