// The level-loading page's backdrop: the three scene plans and the horizontal
// offset that RandomBG applies relative to the last one.
#include "BootFixture.h"
#include "flow/UILoadingPage.h"

namespace boot_test {
namespace {

struct PlanCase {
    int           plan;
    bool          planB;  // the backdrop pictures of plan B, else plan A
    engine::Color first, second;
    bool          fogLarge, fogNormal, fire;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << "plan " << c.plan; }

class ScenePlanTest : public BootTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(ScenePlanTest, DressesTheBackdrop) {
    const PlanCase& c = GetParam();
    BootCanvas();
    UIManager* manager = UIManager::init;
    // Two pictures of their own for plan B, so the plans can be told apart.
    manager->sceneBGPlanB = {engine::RenderSystem::Assets().Textures().Load("art/backdrop/near.svg"),
                             engine::RenderSystem::Assets().Textures().Load("art/backdrop/ground.svg")};
    UILoadingPage* page   = manager->uILoading_Page.Get();
    page->FogNormal->SetActive(true);

    page->SetLevelScenePlan(c.plan);
    const auto& pictures = c.planB ? manager->sceneBGPlanB : manager->sceneBGPlanA;
    EXPECT_EQ(page->BGs[0]->sprite, pictures[0]);
    EXPECT_EQ(page->BGs[1]->sprite, pictures[1]);
    EXPECT_EQ(page->BGs[0]->color, c.first);
    EXPECT_EQ(page->BGs[1]->color, c.second);
    EXPECT_EQ(page->FogLarge->ActiveSelf(), c.fogLarge);
    EXPECT_EQ(page->FogNormal->ActiveSelf(), c.fogNormal);
    EXPECT_EQ(page->Huohai->ActiveSelf(), c.fire);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, ScenePlanTest,
    ::testing::Values(PlanCase{2, true, engine::Color::White(), engine::Color::White(), false, false, true},
                      PlanCase{1, false, BaseDefine::Color_QianHui, BaseDefine::Color_ShenHui, true, false, false},
                      // Any other plan leaves the normal fog as it was.
                      PlanCase{0, false, engine::Color::White(), engine::Color::White(), false, true, false},
                      PlanCase{7, false, engine::Color::White(), engine::Color::White(), false, true, false}));

using RandomBackdropTest = BootTest;

TEST_F(RandomBackdropTest, MovesByTheChangeOfOffset) {
    BootCanvas();
    UILoadingPage* page  = UIManager::init->uILoading_Page.Get();
    const float    start = page->BGs[1]->transform()->localPosition.x;
    for (float offset : {3.0f, 1.0f, 1.0f}) {
        UIManager::init->RandomOffset = offset;
        page->RandomBG();
        EXPECT_FLOAT_EQ(page->BGs[1]->transform()->localPosition.x, start + offset);
        EXPECT_FLOAT_EQ(page->BGs[0]->transform()->localPosition.x, offset);
        EXPECT_EQ(page->lastOffset, offset);
    }
}

}  // namespace
}  // namespace boot_test
