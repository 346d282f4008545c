#pragma once
// One coin pack of the recharge table ("Recharge.json", key "Recharge"). The coins a
// pack gives come from the current level's RechargeGold, element = row index.
#include <string>

struct Recharge_struct {
    int         ID = 0;     // not read by the game
    std::string Name;       // not read by the game
    int         Type  = 0;  // currency of the price: 0 "￥", 1 "$"; other values show no price
    float       Price = 0;  // real-money price
    int         Gold  = 0;  // not read by the game
    std::string Icon;
};
