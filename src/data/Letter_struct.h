#pragma once
// One letter of the letter table ("Letter.json", key "Letter").
#include <string>

struct Letter_struct {
    int         ID = 0;  // 1001, ...; key of the letter's save record
    std::string Title;
    std::string Content;
    int         RewardCurrency = 0;  // coins paid when the letter is first read
    int         LevelID        = 0;  // level whose clear unlocks the letter
};
