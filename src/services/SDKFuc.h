#pragma once
// The bridge from the game to the analytics services. It lives on an object of
// the start-up scene and publishes itself in `instance`; every reporting site
// calls through it:
//
//   if (SDKFuc::instance) SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_Level, {{"WeaponChange", "1002"}});
//
// Events go to the runtime's engine::EventAnalytics service; when the host
// provides none they are dropped. Reporting sites still wrap their calls so that
// a failure never stops the game.
#include <string_view>

#include "platform/analytics/EventAnalytics.h"
#include "platform/core/Component.h"

class SDKFuc : public engine::Component {
public:
    static SDKFuc* instance;

    static void Register();  // the type name "SDKFuc" for scene descriptions

    // True: the social login, store purchase, rating and invitation services are
    // switched off. Set when the bridge is created.
    bool bCloseServiceRequest = true;

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(std::string_view eventId);
    void LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& lable);
    // Valued events are not sent to any service; kept so that callers read the
    // same at every reporting site.
    void LogEvent(std::string_view eventId, float value);
};
