// The attack hint ("Drag back from the survivor to aim") stands wholly on screen
// beside the player at the battle position, at every screen shape the game
// adapts to: narrow screens (aspect 1.6 or less) get the taller level view, the
// others keep it, so the narrowest view is just above 1.6.
#include "PlayerFixture.h"

#include "platform/render/NullRenderBackend.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextRenderer.h"

namespace player_test {
namespace {

using AttackHintTest = PlayerTest;

TEST_F(AttackHintTest, TheTextStandsOnScreenAtEveryAspect) {
    ASSERT_TRUE(player->yindao && player->yindaoText);
    auto* label = player->yindaoText->GetComponent<engine::TextMesh>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text, "Drag back from the survivor to aim");
    ASSERT_EQ(label->anchor, engine::TextAnchor::MiddleCenter);

    engine::NullRenderBackend backend;
    engine::TextRenderer      fonts(backend, Assets());
    const engine::Font*       font = fonts.LoadFont(engine::TextMesh::kDefaultFont);
    ASSERT_NE(font, nullptr);
    constexpr int kPixels = 100;  // measured large, then scaled to the text's em
    const float   em      = static_cast<float>(label->fontSize) * label->characterSize / 10;
    const float   width   = static_cast<float>(fonts.Measure(*font, kPixels, label->text).width) / kPixels * em;
    ASSERT_GT(width, 3.0f);  // a real measurement

    player->yindao->SetActive(true);
    struct Case {
        const char* shape;
        int         w, h;
    } cases[] = {{"4:3", 1600, 1200},  {"16:10", 1920, 1200}, {"just wider than 16:10", 1932, 1200},
                 {"16:9", 1920, 1080}, {"2:1", 2160, 1080},   {"19.5:9", 2340, 1080},
                 {"21:9", 2520, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        engine::Screen::Configure(c.w, c.h);
        engine::Camera::main()->orthographicSize = 5.4f;
        UIManager::init->InitMainSceneScale();
        const float left  = engine::Camera::main()->ScreenToWorldPoint({0, 0, 0}).x;
        const float right = engine::Camera::main()->ScreenToWorldPoint({static_cast<float>(c.w), 0, 0}).x;
        const float x     = player->yindaoText->transform()->Position().x;
        EXPECT_GE(x - width / 2, left + 0.2f) << "cut off at the left";
        EXPECT_LE(x + width / 2, right - 0.2f) << "cut off at the right";
    }
}

}  // namespace
}  // namespace player_test
