/*
 * Reads an app key and a channel from the component's fields, then starts the analytics and social
 * services from a coroutine launched in Awake. Configure has to run before Awake for the
 * configured values to reach the event service. A failure during start-up is logged as a warning
 * and goes no further.
 */
#include "services/AnalyticsStartup.h"

#include <cctype>
#include <exception>

#include "platform/analytics/EventAnalytics.h"
#include "platform/analytics/LevelAnalytics.h"
#include "platform/analytics/SocialSdk.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

void AnalyticsStartup::Register() { engine::ComponentRegistry::Add<AnalyticsStartup>("AnalyticsStartup"); }

void AnalyticsStartup::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Custom("appKey", [this](const engine::FieldValue& value) {
        const nlohmann::json& key = value.Json();
        // The type test must come first, because asking a JSON value that is not a string for a
        // string throws a library error instead of the field message below.
        bool                  ok  = key.is_string() && key.get<std::string>().size() == 24;
        // isxdigit is undefined for negative values, which a plain char outside ASCII can have,
        // hence the cast.
        if (ok)
            for (char c : key.get<std::string>()) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
        if (!ok) value.Fail("24 hexadecimal characters");
        appKey = key.get<std::string>();
    });
    bind.Field("channel", channel);
    bind.Finish();
}

void AnalyticsStartup::Awake() { StartCoroutine("InitThirdSDK", InitThirdSDK()); }

engine::Routine AnalyticsStartup::InitThirdSDK() {
    // The services start in order under one try block, so an exception from an earlier one skips
    // those after it. A service that is not present is simply passed over.
    try {
        engine::Runtime& runtime = engine::Runtime::Current();
        if (auto* events = runtime.Service<engine::EventAnalytics>()) {
            events->Start(appKey, channel);
#ifdef NDEBUG
            events->SetLogEnabled(false);
#else
            events->SetLogEnabled(true);
#endif
        }
        if (auto* social = runtime.Service<engine::SocialSdk>()) social->Initialize();
        if (auto* levels = runtime.Service<engine::LevelAnalytics>())
            levels->CheckAndFixDependencies([](engine::LevelAnalytics::DependencyStatus status) {
                // The callback captures nothing, so it does not depend on this component still
                // existing when the status arrives.
                if (status != engine::LevelAnalytics::DependencyStatus::Available)
                    engine::Debug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                                            engine::LevelAnalytics::StatusName(status));
            });
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("AnalyticsStartup: ") + e.what());
    } catch (...) {
        engine::Debug::LogWarning("AnalyticsStartup: the analytics start-up failed");
    }
    // This co_await is what makes the function a coroutine; without it there would be no Routine
    // to return. It stands after the handlers because a catch block cannot contain co_await.
    co_await engine::NextFrame{};
}
