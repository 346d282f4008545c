#pragma once
// The player's base stats ("Player.json", key "Player"); only row 0 is used.
#include <string>

struct Player_struct {
    int         ID = 0;  // not read by the game
    std::string Name;    // not read by the game
    float       RetreatSpeed   = 0;
    float       AnimationSpeed = 0;  // time scale of the retreat animation
    float       RetreatCd      = 0;  // not read by the game
    int         Hp             = 0;  // health at level start and after a relive
    std::string Monster;             // not read by the game
};
