#pragma once
// The second analytics service: events with one named integer parameter, among
// them its standard level-start and level-end events. Before use it checks (and
// where it can, fixes) what it depends on; the answer comes through a callback.
//
//   auto* levels = Runtime::Current().Service<LevelAnalytics>();
//   levels->CheckAndFixDependencies([](LevelAnalytics::DependencyStatus status) {
//       if (status != LevelAnalytics::DependencyStatus::Available)
//           Debug::LogError(std::string("analytics: ") + LevelAnalytics::StatusName(status));
//   });
//   levels->LogEvent(LevelAnalytics::EventLevelStart, "3", 0);
//
// The callback may run before CheckAndFixDependencies returns (the local
// implementations answer at once) or later; callers must not rely on either.
// Implementations swallow their own failures.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class LevelAnalytics {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelEnd   = "level_end";

    static constexpr const char* StatusName(DependencyStatus status) {
        switch (status) {
            case DependencyStatus::Available: return "Available";
            case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
            case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
            case DependencyStatus::UnavailableOther: return "UnavailableOther";
        }
        return "Unknown";
    }

    virtual ~LevelAnalytics() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked)            = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) = 0;
};

}  // namespace engine
