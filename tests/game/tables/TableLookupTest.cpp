// Lookups of the table holders: first-row and last-row rules, the "none" answers,
// and the upgrade curve's clamping.
#include <gtest/gtest.h>

#include "data/Letter_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Prop_class.h"
#include "data/UpgradeInfo_class.h"

namespace {

Monster_struct Monster(int id, int type, int hp) {
    Monster_struct m;
    m.ID   = id;
    m.Type = type;
    m.Hp   = hp;
    return m;
}

Prop_struct Weapon(int id, int unlock) {
    Prop_struct p;
    p.ID     = id;
    p.Unlock = unlock;
    return p;
}

Pet_struct Pet(int id, int unlock) {
    Pet_struct p;
    p.ID     = id;
    p.Unlock = unlock;
    return p;
}

TEST(TableLookupTest, MonsterLookupsTakeTheFirstRowAndAnswerZeroForNone) {
    Monster_class table;
    table.Monster                              = {Monster(101, 1, 60), Monster(201, 2, 150), Monster(101, 5, 999)};
    const struct { int id, type, hp; } cases[] = {{101, 1, 60}, {201, 2, 150}, {999, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.GetMonsterType(c.id), c.type);
        EXPECT_EQ(table.GetMonsterHP(c.id), c.hp);
    }
}

TEST(TableLookupTest, WeaponLookups) {
    Prop_class table;
    table.Prop = {Weapon(1001, 0), Weapon(1002, 1), Weapon(1003, 2), Weapon(1004, 3), Weapon(1002, 2)};

    EXPECT_EQ(table.Get(1002), 1);  // the first row of a repeated ID
    EXPECT_EQ(table.Get(1004), 3);
    EXPECT_EQ(table.Get(4242), -1);

    EXPECT_EQ(table.GetPropIndexByLevelID(2), 4);  // the last row that level 2 unlocks
    EXPECT_EQ(table.GetPropIndexByLevelID(3), 3);
    EXPECT_EQ(table.GetPropIndexByLevelID(9), -1);

    // Available once Unlock is below the current level: at level 3, Unlock 0, 1, 2, 2.
    const struct { int currentLevel, unlocked; } cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(table.GetUnlockedCount(c.currentLevel), c.unlocked) << c.currentLevel;
}

TEST(TableLookupTest, PetAndLetterLookupsTakeTheLastRow) {
    Pet_class pets;
    pets.Pet = {Pet(1001, 3), Pet(1002, 9), Pet(1001, 15)};
    EXPECT_EQ(pets.GetPetIndexByID(1001), 2);
    EXPECT_EQ(pets.GetPetIndexByID(1002), 1);
    EXPECT_EQ(pets.GetPetIndexByID(1003), -1);
    EXPECT_EQ(pets.GetPetIndexByLevelID(9), 1);
    EXPECT_EQ(pets.GetPetIndexByLevelID(4), -1);

    Letter_class letters;
    letters.Letter = {{1001, "A", "", 100, 5}, {1002, "B", "", 100, 10}, {1003, "C", "", 100, 5}};
    EXPECT_EQ(letters.GetLetterIndexByLevelID(5), 2);
    EXPECT_EQ(letters.GetLetterIndexByLevelID(10), 1);
    EXPECT_EQ(letters.GetLetterIndexByLevelID(1), -1);
}

TEST(TableLookupTest, UpgradeCurveClampsAttackAndNotPrice) {
    UpgradeInfo_class   curves;
    UpgradeInfo_struct& a = curves.UpgradeInfo[1001];
    a.ID                  = 1001;
    for (int level = 1; level <= 20; ++level) a.Levels.push_back({level, 10 * level, level == 20 ? 0 : 5 * level});
    UpgradeInfo_struct& gap = curves.UpgradeInfo[1002];  // levels 2 and 4, nothing for 3
    gap.ID                  = 1002;
    gap.Levels              = {{2, 30, 7}, {4, 50, 9}};

    const struct {
        int id, level, attack, price;
    } cases[] = {
        {1001, 1, 10, 5},   {1001, 7, 70, 35},
        {1001, 20, 200, 0}, {1001, 0, 10, 0},  // below the first entry: its attack, but no price
        {1001, 99, 200, 0},                    // above the last entry: its attack, no price
        {1002, 1, 30, 0},   {1002, 3, 0, 0},   // a gap in the curve has neither
        {1002, 4, 50, 9},   {1003, 1, 0, 0},   // no record for the weapon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        EXPECT_EQ(curves.GetAttack(c.id, c.level), c.attack);
        EXPECT_EQ(curves.GetPrice(c.id, c.level), c.price);
    }
}

}  // namespace
