#pragma once
// One pet of the pet table ("Pet.json", key "Pet").
#include <string>

struct Pet_struct {
    int         ID = 0;  // 1001, ...; key of the pet's save record
    std::string Name;
    std::string Des;                  // description on the pets page
    float       AttackRateA     = 0;  // weight of weapon-bar slot 0's attack in the pet's damage
    float       AttackRateB     = 0;  // slot 1
    float       AttackRateC     = 0;  // slot 2
    float       AttackDeviation = 0;  // vertical spread of the pet's aim
    float       AttackCDTime    = 0;  // seconds between attacks
    float       HeadShotTime    = 0;  // cooldown taken off per head shot of the player
    float       HitTime         = 0;  // cooldown taken off per body hit of the player
    int         ActiveType      = 0;  // BaseDefine::ActiveEffect
    int         PassiveType     = 0;  // BaseDefine::PassiveEffect
    int         PosIndex        = 0;  // the player's pet anchor the pet follows
    float       PosOffsetX      = 0;  // not read by the game
    float       PosOffsetY      = 0;  // not read by the game
    std::string PrefabName;           // the pet's template is "Pet/" + PrefabName
    int         Unlock = 0;           // level whose first clear unlocks the pet
};
