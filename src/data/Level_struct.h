#pragma once
// One level of the level table ("Level.json", key "Level"). Level n is row n - 1.
// Monster_ is one wave, Reward_ one first-clear reward; both only live inside a level.
#include <string>
#include <vector>

struct Monster_ {
    int Group    = 0;     // wave number; not read by the game
    int WaitTime = 0;     // wave 0: play time before the first spawn; later: seconds after the previous wave died
    std::vector<int> ID;  // Monster_struct IDs spawned in this wave, in order
};

struct Reward_ {
    int Type = 0;  // copied to the level card
    int ID   = 0;  // copied to the level card
    int Num  = 0;  // entry 0: coins of the first clear
};

struct Level_struct {
    int                   ID = 0;          // level number, 1-based; the key of the level's save record
    std::string           Name;            // the day shown on the level card ("1" ... "31")
    std::string           Month;           // "Jan" ... "Dec" ("Sept"); one month is one page of the level select
    int                   Time = 0;        // level clock in seconds
    std::vector<Monster_> Monster;         // the waves, in order
    int                   MonsterNum = 0;  // must equal the number of IDs in all waves (ReadLevel::CheckData)
    std::vector<Reward_>  Reward;
    std::string           BgIcon;              // not read by the game
    int                   OfflineRevenue = 0;  // free-coin bank: coins per 5 s tick while this is the current level
    int                   IncomeTime     = 0;  // free-coin bank and offline reward cap, in minutes
    int                   PermanentAD    = 0;  // fixed part of the offline reward box
    std::vector<int>      RechargeGold;        // coins of coin pack i while this is the current level
    int                   IncomeDecay = 0;     // coins of every later clear
};
