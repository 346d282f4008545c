// The level card's record: filled from a level row, or from a layout whose
// faults name the field.
#include "world/LevelInfo.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

// Fills a card in the two ways it can get its values: SetLevelInfo copies them from a level row,
// and the template builder reads them from the component's JSON fields. The fixture loads the
// level table from the build's assets, so most expectations are taken from the row itself and stay
// valid when the table is edited. Of the rewards, the first one is what the card carries.
TEST(LevelInfo, TakesTheCardsValuesFromItsLevelRow) {
    WorldFixture        world;
    const Level_struct& row  = ReadLevel::init->Level[2];
    LevelInfo*          card = engine::GameObject::Create("Card")->AddComponent<LevelInfo>();
    card->SetLevelInfo(row);
    EXPECT_EQ(card->levelID, row.ID);
    EXPECT_EQ(card->levelID, 3) << "1-based: row 2 is level 3";
    EXPECT_EQ(card->time, row.Time);
    EXPECT_EQ(card->maxCount, row.MonsterNum);
    EXPECT_EQ(card->rewardType, row.Reward[0].Type);
    EXPECT_EQ(card->rewardID, row.Reward[0].ID);
    EXPECT_EQ(card->rewardNum, row.Reward[0].Num);

    // The row is copied because the original belongs to the shared level table.
    Level_struct bare = row;
    bare.Reward.clear();
    card->SetLevelInfo(bare);
    // The same card is filled a second time, so the earlier reward amount has to be reset and not
    // just left alone.
    EXPECT_EQ(card->rewardNum, 0) << "a row without rewards";
}

TEST(LevelInfo, LayoutValuesAreReadAndFaultsNamed) {
    WorldFixture   world;
    nlohmann::json card = {{"name", "Card"},
                           {"components", {{{"type", "LevelInfo"}, {"levelID", 4}, {"maxCount", 9}}}}};
    LevelInfo*     info =
        world.runtime.Templates().Build(card, "layouts/test.json", nullptr, nullptr)->GetComponent<LevelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->levelID, 4);
    EXPECT_EQ(info->maxCount, 9);

    struct Case {
        const char*    field;
        nlohmann::json value;
        const char*    message;
    };
    // The first row gives a number field a text. The second differs from levelID only in the case
    // of its last letter, and must be refused rather than ignored.
    const Case cases[] = {{"maxCount", "nine", "maxCount"}, {"levelId", 4, "unknown field \"levelId\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        nlohmann::json broken            = card;
        broken["components"][0][c.field] = c.value;
        try {
            world.runtime.Templates().Build(broken, "layouts/test.json", nullptr, nullptr);
            // This records the failure without leaving the test, so the remaining case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const engine::TemplateError& ex) {
            const std::string what = ex.what();
            EXPECT_NE(what.find("layouts/test.json: Card"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
