#pragma once
// An analytics sink for tests: keeps every record in call order, can be made to
// fail, and answers the dependency check with whatever status the test sets.
//
//   AnalyticsRecorder recorder;
//   runtime.Provide<EventAnalytics>(&recorder);
//   ... run the game ...
//   EXPECT_EQ(recorder.Events("EventAnalytics").back().event, "Coin_Received");
//
// While `failing` is set every Write throws, so a test can check that the
// failure stays inside the sink; nothing is recorded then.
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class AnalyticsRecorder final : public AnalyticsSink {
public:
    std::vector<AnalyticsRecord> records;
    bool                         failing          = false;
    DependencyStatus             dependencyStatus = DependencyStatus::Available;

    // The records of one service, in call order.
    std::vector<AnalyticsRecord> Events(std::string_view service) const;
    void                         Clear() { records.clear(); }

protected:
    void             Write(const AnalyticsRecord& record) override;
    DependencyStatus DependencyStatusToReport() const override { return dependencyStatus; }
};

}  // namespace engine
