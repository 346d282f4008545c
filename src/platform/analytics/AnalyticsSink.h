#pragma once
// A stand-in for the three analytics services that turns every call into an
// AnalyticsRecord and writes it somewhere: JsonLinesAnalyticsSink appends to a
// JSON-lines file, AnalyticsRecorder keeps the records for tests. One sink can
// serve all three interfaces (tests do); the host gives each service a sink and
// a file of its own:
//
//   JsonLinesAnalyticsSink events(dataFolder, time, JsonLinesAnalyticsSink::EventsFileName);
//   JsonLinesAnalyticsSink levels(dataFolder, time, JsonLinesAnalyticsSink::LevelsFileName);
//   JsonLinesAnalyticsSink social(dataFolder, time, JsonLinesAnalyticsSink::SocialFileName);
//   runtime.Provide<EventAnalytics>(&events);
//   runtime.Provide<LevelAnalytics>(&levels);
//   runtime.Provide<SocialSdk>(&social);
//
// How calls become records (service "EventAnalytics" unless noted):
//   Start(key, channel)       "session.start"  {appKey, channel}
//   SetLogEnabled(on)         "log.enabled"    {enabled: "true"|"false"}
//   SendEvent(id, attributes) id               attributes
//   StartLevel/FinishLevel/FailLevel(level)
//                             "level.start" / "level.finish" / "level.fail"  {level}
//   LevelAnalytics::LogEvent(name, parameter, value)
//                             service "LevelAnalytics", name, {parameter: decimal value}
//   CheckAndFixDependencies   service "LevelAnalytics", "dependencies.check" {status};
//                             the callback runs at once with DependencyStatusToReport()
//   SocialSdk::Initialize     service "SocialSdk", "initialize"
//
// Whatever Write throws is swallowed here: the game never notices a failing sink.
// The first failure of a sink is logged as a warning, later ones are not, so that
// a broken disk does not flood the log.
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/EventAnalytics.h"
#include "platform/analytics/LevelAnalytics.h"
#include "platform/analytics/SocialSdk.h"

namespace engine {

class AnalyticsSink : public EventAnalytics, public LevelAnalytics, public SocialSdk {
public:
    void Start(std::string_view appKey, std::string_view channel) override;
    void SetLogEnabled(bool enabled) override;
    using EventAnalytics::SendEvent;
    void SendEvent(std::string_view eventId, const AnalyticsAttributes& attributes) override;
    void StartLevel(std::string_view level) override;
    void FinishLevel(std::string_view level) override;
    void FailLevel(std::string_view level) override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) override;

    void Initialize() override;

    int FailureCount() const { return failures; }

protected:
    virtual void Write(const AnalyticsRecord& record) = 0;
    // What the dependency check answers; the local sinks have nothing to check.
    virtual DependencyStatus DependencyStatusToReport() const { return DependencyStatus::Available; }

private:
    void Deliver(std::string_view service, std::string_view event, AnalyticsAttributes attributes);
    void Failed(const std::string& what);

    int failures = 0;
};

}  // namespace engine
