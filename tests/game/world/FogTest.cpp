// Fog drift: a single fog wrapping around the screen, the three-strip band
// recycling its strips, the extra drift while the player retreats, and no
// drift out of play.
#include "world/Fog.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

using engine::GameObject;

// Builds the two kinds of fog in code and moves them with exact fixed steps. A single fog moves
// its own position, while a band moves the local positions of its strips and reorders cycleObj
// when one is recycled. Tests therefore follow a strip by its name through Order, and read
// positions by place in the band through X. Drift needs world.Play() first, as the fixture starts
// out of play.
class FogTest : public ::testing::Test {
protected:
    // The offset is the distance covered in one fixed step: with 0.01 a fog at 0 stands at 0.01
    // after one step.
    Fog* MakeSingle(bool right, float x, float offset) {
        GameObject* obj = GameObject::Create("Fog");
        obj->transform()->SetPosition({x, -1, 0});
        Fog* fog    = obj->AddComponent<Fog>();
        fog->right  = right;
        fog->offset = offset;
        return fog;
    }
    // Strips at local x -12, 0, 12 (12 wide), under a band at the origin.
    Fog* MakeBand(bool right, float offset) {
        // As the band stays at the origin, a strip's local x equals its world x and can be
        // compared with the screen edges at -9.6 and 9.6.
        GameObject* obj = GameObject::Create("FogBand");
        Fog*        fog = obj->AddComponent<Fog>();
        fog->right      = right;
        fog->offset     = offset;
        fog->cycle      = true;
        fog->FogWidth   = 12;
        fog->FogPosY    = -2.6f;
        for (int i = 0; i < 3; ++i) {
            GameObject* strip                 = GameObject::Create("Strip" + std::to_string(i), obj->transform());
            // The strips touch, so together they span -18 to 18 and overlap each screen edge by
            // 8.4.
            strip->transform()->localPosition = {-12.0f + 12.0f * i, -2.6f, 0};
            // The slots are filled from left to right, and the tests expect that order to hold
            // after each recycling too.
            fog->cycleObj[i]                  = strip;
        }
        return fog;
    }
    static std::vector<std::string> Order(const Fog& fog) {
        std::vector<std::string> names;
        for (const auto& strip : fog.cycleObj) names.push_back(strip->name);
        return names;
    }
    // The index is a place in the band, not a particular strip: after a recycling the same index
    // can mean another strip.
    static float X(const Fog& fog, int i) { return fog.cycleObj[i]->transform()->localPosition.x; }

    WorldFixture world;
};

TEST_F(FogTest, SingleFogDriftsAndWrapsFortyUnitsBeyondTheFarEdge) {
    struct Case {
        bool  right;
        float start;
        float afterStep;
    };
    // The third row steps to 20.605, just past 9.6 + 11 = 20.6, and comes back at -19.395. The
    // last row reaches only 20.51 and must stay.
    const Case cases[] = {
        {true, 0, 0.01f},
        {false, 0, -0.01f},
        {true, 20.595f, 20.605f - 40},     // reaches the right edge 9.6 + 11
        {false, -20.595f, -20.605f + 40},  // reaches the left edge -9.6 - 11
        {true, 20.5f, 20.51f},             // not yet
    };
    world.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right" : "left") << " from " << c.start);
        Fog* fog = MakeSingle(c.right, c.start, 0.01f);
        world.Steps(1);
        EXPECT_NEAR(fog->transform()->Position().x, c.afterStep, 1e-4f);
        engine::Destroy(fog->gameObject());
    }
}

