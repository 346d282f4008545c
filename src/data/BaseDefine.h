#pragma once
// The game's shared vocabulary: the enumerations that give stored and table
// numbers their meaning, the tag and object names that contacts compare, the
// analytics event names, the shop tips, the economy constants and the named
// colours. Everything is fixed before the first frame and never changes.
//
//   if (other->CompareTag(BaseDefine::VELTA_TAG_Player)) ...
//   auto kind = static_cast<BaseDefine::EnemyType>(monster.Type);
//   attributes["position"] = BaseDefine::ToString(BaseDefine::CoinReceivedPosition::Bank_VideoAD);
//   Vector3 spread = BaseDefine::V3Rotate({1, 0, 0}, {0, 0, 1}, 45);
//
// The enumerations are scoped (several share member names such as Init, Locked
// and None) with 32-bit signed values; convert with static_cast where a number
// is stored or read from a table.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

class BaseDefine {
public:
    BaseDefine() = delete;

    enum class WeaponType : std::int32_t { Injector = 0, Rocket = 1, Bomb = 2, Count = 3 };

    // Values of the weapon table's LocusType column.
    enum class WeaponLocusType : std::int32_t { Parabola = 0, HorizontalLine = 1 };

    // Values of the monster table's Type column; there is no kind 0.
    enum class EnemyType : std::int32_t { Normal = 1, Strong = 2, Flight = 3, Shell = 4, Shield = 5 };

    // Indices into the controller's shop sprites; `count` is the array length.
    enum class ShopSpritesType : std::int32_t {
        SST_Jiahao   = 0,
        SST_ETishi   = 1,
        SST_Jinbi    = 2,
        SST_JinbiHui = 3,
        SST_Banzi    = 4,
        SST_BanziHui = 5,
        count        = 6,
    };

    // Indices into the controller's level sprites: LST_Lvquan backs the selected
    // weapon-bar slot, LST_Quan the others; `count` is the array length.
    enum class LevelSpritesType : std::int32_t {
        LST_Beiban  = 0,
        LST_Beiban1 = 1,
        LST_Lvquan  = 2,
        LST_Quan    = 3,
        count       = 4,
    };

    // Bit flags of the gift packages' days: 1, 2 and 4, so they can be ORed.
    enum class DayGift : std::int32_t { NextDay = 1, ThirdDay = 2, FourthDay = 4 };

    // Stored as the status number of a letter record.
    enum class LetterStatus : std::int32_t { Locked = 0, UnLocked = 1, Received = 2 };

    // Stages of the store-rating prompt, stored under "GPGuide" (0 = not yet shown).
    enum class GPGuide : std::int32_t { First = 1, Second = 2, Locked = 3 };

    enum class ComboEfStatus : std::int32_t {
        Init         = 1,
        Appear       = 2,
        Disappearing = 3,
        Brokening    = 4,
        Finished     = 5,
        Disappeared  = 6,
        Brokened     = 7,
    };

    // Stored as the status number of a pet record.
    enum class PetSaveData : std::int32_t { Locked = 0, UnLocked = 1 };

    // States of the pet inside a level; XiuXian is its resting fidget.
    enum class PetStatus : std::int32_t { Init = 1, Idle = 2, XiuXian = 3, Attack = 4, Move = 5 };

    // Values of the pet table's ActiveType column.
    enum class ActiveEffect : std::int32_t { None = 0, NormalBullet = 1, ContinuousButtle = 2, MultiBullet = 3 };

    // Values of the pet table's PassiveType column.
    enum class PassiveEffect : std::int32_t {
        None           = 0,
        DamageUp       = 1,
        MoveSpeedUp    = 2,
        HeadShotRateUp = 3,
        PetShield      = 4,
        MoneyUp        = 5,
        AmmoUp         = 6,
        SummonBomb     = 7,
    };

    enum class SelectAIType : std::int32_t { DistanceFirst = 0 };

    enum class DailyRewardDayStatus : std::int32_t { Init = 0, HasGot = 1, Active = 2, NotReady = 3 };

    // Where coins were earned or spent. The member names are sent to analytics
    // as text (ToString), so renaming a member changes the reports.
    enum class CoinReceivedPosition : std::int32_t {
        System        = 0,
        Sign          = 1,
        Sign_VideoAD  = 2,
        Bank          = 3,
        Bank_VideoAD  = 4,
        Level         = 5,
        Level_VideoAD = 6,
    };
    enum class CoinSpendPosition : std::int32_t { System = 0, Weapon_Update = 1, Weapon_Unlock = 2, Pet_Unlock = 3 };

