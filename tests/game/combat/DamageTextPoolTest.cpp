// The pool of floating numbers: copies made over time, handed out free slot
// first (the last free one), else the oldest showing one, taken back once.
#include "WeaponScene.h"

namespace weapon_test {
namespace {

class DamageTextPoolTest : public WeaponScene {
protected:
    DamageTextPool* MakePool(int size) {
        engine::GameObject* obj  = engine::GameObject::Create("Numbers");
        auto*               pool = obj->AddComponent<DamageTextPool>();
        pool->damageTextPrefab   = "Effect/DamageText";
        pool->size               = size;
        Seconds(size * DamageTextPool::kBuildStep + 0.1);
        return pool;
    }
    static int SlotOf(const DamageTextPool* pool, const engine::GameObject* obj) {
        for (size_t i = 0; i < pool->pool.size(); ++i)
            if (pool->pool[i].Obj.Get() == obj) return static_cast<int>(i);
        return -1;
    }
};

struct HandOutCase {
    const char*      name;
    std::vector<int> takenBack;  // slots given back after three hand-outs
    int              expected;   // slot of the fourth hand-out
};

class PoolHandOutTest : public DamageTextPoolTest, public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(PoolHandOutTest, TheFourthNumberTakesTheRightSlot) {
    DamageTextPool* pool = MakePool(3);
    ASSERT_EQ(pool->pool.size(), 3u);
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->CreatDamageText());
    for (int slot : GetParam().takenBack)
        for (engine::GameObject* obj : out)
            if (SlotOf(pool, obj) == slot) pool->DeleteDamageText(obj);
    EXPECT_EQ(SlotOf(pool, pool->CreatDamageText()), GetParam().expected);
}

// The slots are scanned in order; hand-outs 1, 2, 3 take slots 2, 1, 0 (the
// last free slot each time), so slot 2 is the oldest.
INSTANTIATE_TEST_SUITE_P(Cases, PoolHandOutTest,
                         ::testing::Values(HandOutCase{"AllBusyTakesTheOldest", {}, 2},
                                           HandOutCase{"OneFreeSlot", {1}, 1},
                                           HandOutCase{"TheLastOfTheFreeSlots", {0, 1}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DamageTextPoolTest, TakingBackTwiceOrWhatWasNeverHandedOutChangesNothing) {
    DamageTextPool*     pool = MakePool(3);
    engine::GameObject* a    = pool->CreatDamageText();
    engine::GameObject* b    = pool->CreatDamageText();
    a->SetActive(true);
    pool->DeleteDamageText(a);
    EXPECT_FALSE(a->ActiveSelf());
    const std::vector<PoolOneStruct> before = pool->pool;
    pool->DeleteDamageText(a);
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    pool->DeleteDamageText(stranger);
    pool->DeleteDamageText(nullptr);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(pool->pool[i].isActive, before[i].isActive);
        EXPECT_EQ(pool->pool[i].activeIndex, before[i].activeIndex);
    }
    EXPECT_EQ(pool->HandOutStamp(b), 2);
}

// Before its start (a pool made for the first number) and while its copies are
// still being made, a number asked for gets a copy at once, and that copy stays
// the pool's: it goes back when its time is over.
TEST_F(DamageTextPoolTest, ANumberAskedForBeforeOrWhileThePoolIsBuiltIsMadeAtOnceAndComesBack) {
    engine::GameObject* obj  = engine::GameObject::Create("Numbers");
    auto*               pool = obj->AddComponent<DamageTextPool>();
    pool->damageTextPrefab   = "Effect/DamageText";
    pool->size               = 10;
    flow->damageTextPool     = pool;
    flow->SpawnDamgeText({0, 0, 0}, 5, "#FFFFFF", 6);  // before the pool's first frame
    Frame();
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->CreatDamageText());
    for (engine::GameObject* o : out) EXPECT_NE(o, nullptr);
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    for (engine::GameObject* o : out) pool->DeleteDamageText(o);
    Seconds(1.1);
    int made = 0;
    for (const PoolOneStruct& slot : pool->pool) made += slot.Obj ? 1 : 0;
    EXPECT_EQ(made, 10) << "the rest is made on its own time";
    EXPECT_EQ(obj->transform()->childCount(), 10) << "no copy outside the slots";
    EXPECT_TRUE(NumbersShown().empty()) << "the first number went back to the pool";
}

// A number recycled for a newer hit belongs to that hit: the older number's
// animation does not hide it, and each number goes back after its 41 ticks (a
// tick waits 0.01 s, so one frame at 60 frames a second).
TEST_F(DamageTextPoolTest, ARecycledNumberShowsItsFullTimeAndTheNumbersCarryNoDecimals) {
    constexpr int kTicks = 41;
    flow->damageTextPool = MakePool(3);
    for (double damage : {10.4, 20.0, 30.6}) flow->SpawnDamgeText({0, 0, 0}, damage, "#ec2b5a", 5);
    Frame();
    EXPECT_EQ(NumbersShown(), (std::vector<std::string>{"31", "20", "10"}));  // slots 0, 1, 2
    Frame(kTicks / 2);
    flow->SpawnDamgeText({1, 1, 0}, 300, "#FFFFFF", 6);  // takes the oldest, "10"
    Frame(kTicks / 2 + 4);                               // the first three numbers' time is over, not the fourth's
    EXPECT_EQ(NumbersShown(), (std::vector<std::string>{"300"}));
    Frame(kTicks / 2);
    EXPECT_TRUE(NumbersShown().empty());
}

}  // namespace
}  // namespace weapon_test
