#pragma once
// One weapon of the weapon table ("Prop.json", key "Prop"). Row i holds weapon ID
// 1001 + i: the game uses ID - 1001 as the row index (UIManager::currentWeapon).
// NumLimit_ and Price_ only live inside a weapon; only their entry 0 is read.
#include <string>
#include <vector>

struct NumLimit_ {
    int   OpenLv    = 0;  // 0 hides the carried-count row in the menus
    int   BasisNum  = 0;  // throws per level; -1 = unlimited
    float Parameter = 0;  // not read by the game
};

struct Price_ {
    int   Price     = 0;  // coins to buy (unlock) the weapon
    int   UpLv      = 0;  // not read by the game
    float Parameter = 0;  // not read by the game
};

struct Prop_struct {
    int                    ID = 0;  // 1001, 1002, ...; key of the save records and the upgrade file
    std::string            Name;
    int                    LvUp            = 0;  // highest upgrade level shown
    int                    LocusType       = 0;  // BaseDefine::WeaponLocusType: 0 parabola, 1 horizontal line
    float                  MotionSpeed     = 0;  // flight: the path's time advances MotionSpeed / 100 per physics step
    int                    Landing         = 0;  // not read by the game
    int                    AtkType         = 0;  // not read by the game
    int                    AtkRange        = 0;  // radius of a bomb blast or gravity well
    int                    AtkFrequency    = 0;  // weapons thrown at once
    int                    EffectType      = 0;  // 1: the attack value is a force, shown with two decimals
    float                  EffectNum       = 0;  // not read by the game
    float                  EffectParameter = 0;  // not read by the game
    float                  CdTime          = 0;  // seconds a lasting effect (gravity well) stays; shown when above 0
    std::vector<NumLimit_> NumLimit;
    int                    Unlock = 0;  // available once Unlock < the stored current level
    std::vector<Price_>    Price;
    std::string            Icon;  // picture resource; Icon + "_2" is its greyed variant
    std::string            HandheldIcon;
};
