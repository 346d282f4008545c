// The start-up loading bar, frame by frame: it climbs 2 per tick (one tick a
// frame) up to what the level and weapon tables have reported, waits at 50 for
// the second, passes 100 (last value 102) and opens the main menu in the same
// tick, whichever way the two tables arrive.
#include <vector>

#include "BootFixture.h"
#include "flow/UILoading.h"
#include "platform/log/Debug.h"
#include "ui/menu/UIMain.h"

namespace boot_test {
namespace {

std::vector<int> Hold(int value, int frames) { return std::vector<int>(frames, value); }
std::vector<int> Climb(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; v += 2) values.push_back(v);
    return values;
}
std::vector<int> Join(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> all;
    for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
    return all;
}

struct BarCase {
    const char*      name;
    int              levelBeforeFrame;  // the level table reports before this frame runs (1 = before the first)
    int              propBeforeFrame;
    std::vector<int> shown;  // the bar's value after each frame, until the menu is up
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class LoadingBarTest : public BootTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, ClimbsTwoPerTickToWhatTheTablesAllow) {
    const BarCase&         c = GetParam();
    engine::Debug::Capture log;
    BootCanvas();
    UILoading* bar = UIManager::init->uILoading.Get();
    ASSERT_NE(bar, nullptr);

    std::vector<int> shown;
    std::vector<int> menuFrames;
    for (int frame = 1; frame <= static_cast<int>(c.shown.size()) + 5; ++frame) {
        if (frame == c.levelBeforeFrame) ReportLevelTable();
        if (frame == c.propBeforeFrame) ReportPropTable();
        Frame();
        if (UIManager::init->GetCurrentUI() == "MainUI") {
            menuFrames.push_back(frame);
            break;
        }
        const int value = static_cast<int>(std::lround(bar->filledBar->fillAmount * 100));
        shown.push_back(value);
        // The skull rides on the fill's front end.
        EXPECT_NEAR(bar->kuloutou->transform()->localPosition.x, bar->posKuloutouX + bar->widthFillBar / 100 * value,
                    1e-3)
            << "frame " << frame;
    }
    // The menu opens on the frame that shows 102 (the last value, a fill of 1.02).
    ASSERT_EQ(menuFrames.size(), 1u) << "the main menu never opened";
    EXPECT_EQ(menuFrames[0], static_cast<int>(c.shown.size()));
    shown.push_back(static_cast<int>(std::lround(bar->filledBar->fillAmount * 100)));
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
    EXPECT_EQ(UIManager::init->loadingBarV, 101) << "the two loaders' 100 is read as 101";

    std::vector<std::string> steps;
    for (const engine::LogLine& line : log.Lines())
        if (line.text == "加载开始" || line.text == "加载中" || line.text == "加载成功" ||
            line.text == "初始化所有界面")
            if (steps.empty() || steps.back() != line.text) steps.push_back(line.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"加载开始", "加载中", "加载成功", "初始化所有界面"}));
}

INSTANTIATE_TEST_SUITE_P(Arrivals, LoadingBarTest,
                         ::testing::Values(
                             // Both in before the bar moves: still every step from 0 to 102, no pause at 50.
                             BarCase{"BothBeforeTheBarMoves", 1, 1, Join({Hold(0, 1), Climb(2, 102)})},
                             // The bar waits at 0 for the first table, climbs to 50, waits there for the second.
                             BarCase{"LevelThenPropMuchLater", 10, 60,
                                     Join({Hold(0, 10), Climb(2, 50), Hold(50, 25), Climb(52, 102)})},
                             // The second table arrives while the bar is still climbing: no pause at all.
                             BarCase{"PropThenLevelDuringTheClimb", 20, 5, Join({Hold(0, 5), Climb(2, 102)})}),
                         [](const auto& test) { return std::string(test.param.name); });

using LoadingBarWaitTest = BootTest;

TEST_F(LoadingBarWaitTest, WaitsAtFiftyWhileTheSecondTableIsMissing) {
    BootCanvas();
    ReportLevelTable();
    Frame(600);
    EXPECT_FLOAT_EQ(UIManager::init->uILoading->filledBar->fillAmount, 0.5f);
    EXPECT_EQ(UIManager::init->GetCurrentUI(), "Other");
    EXPECT_TRUE(UIManager::init->isPropLoad);
}

}  // namespace
}  // namespace boot_test
