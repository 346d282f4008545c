#pragma once
// Where the save reports coin changes. The save (Data) sits below the analytics
// bridge, so it cannot name it; the bridge (SDKFuc) implements this and connects
// itself while it exists. With nothing connected the reports are dropped.
//
//   class SDKFuc : public engine::Component, public EventReport {
//       void Awake() override { EventReport::Connect(this); ... }
//       void OnDestroy() override { EventReport::Disconnect(this); }
//   };
//
//   if (EventReport* events = EventReport::Connected()) events->LogEvent("AddMoney", 120.0f);
#include <string_view>

#include "platform/analytics/EventAnalytics.h"

class EventReport {
public:
    virtual ~EventReport() = default;

    virtual void LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& lable) = 0;
    virtual void LogEvent(std::string_view eventId, float value)                              = 0;

    // One reporter at a time: a later Connect replaces an earlier one; Disconnect
    // forgets `reporter` only when it is the connected one.
    static void         Connect(EventReport* reporter);
    static void         Disconnect(EventReport* reporter);
    static EventReport* Connected();
};
