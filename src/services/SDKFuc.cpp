#include "services/SDKFuc.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/time/Runtime.h"

SDKFuc* SDKFuc::instance = nullptr;

namespace {

engine::EventAnalytics* EventService() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::EventAnalytics>() : nullptr;
}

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