TEST_F(FogTest, BandRecyclesTheStripThatLeavesTheScreenToTheOtherEnd) {
    world.Play();
    Fog* left = MakeBand(false, 0.5f);
    // Strip 0 reaches -9.6 - 6 after 8 steps of 0.5 (at -16).
    world.Steps(7);
    // After 7 steps strip 0 is at -15.5 and its right edge at -9.5, still on screen. The next step
    // puts that edge at -10, and the strip is moved.
    EXPECT_EQ(Order(*left), (std::vector<std::string>{"Strip0", "Strip1", "Strip2"}));
    world.Steps(1);
    EXPECT_EQ(Order(*left), (std::vector<std::string>{"Strip1", "Strip2", "Strip0"}));
    // The recycled strip is placed from its new neighbour: Strip2 stands at 12 - 4 = 8, so Strip0
    // goes to 20.
    EXPECT_FLOAT_EQ(X(*left, 2), X(*left, 1) + 12);
    EXPECT_FLOAT_EQ(left->cycleObj[2]->transform()->localPosition.y, -2.6f);
    engine::Destroy(left->gameObject());

    Fog* right = MakeBand(true, 0.5f);
    // Strip 2 reaches 9.6 + 6 after 8 steps (at 16).
    world.Steps(8);
    EXPECT_EQ(Order(*right), (std::vector<std::string>{"Strip2", "Strip0", "Strip1"}));
    // Strip0 has drifted from -12 to -8, so Strip2 moves from 16 to -20.
    EXPECT_FLOAT_EQ(X(*right, 0), X(*right, 1) - 12);
    // Long drifts keep the band covering the screen: no gap wider than a strip.
    world.Steps(500);
    EXPECT_FLOAT_EQ(X(*right, 1) - X(*right, 0), 12);
    EXPECT_FLOAT_EQ(X(*right, 2) - X(*right, 1), 12);
    EXPECT_LE(X(*right, 0) - 6, -9.6f);
    EXPECT_GE(X(*right, 2) + 6, 9.6f);
}

TEST_F(FogTest, BandMovesWithTheWorldWhileThePlayerRetreats) {
    Player*     player = world.MakePlayer();
    AiGenerate* ai     = world.MakeSpawner(0);
    world.Play();
    Fog* band = MakeBand(false, 0.01f);
    world.Steps(1);
    // The middle strip starts at 0, far from both edges, so no recycling changes what index 1
    // means between the two readings.
    const float before = X(*band, 1);
    ai->isMoving       = true;
    world.Steps(1);
    // The retreat pushes the band to the right, against its own leftward drift. A move speed of
    // 1.2 would add 0.01 and just cancel it.
    EXPECT_NEAR(X(*band, 1) - before, -0.01f + player->GetMoveSpeed() / 120, 1e-5f);
}

TEST_F(FogTest, NoDriftOutOfPlay) {
    Fog* single = MakeSingle(true, 1, 0.01f);
    Fog* band   = MakeBand(true, 0.01f);
    // Play is not called here. In play these 20 steps would have moved each fog by 0.2.
    world.Steps(20);
    EXPECT_FLOAT_EQ(single->transform()->Position().x, 1);
    EXPECT_FLOAT_EQ(X(*band, 0), -12);
}

TEST_F(FogTest, TemplateNamesItsStripsAndRejectsAWrongCount) {
    const nlohmann::json band = {
        {"name", "FogNormal"},
        {"components", {{{"type", "Fog"}, {"cycle", true}, {"cycleObj", {"A", "B", "C"}}, {"FogWidth", 12}}}},
        {"children", {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}}}};
    GameObject* built = world.runtime.Templates().Build(band, "templates/test.json", nullptr, nullptr);
    Fog*        fog   = built->GetComponent<Fog>();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(Order(*fog), (std::vector<std::string>{"A", "B", "C"}));

    // Only the strip count changes in this copy, so nothing else can cause the rejection.
    nlohmann::json broken               = band;
    // Two plain strings in braces become a JSON array of two names, not an object with one key.
    broken["components"][0]["cycleObj"] = {"A", "B"};
    try {
        world.runtime.Templates().Build(broken, "templates/test.json", nullptr, nullptr);
        FAIL() << "two strips were accepted";
    } catch (const engine::TemplateError& ex) {
        // The three searches check separate parts of the message: the file with the node, the
        // field, and what the field expects.
        EXPECT_NE(std::string(ex.what()).find("templates/test.json: FogNormal"), std::string::npos) << ex.what();
        EXPECT_NE(std::string(ex.what()).find("cycleObj"), std::string::npos) << ex.what();
        EXPECT_NE(std::string(ex.what()).find("three node names"), std::string::npos) << ex.what();
    }
}

}  // namespace
