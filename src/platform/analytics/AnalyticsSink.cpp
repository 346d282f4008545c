/*
 * Turns the calls of three service interfaces into records of a service name, an event name and a
 * text map. They all go through Deliver, the one place that calls Write, which a derived class
 * supplies. What Write throws ends in Failed, whose counter is shared by the three interfaces.
 * CheckAndFixDependencies also runs the caller's callback and reports a throw from it the same
 * way.
 */
#include "platform/analytics/AnalyticsSink.h"

#include <exception>
#include <string>

#include "platform/log/Debug.h"

namespace engine {

void AnalyticsSink::Start(std::string_view appKey, std::string_view channel) {
    Deliver("EventAnalytics", "session.start", {{"appKey", std::string(appKey)}, {"channel", std::string(channel)}});
}

void AnalyticsSink::SetLogEnabled(bool enabled) {
    Deliver("EventAnalytics", "log.enabled", {{"enabled", enabled ? "true" : "false"}});
}

void AnalyticsSink::SendEvent(std::string_view eventId, const AnalyticsAttributes& attributes) {
    Deliver("EventAnalytics", eventId, attributes);
}

void AnalyticsSink::StartLevel(std::string_view level) {
    Deliver("EventAnalytics", "level.start", {{"level", std::string(level)}});
}

void AnalyticsSink::FinishLevel(std::string_view level) {
    Deliver("EventAnalytics", "level.finish", {{"level", std::string(level)}});
}

void AnalyticsSink::FailLevel(std::string_view level) {
    Deliver("EventAnalytics", "level.fail", {{"level", std::string(level)}});
}

void AnalyticsSink::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    // Asked once, so the record and the callback carry the same status. The record goes first:
    // events sent from inside the callback land after it.
    DependencyStatus status = DependencyStatusToReport();
    Deliver("LevelAnalytics", "dependencies.check", {{"status", StatusName(status)}});
    // Calling an empty std::function throws, which would count as a failure of the sink.
    if (!onChecked) return;
    // The callback is the caller's code; a throw from it must not escape a
    // service call either.
    try {
        onChecked(status);
    } catch (const std::exception& e) {
        Failed(std::string("the callback of \"dependencies.check\" threw: ") + e.what());
    } catch (...) {
        Failed("the callback of \"dependencies.check\" threw");
    }
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
    Deliver("LevelAnalytics", name, {{std::string(parameterName), std::to_string(value)}});
}

void AnalyticsSink::Initialize() { Deliver("SocialSdk", "initialize", {}); }

void AnalyticsSink::Deliver(std::string_view service, std::string_view event, AnalyticsAttributes attributes) {
    try {
        // Only the attributes are moved; event is copied, so the handlers below can still name it.
        Write(AnalyticsRecord{std::string(service), std::string(event), std::move(attributes)});
    } catch (const std::exception& e) {
        Failed("\"" + std::string(event) + "\" was dropped: " + e.what());
    } catch (...) {
        Failed("\"" + std::string(event) + "\" was dropped");
    }
}

void AnalyticsSink::Failed(const std::string& what) {
    // The increment runs on each failure, logged or not, so FailureCount keeps rising after the
    // one warning.
    if (failures++ == 0) Debug::LogWarning("analytics: " + what + " (later failures of this sink are not logged)");
}

}  // namespace engine
