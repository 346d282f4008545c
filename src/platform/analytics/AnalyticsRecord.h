#pragma once
// One call into an analytics service as a sink sees it: which service, which
// event, which attributes. Calls that are not game events get dotted names that
// no game event uses ("session.start", "level.finish", "dependencies.check").
#include <string>

#include "platform/analytics/EventAnalytics.h"

namespace engine {

struct AnalyticsRecord {
    std::string         service;  // "EventAnalytics", "LevelAnalytics" or "SocialSdk"
    std::string         event;
    AnalyticsAttributes attributes;

    bool operator==(const AnalyticsRecord&) const = default;
};

}  // namespace engine
