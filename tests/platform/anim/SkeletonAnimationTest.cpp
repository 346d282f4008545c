// The skeleton components in a running engine: advanced in the animation phase,
// frozen by time scales, built from templates, drawn through the renderer.
#include "platform/anim/SkeletonAnimation.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestSkeleton.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// An assets folder holding the test skeleton, fresh for each test.
std::filesystem::path MakeAssets() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto        root = std::filesystem::temp_directory_path() / "uv_anim_tests" / info->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "skeletons");
    std::ofstream(root / "skeletons" / "tester.json") << test::TestSkeletonJson();
    return root;
}

// Gives each test its own engine and assets. A test steps time with Frames, then reads track
// times, the arm's rotation or the event texts collected in events.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    // Runs after the members below are built. Clearing the cache keeps a test from getting
    // skeleton data that an earlier test in the same process loaded from the same relative path.
    SkeletonAnimationTest() { SkeletonDataCache::Clear(); }

    // The fields are set before Initialize because it builds the skeleton and starts the animation
    // from them. The event handler is added afterwards, since there is no animation state until
    // initialisation has succeeded.
    SkeletonAnimation* MakeView(const char* animation = "walk", bool loop = true) {
        auto* view              = GameObject::Create("Zombie")->AddComponent<SkeletonAnimation>();
        view->skeletonPath      = "skeletons/tester.json";
        view->startingAnimation = animation;
        view->startingLoop      = loop;
        EXPECT_TRUE(view->Initialize());
        view->GetAnimationState()->Event().Add(
            [this](TrackEntry&, const AnimationEvent& ev) { events.push_back(std::string(ev.text)); });
        return view;
    }
    // Each tick advances 1/60 s, so 30 frames make 0.5 s at normal speed. The expected track times
    // below follow from this.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Tick(1.0 / 60);
    }
    // Reads the arm's local rotation in degrees. In walk it grows linearly from 0 to 90 over one
    // second, so within the first pass it equals 90 times the track time.
    static float Arm(SkeletonComponent* view) { return view->GetSkeleton()->FindBone("arm")->pose.rotation; }

    // Declared before runtime because members are initialised in declaration order and the
    // runtime's settings take this path.
    std::filesystem::path    assets = MakeAssets();
    Runtime                  runtime{RuntimeSettings{assets}};
    std::vector<std::string> events;
};

TEST_F(SkeletonAnimationTest, AdvancesEachFrameAndDeliversEventsInTheAnimationPhase) {
    SkeletonAnimation* view = MakeView();
    Frames(30);
    // Half a second into walk the arm is at 90 x 0.5 = 45 degrees. The step at 0.25 s has fired
    // with xz, and the one at 0.75 s is still ahead.
    EXPECT_NEAR(view->GetAnimationState()->GetCurrent(0)->trackTime, 0.5f, 1e-4);
    EXPECT_NEAR(Arm(view), 45, 0.01);  // posed for the render phase
    EXPECT_THAT(events, ElementsAre("xz"));
}

TEST_F(SkeletonAnimationTest, SpeedGameTimeScaleAndUnscaledTime) {
    SkeletonAnimation* view = MakeView();
    view->timeScale         = 2;
    Frames(15);
    EXPECT_NEAR(view->GetAnimationState()->GetCurrent(0)->trackTime, 0.5f, 1e-4);

    view->timeScale = 0;  // a hit freeze
    Frames(30);
    EXPECT_NEAR(view->GetAnimationState()->GetCurrent(0)->trackTime, 0.5f, 1e-4);

    view->timeScale = 1;
    Time::SetTimeScale(0);  // the game is paused
    // This skeleton ignores the paused game clock, so its 30 frames give 0.5 s, while the view
    // stays where it was although its own scale is back to 1.
    SkeletonGraphic* hud = GameObject::Create("Combo")->AddComponent<SkeletonGraphic>();
    hud->SetSkeletonData(test::LoadTestSkeleton());
    hud->unscaledTime = true;
    hud->GetAnimationState()->SetAnimation(0, "walk", true);
    Frames(30);
    EXPECT_NEAR(view->GetAnimationState()->GetCurrent(0)->trackTime, 0.5f, 1e-4);
    EXPECT_NEAR(hud->GetAnimationState()->GetCurrent(0)->trackTime, 0.5f, 1e-4);
    // The scale is set through a static function and not on the fixture, so it is put back before
    // the next test.
    Time::SetTimeScale(1);
}

