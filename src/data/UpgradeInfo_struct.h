#pragma once
// The upgrade curve of one weapon: the whole of one file "/<weapon ID>.json".
// Levels_ is one upgrade level of it.
#include <vector>

struct Levels_ {
    int Level        = 0;  // upgrade level as shown, 1-based
    int Attack       = 0;  // the weapon's damage (or force) at this level
    int UpgradeMoney = 0;  // coins to go from this level to the next
};

struct UpgradeInfo_struct {
    int                  ID = 0;  // the weapon ID; the key the record is stored under
    std::vector<Levels_> Levels;  // in ascending Level order
};