    // The member's name ("Bank_VideoAD", "Weapon_Update"); a value outside the
    // enumeration gives its decimal number.
    static std::string ToString(CoinReceivedPosition position);
    static std::string ToString(CoinSpendPosition position);

    // Tags compared on contact.
    static inline const std::string VELTA_TAG_Player = "Player";
    static inline const std::string VELTA_TAG_Ground = "Ground";
    static inline const std::string VELTA_TAG_Wall   = "Wall";

    // Analytics event names.
    static inline const std::string GA_EVENT_Level              = "Level";
    static inline const std::string GA_EVENT_Offline            = "Offline";
    static inline const std::string GA_EVENT_Operation          = "Operation";
    static inline const std::string GA_EVENT_WatchAdvert        = "WatchAdvert";
    static inline const std::string GA_EVENT_WatchSuccessAdvert = "WatchSuccessAdvert";
    static inline const std::string GA_EVENT_Weapon             = "Weapon";
    static inline const std::string GA_EVENT_PetUse             = "PetUse";
    static inline const std::string GA_EVENT_PetSuc             = "PetSuc";
    static inline const std::string GA_EVENT_LevelStart         = "Game_Start";
    static inline const std::string GA_EVENT_LevelFailed        = "Game_Failed";
    static inline const std::string GA_EVENT_LevelRestart       = "Game_Restart";
    static inline const std::string GA_EVENT_LevelWin           = "Game_Win";
    static inline const std::string GA_EVENT_CoinReceived       = "Coin_Received";
    static inline const std::string GA_EVENT_CoinSpend          = "Coin_Spend";
    static inline const std::string GA_EVENT_DailyReward        = "SignIn";
    static inline const std::string GA_EVENT_FreeCoin           = "Bank_Click";
    static inline const std::string GA_EVENT_FreeCoinTips       = "Bank_WinClick";
    static inline const std::string GA_EVENT_Settlement         = "GameWin_Click";
    static inline const std::string GA_EVENT_VideoAD            = "Video_ClickToPlay";
    static inline const std::string GA_EVENT_ShowInterstitialAD = "Show_Interstitial";
    static inline const std::string GA_EVENT_ShowVideoAD        = "Show_Video";

    // Shop tips.
    static inline const std::string Tips_Shop_Eqipped = "Already equipped";
    static inline const std::string Tips_Shop_Full    = "Weapon bar is full";

    // Names of thrown weapons and collision surfaces, compared with the name of
    // the object touched.
    static inline const std::string Entity_Weapon_Boom      = "Boom";
    static inline const std::string Entity_Weapon_Ball      = "Ball";
    static inline const std::string Entity_Weapon_Rocket    = "Rocket";
    static inline const std::string Entity_Collision_Ground = "Ground";
    static inline const std::string Entity_Collision_Wall   = "Wall";

    // The level scene, loaded beside the menu scene while a level is played.
    static constexpr const char* kMainScene = "MainScene";

    // Economy.
    static constexpr std::int32_t Reward_Per_Minutes    = 3;
    static constexpr std::int32_t Max_Offline_Reward    = 700;
    static constexpr std::int32_t Max_Money_Value       = 999999999;  // the coin balance never goes above this
    static constexpr std::int32_t FreeCoin_Double_limit = 300;
    static constexpr float        FreeCoin_RewardSecond = 5.0f;  // one free-coin accrual period, in seconds
    // One unit in the last place below the float nearest to pi (3.1415927).
    static constexpr float        Angle_Pi  = 3.1415925f;
    static constexpr std::int32_t InitMoney = 1000;  // the balance of a new player

    // Colours (red, green, blue, alpha in 0..1).
    static constexpr engine::Color Color_QianHui      = {0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr engine::Color Color_ShenHui      = {0.25f, 0.25f, 0.25f, 1.0f};
    static constexpr engine::Color Color_LetterLock   = {0.53f, 0.53f, 0.53f, 1.0f};
    static constexpr engine::Color Color_LetterUnlock = {0.8f, 0.47f, 0.36f, 1.0f};

    // `origin` turned about the direction `axis` by `angle` degrees, by the right
    // hand rule (counter-clockwise when looking against the axis). The axis need
    // not be of unit length; a zero axis leaves `origin` unchanged.
    static engine::Vector3 V3Rotate(engine::Vector3 origin, engine::Vector3 axis, float angle);
};