TEST_F(SkeletonAnimationTest, HiddenViewStandsStill) {
    SkeletonAnimation* view = MakeView();
    Frames(6);
    view->gameObject()->SetActive(false);
    Frames(30);
    view->gameObject()->SetActive(true);
    Frames(6);
    // 6 + 6 visible frames give 12 / 60 = 0.2 s. The 30 hidden ones add nothing and are not caught
    // up later.
    EXPECT_NEAR(view->GetAnimationState()->GetCurrent(0)->trackTime, 0.2f, 1e-4);
    EXPECT_EQ(AnimationSystem::Of(runtime).Count(), 1u);
}

TEST_F(SkeletonAnimationTest, ReinitialisingRestartsButKeepsTheHandlers) {
    SkeletonAnimation* view = MakeView("attack", false);
    // 40 frames are about 0.67 s, past the end of the 0.5 s attack. Without looping it holds its
    // last key, -90 degrees.
    Frames(40);
    EXPECT_NEAR(Arm(view), -90, 0.01);
    view->startingAnimation = "walk";
    view->startingLoop      = true;
    // The argument makes an already initialised view build again from the changed fields. The arm
    // is at 0 straight away, before another frame has run.
    ASSERT_TRUE(view->Initialize(true));
    EXPECT_FLOAT_EQ(Arm(view), 0);
    // Drops the gj that attack raised. The handler was added in MakeView, before the rebuild, so
    // the xz at 0.25 s of walk shows that it survived; 20 frames reach 0.33 s.
    events.clear();
    Frames(20);
    EXPECT_EQ(view->GetAnimationState()->GetCurrent(0)->AnimationName(), "walk");
    EXPECT_THAT(events, ElementsAre("xz"));
}

