#include "services/SDKFuc.h"

#include <exception>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "platform/analytics/LevelAnalytics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

SDKFuc* SDKFuc::instance = nullptr;

namespace {

engine::EventAnalytics* EventService() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::EventAnalytics>() : nullptr;
}

engine::LevelAnalytics* LevelService() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::LevelAnalytics>() : nullptr;
}

// A report that fails is logged and dropped: analytics never stop the game.
template <class Call>
void Swallowed(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("SDKFuc.") + what + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogWarning(std::string("SDKFuc.") + what + " failed");
    }
}

// The pet ID in pet slot 0 ("0" when none is equipped).
std::string EquippedPetID() { return Data::init ? Data::init->GetEquipPetID(0)[1] : std::string("0"); }

}  // namespace

void SDKFuc::Register() { engine::ComponentRegistry::Add<SDKFuc>("SDKFuc"); }

void SDKFuc::Awake() {
    instance             = this;
    bCloseServiceRequest = true;
}

void SDKFuc::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SDKFuc::LogEvent(std::string_view eventId) {
    if (engine::EventAnalytics* events = EventService()) events->SendEvent(eventId);
}

void SDKFuc::LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& lable) {
    if (engine::EventAnalytics* events = EventService()) events->SendEvent(eventId, lable);
}

void SDKFuc::LogEvent(std::string_view /*eventId*/, float /*value*/) {}

void SDKFuc::StartLevel(const std::string& level) {
    engine::Debug::Log("StartLevel-SDK:" + level);
    Swallowed("StartLevel", [&] {
        if (engine::EventAnalytics* events = EventService()) events->StartLevel(level);
    });
    Swallowed("StartLevel (PetUse)", [&] { LogEvent(BaseDefine::GA_EVENT_PetUse, {{"ID", EquippedPetID()}}); });
    Swallowed("StartLevel", [&] {
        if (engine::LevelAnalytics* levels = LevelService())
            levels->LogEvent(engine::LevelAnalytics::EventLevelStart, level, 0);
    });
}

void SDKFuc::OutLevel(const std::string& level, int code) {
    engine::Debug::Log("OutLevel-SDK:" + level);
    if (code != 0) {
        Swallowed("OutLevel", [&] {
            if (engine::EventAnalytics* events = EventService()) events->FailLevel(level);
            if (engine::LevelAnalytics* levels = LevelService())
                levels->LogEvent(engine::LevelAnalytics::EventLevelEnd, level, 0);
        });
        return;
    }
    Swallowed("OutLevel", [&] {
        if (engine::EventAnalytics* events = EventService()) events->FinishLevel(level);
    });
    Swallowed("OutLevel (PetSuc)", [&] { LogEvent(BaseDefine::GA_EVENT_PetSuc, {{"ID", EquippedPetID()}}); });
    Swallowed("OutLevel", [&] {
        if (engine::LevelAnalytics* levels = LevelService())
            levels->LogEvent(engine::LevelAnalytics::EventLevelEnd, level, 1);
    });
}

void SDKFuc::ClickSocialLogin(SocialLoginCallBack callBack) {
    socialLoginCallBack = std::move(callBack);
    if (bCloseServiceRequest && socialLoginCallBack) socialLoginCallBack(1, "");
}
