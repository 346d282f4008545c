#pragma once
// One monster kind of the monster table ("Monster.json", key "Monster"), referenced
// by the waves of the level table.
#include <string>

struct Monster_struct {
    int         ID = 0;
    std::string Name;                // not read by the game
    int         Type           = 0;  // BaseDefine::EnemyType 1 ... 5; selects the template "Zombie/200" + Type
    float       MovingSpeed    = 0;  // world units per second
    float       AnimationSpeed = 0;  // time scale of the first animation
    float       Size           = 0;  // not read by the game
    float       Standpoint     = 0;  // not read by the game
    float       WaitTime       = 0;  // seconds since the previous spawn before this monster spawns
    int         Hp             = 0;
    int         AtkSpeed       = 0;  // not read by the game
    int         AtkDistance    = 0;  // not read by the game
    float       AtkCd          = 0;  // attack cooldown in seconds
    int         Atk            = 0;  // health one blow takes from the player
    float       Head           = 0;  // damage factor of a head hit (and of explosions)
    float       Body           = 0;  // damage factor of a body hit
    float       Shield         = 0;  // not read by the game
    float       Range          = 0;  // attack range to the player's reference point
    std::string Monster;             // not read by the game
};