TEST_F(SkeletonAnimationTest, TemplateFieldsConfigureTheView) {
    RegisterAnimationComponents();
    GameObject* zombie = runtime.Templates().Build(nlohmann::json::parse(R"({"name": "Zombie", "components": [
        {"type": "SkeletonAnimation", "skeleton": "skeletons/tester.json", "animation": "walk", "loop": true,
         "timeScale": 0.5, "color": "#000000", "sortingOrder": 3}]})"),
                                                   "templates/Zombie.json", nullptr, nullptr);
    ASSERT_TRUE(zombie);
    auto* view = zombie->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(view && view->IsValid());
    EXPECT_EQ(view->GetAnimationState()->GetCurrent(0)->AnimationName(), "walk");
    EXPECT_TRUE(view->GetAnimationState()->GetCurrent(0)->loop);
    EXPECT_FLOAT_EQ(view->timeScale, 0.5f);
    EXPECT_EQ(view->color, Color::Black());
    EXPECT_EQ(view->sortingOrder, 3);

    // Returns the error text of a rejected template, or the word accepted when nothing was thrown,
    // so that a wrongly accepted field fails the match with a readable value.
    auto refused = [&](const char* fields) {
        try {
            runtime.Templates().Build(
                nlohmann::json::parse(std::string(R"({"name": "Z", "components": [)") + fields + "]}"),
                "templates/Bad.json", nullptr, nullptr);
        } catch (const TemplateError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_THAT(refused(R"({"type": "SkeletonAnimation", "loop": "yes"})"),
                ::testing::HasSubstr("loop: expected true or false"));
    EXPECT_THAT(refused(R"({"type": "SkeletonGraphic", "pixelsPerUnit": 0})"),
                ::testing::HasSubstr("pixelsPerUnit: expected a number above 0"));
    EXPECT_THAT(refused(R"({"type": "SkeletonAnimation", "skelton": "x"})"),
                ::testing::HasSubstr("unknown field \"skelton\""));
}

TEST_F(SkeletonAnimationTest, MissingSkeletonFileIsReportedOnceAndNothingPlays) {
    Debug::Capture capture;
    auto*          view = GameObject::Create("Ghost")->AddComponent<SkeletonAnimation>();
    view->skeletonPath  = "skeletons/ghost.json";
    EXPECT_FALSE(view->Initialize());
    Frames(5);
    EXPECT_EQ(view->GetAnimationState(), nullptr);
    int reports = 0;
    // The comparison adds 0 or 1 per line. A count of exactly 1 rules out a repeat in the five
    // frames that follow the failure.
    for (const auto& line : capture.Lines()) reports += line.text.find("skeletons/ghost.json") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// A renderer backend that keeps the triangles it is given.
class RecordingBackend final : public RenderBackend {
public:
    bool      DrawsPixels() const override { return true; }
    int       DesignWidth() const override { return 1920; }
    int       DesignHeight() const override { return 1080; }
    int       OutputWidth() const override { return 1920; }
    int       OutputHeight() const override { return 1080; }
    TextureId CreateTexture(int, int) override { return ++textures; }
    void      UpdateTexture(TextureId, RectInt, const uint8_t*, int) override {}
    void      DestroyTexture(TextureId) override {}
    // Forgets the previous frame, so vertices describes only the latest one.
    void      BeginFrame(Color) override { vertices.clear(); }
    void      SetClip(const RectInt*) override {}
    // Texture and indices are ignored: the tests count vertices, and four of them mean one
    // rectangle.
    void      DrawGeometry(TextureId, std::span<const Vertex> v, std::span<const int>) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

    TextureId           textures = 0;
    std::vector<Vertex> vertices;
};

TEST_F(SkeletonAnimationTest, DrawsVisibleSlotsWhereItsObjectIsTintedByItsColour) {
    RecordingBackend backend;
    Graphics         graphics(backend, assets);
    runtime.AddSystem(std::make_unique<RenderSystem>(graphics));
    SkeletonAnimation* view          = MakeView("walk", true);
    view->transform()->localPosition = {2, 0, 0};
    view->transform()->localScale    = {-1, 1, 1};  // facing the other way
    view->color                      = Color(1, 1, 1, 0.5f);
    Debug::Capture capture;  // the face's image is not in the test assets
    Frames(1);
    // Only the body's 1 x 2 rectangle: the face's art is missing (logged) and the badge is empty.
    ASSERT_EQ(backend.vertices.size(), 4u);
    EXPECT_TRUE(capture.Contains("art/calm.svg"));
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : backend.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_EQ(v.color, Color32::FromColor(Color(1, 0, 0, 0.5f)));
    }
    // A 100 px wide box centred on x = 2 (design pixels: the camera's centre is 960).
    EXPECT_NEAR(minX, 960 + 150, 0.5);
    // The box is 1 unit wide around x = 2, so it spans 1.5 to 2.5, and 100 px per unit gives 150
    // and 250 right of the centre. Mirroring moves neither edge because the box is centred on its
    // bone.
    EXPECT_NEAR(maxX, 960 + 250, 0.5);
}

// Stands in for an interface canvas: draws its skeleton children as it walks them.
struct FakeCanvas : Renderer {
    void Render(Graphics& graphics) override {
        // Only direct children are drawn. The 0.5 is the fade that the test later finds in the
        // vertex alpha.
        for (const auto& child : gameObject()->children())
            if (auto* view = child->GetComponent<SkeletonGraphic>())
                view->DrawOnCanvas(graphics, WorldMatrix(*view->transform()), 0.5f, {});
    }
};

TEST_F(SkeletonAnimationTest, InterfaceSkeletonIsDrawnOnceOnTheCanvas) {
    RecordingBackend backend;
    Graphics         graphics(backend, assets);
    runtime.AddSystem(std::make_unique<RenderSystem>(graphics));
    auto* view = GameObject::Create("Combo")->AddComponent<SkeletonGraphic>();
    view->SetSkeletonData(test::LoadTestSkeleton());
    view->GetSkeleton()->FindSlot("face")->attachment = -1;  // leaves the body's 100 x 200 box
    view->transform()->localPosition                  = {500, 300, 0};
    Frames(1);
    ASSERT_EQ(backend.vertices.size(), 4u);  // drew itself, in canvas pixels
    float minX = 1e9f;
    for (const Vertex& v : backend.vertices) minX = std::min(minX, v.position.x);
    // The 100 px box centred on x = 500 starts at 450.
    EXPECT_NEAR(minX, 450, 0.5);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<FakeCanvas>();
    view->transform()->SetParent(canvas->transform());
    Frames(1);
    // Had the skeleton also drawn itself, there would be 8 vertices.
    ASSERT_EQ(backend.vertices.size(), 4u);  // once, by the canvas, faded by it
    EXPECT_EQ(backend.vertices[0].color.a, Color32::FromColor(Color(1, 1, 1, 0.5f)).a);
}

}  // namespace
}  // namespace engine
