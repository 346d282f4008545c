/*
 * Tests the Camera component on live game objects: which camera counts as main, how screen and
 * world points convert, and how template fields are read or rejected. Tests get their cameras from
 * MakeCamera, on a fixture that owns a Runtime and sets the screen to 1920 x 1080, the size behind
 * the expected numbers.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void    SetUp() override { Screen::Configure(1920, 1080); }
    // The screen size is static and outlives the fixture, so it is put back for whichever test
    // runs next in the process.
    void    TearDown() override { Screen::Configure(1920, 1080); }
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* o                 = GameObject::Create(name);
        o->tag                        = tag;
        // Ten units back, so a point 10 in front of the camera lies on world z = 0.
        o->transform()->localPosition = {0, 0, -10};
        return o->AddComponent<Camera>();
    }
    Runtime runtime;
};

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstActiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    EXPECT_EQ(Camera::main(), first) << "no tagged camera: the first active one";
    Camera* tagged = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // Reactivated first, so that the fallback to the other camera below can only come from Destroy
    // and not from the inactive object.
    tagged->gameObject()->SetActive(true);
    Destroy(tagged->gameObject());
    EXPECT_EQ(Camera::main(), first) << "a camera being destroyed no longer counts";
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, ConversionsFollowTheObjectAndTheSize) {
    Camera* camera                     = MakeCamera("Main", "MainCamera");
    camera->transform()->localPosition = {-5.4f, 0, -10};
    Vector3 world                      = camera->ScreenToWorldPoint({960, 540, 10});
    EXPECT_NEAR(world.x, -5.4f, 1e-4f);
    EXPECT_NEAR(world.z, 0, 1e-4f);
    // Half the height is now 7.2 units, so half the width is 7.2 * 16 / 9 = 12.8 and the right
    // edge lies at -5.4 + 12.8 = 7.4. Conversions must pick up the new size although the camera
    // has already been used with the old one.
    camera->orthographicSize = 7.2f;
    // The right edge of the screen at the larger size.
    EXPECT_NEAR(camera->ScreenToWorldPoint({1920, 0, 0}).x, -5.4f + 7.2f * 16 / 9, 1e-4f);
    EXPECT_NEAR(camera->WorldToScreenPoint({-5.4f, 7.2f, 0}).y, 1080, 1e-3f);
    EXPECT_EQ(camera->pixelWidth(), 1920);
    EXPECT_NEAR(camera->aspect(), 16.0f / 9, 1e-5f);
}

TEST_F(CameraTest, TemplateValuesAreCheckedWithTheirPlace) {
    Camera* camera = MakeCamera("Main");
    // The "type" key has to be accepted along with the camera's own fields, whereas an unknown key
    // such as "fov" below is an error.
    camera->Configure({{"type", "Camera"}, {"orthographicSize", 7.2}, {"backgroundColor", "#102030"}},
                      "level.json: Main");
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.2f);
    EXPECT_EQ(camera->backgroundColor, Color::FromBytes(0x10, 0x20, 0x30));
    struct Bad {
        nlohmann::json fields;
        const char*    message;
    };
    for (const Bad& bad :
         {Bad{{{"orthographicSize", "big"}}, "level.json: Main.orthographicSize: expected a number"},
          Bad{{{"orthographicSize", 0}}, "level.json: Main.orthographicSize: expected a number above 0, found 0"},
          Bad{{{"backgroundColor", "#12"}}, "level.json: Main.backgroundColor: expected a colour"},
          Bad{{{"fov", 60}}, "level.json: Main: unknown field \"fov\""}}) {
        try {
            camera->Configure(bad.fields, "level.json: Main");
            // Reached when Configure returns without throwing. The failure is recorded and the
            // loop carries on with the next case.
            ADD_FAILURE() << "accepted " << bad.fields.dump();
        } catch (const TemplateError& e) {
            // A substring search, so the exception may carry more text around the place, field and
            // reason.
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
