// The analytics bridge's level progress to both services, with the pet of slot
// 0, and the start-up routine of the services, on a recording sink.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Data.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "services/AnalyticsStartup.h"
#include "services/SDKFuc.h"
#include "support/GameRuntimeHandle.h"

namespace {

using engine::AnalyticsRecord;

// Runs the bridge without a scene: one object carries just Data and SDKFuc, and everything they
// report lands in `recorder`.
class SDKFucTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        runtime.Build({.assets = UV_BUILD_ASSETS, .store = &store, .analytics = &recorder});
        engine::GameObject* services = engine::GameObject::Create("GameData");
        services->AddComponent<Data>();
        bridge = services->AddComponent<SDKFuc>();
        // One frame runs before the tests use Data::init and the bridge, and what was recorded up
        // to then is thrown away.
        runtime->Tick(1.0 / 60);
        recorder.Clear();
    }
    // Store and recorder are declared before the runtime that points to them, so they outlive it.
    // `bridge` is a plain view of a component that belongs to its game object and must not be
    // deleted here.
    engine::MemoryKeyValueStore store;
    engine::AnalyticsRecorder   recorder;
    test::GameRuntimeHandle     runtime;
    SDKFuc*                     bridge = nullptr;
};

TEST_F(SDKFucTest, LevelStartAndEndReachBothServicesWithThePetOfSlotZero) {
    // Gives slot 0 the pet 3002, the ID expected in PetUse at the start and in PetSuc after a win.
    // A loss reports no pet at all.
    Data::init->UpdateEquipPetInfo(0, "true", 3002);
    struct Case {
        const char*                  name;
        std::function<void()>        call;
        std::vector<AnalyticsRecord> records;
    };
    // The result code and the reported flag run opposite ways: OutLevel with 0 is a win and sends
    // 1, while 1 and -3 are losses and send 0. The start sends 0 as well.
    const std::vector<Case> cases = {
        {"start",
         [&] { bridge->StartLevel("7"); },
         {{"EventAnalytics", "level.start", {{"level", "7"}}},
          {"EventAnalytics", "PetUse", {{"ID", "3002"}}},
          {"LevelAnalytics", "level_start", {{"7", "0"}}}}},
        {"won",
         [&] { bridge->OutLevel("7", 0); },
         {{"EventAnalytics", "level.finish", {{"level", "7"}}},
          {"EventAnalytics", "PetSuc", {{"ID", "3002"}}},
          {"LevelAnalytics", "level_end", {{"7", "1"}}}}},
        {"lost",
         [&] { bridge->OutLevel("7", 1); },
         {{"EventAnalytics", "level.fail", {{"level", "7"}}}, {"LevelAnalytics", "level_end", {{"7", "0"}}}}},
        {"any other code is a loss",
         [&] { bridge->OutLevel("8", -3); },
         {{"EventAnalytics", "level.fail", {{"level", "8"}}}, {"LevelAnalytics", "level_end", {{"8", "0"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        c.call();
        // Compares the whole list, so an extra record, a missing one or a changed order fails too.
        EXPECT_EQ(recorder.records, c.records);
    }
}

TEST_F(SDKFucTest, AFailingSinkNeverStopsTheLevelReports) {
    recorder.failing = true;
    EXPECT_NO_THROW(bridge->StartLevel("1"));
    EXPECT_NO_THROW(bridge->OutLevel("1", 0));
    // An empty list confirms that the sink really was refusing records, so the two calls above did
    // meet the failure.
    EXPECT_TRUE(recorder.records.empty());
}

// No frame is run between the call and the check, so the handler must be called inside
// ClickSocialLogin, exactly once and with code 1.
TEST_F(SDKFucTest, TheSwitchedOffSocialLoginAnswersAtOnce) {
    std::vector<std::pair<int, std::string>> answers;
    bridge->ClickSocialLogin([&](int code, const std::string& msg) { answers.emplace_back(code, msg); });
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{1, ""}}));
    EXPECT_EQ(bridge->GetDeviceType(), 0);
}

TEST_F(SDKFucTest, TheStartUpStartsTheServicesAndLogsAFailedDependencyCheck) {
    // Set before the component exists, because the start-up routine asks for the status during its
    // first frame. The log capture is opened early for the same reason.
    recorder.dependencyStatus = engine::LevelAnalytics::DependencyStatus::UnavailableUpdateRequired;
    engine::Debug::Capture log;
    engine::GameObject::Create("Startup")->AddComponent<AnalyticsStartup>();
    runtime->Tick(1.0 / 60);
#ifdef NDEBUG
    // The logging switch follows the build type, so the expected record has to as well.
    const std::string logging = "false";
#else
    const std::string logging = "true";
#endif
    // The order is part of the check: the event service starts before its logging is set, and the
    // dependency check comes last, so its failure cannot keep the others from starting.
    EXPECT_EQ(recorder.records,
              (std::vector<AnalyticsRecord>{
                  {"EventAnalytics", "session.start", {{"appKey", "5f02ec243776abda3872fc02"}, {"channel", "local"}}},
                  {"EventAnalytics", "log.enabled", {{"enabled", logging}}},
                  {"SocialSdk", "initialize", {}},
                  {"LevelAnalytics", "dependencies.check", {{"status", "UnavailableUpdateRequired"}}}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableUpdateRequired"));
}

// The first key has only 23 characters; the second has 24 but ends in g, so length and alphabet
// are tested separately.
TEST_F(SDKFucTest, AnApplicationKeyThatIsNotTwentyFourHexDigitsIsALoadError) {
    AnalyticsStartup* startup = engine::GameObject::Create("Startup")->AddComponent<AnalyticsStartup>();
    for (const char* key : {"5f3c0a9e1b2d4c6e8f0a1b2", "5f3c0a9e1b2d4c6e8f0a1b2g"}) {
        try {
            // Configure is called directly and no frame runs. The second argument is the place in
            // the scene file, which the error must repeat in front of the field name and the
            // rejected value.
            startup->Configure({{"appKey", key}}, "Menu.json: GameData.components[2] (AnalyticsStartup)");
            ADD_FAILURE() << key << " was taken";
        } catch (const engine::TemplateError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Menu.json: GameData.components[2] (AnalyticsStartup).appKey: "
                                                         "expected 24 hexadecimal characters, found \"") +
                                                 key + "\"");
        }
    }
}

}  // namespace
