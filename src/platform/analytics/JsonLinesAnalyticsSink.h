#pragma once
// The default analytics sink: appends one JSON object per call to a file in
// the given folder ("analytics.jsonl" unless named), for example
//
//   {"attributes":{"count":"100","position":"Bank"},"event":"Coin_Received",
//    "service":"EventAnalytics","time":"2024-02-29 23:59:30"}
//
// Each line is flushed as it is written, so a crash loses at most the line being
// written; a line a kill cut short is ended before the next record is appended.
// The time comes from `timeText`, by default the system's UTC time as
// "YYYY-MM-DDTHH:MM:SS.mmmZ"; the host passes its own clock so that --now runs
// log the game's time. A file that cannot be opened or written drops the record
// (see AnalyticsSink) and is tried again at the next call.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    // The files of the three services, as the host names them.
    static constexpr const char* EventsFileName = "analytics-events.jsonl";
    static constexpr const char* LevelsFileName = "analytics-levels.jsonl";
    static constexpr const char* SocialFileName = "analytics-social.jsonl";

    explicit JsonLinesAnalyticsSink(std::filesystem::path folder, std::function<std::string()> timeText = {},
                                    const std::string& fileName = FileName);

    const std::filesystem::path& FilePath() const { return path; }

    static std::string SystemUtcTime();

protected:
    void Write(const AnalyticsRecord& record) override;

private:
    std::filesystem::path        path;
    std::function<std::string()> timeText;
    std::ofstream                out;
};

}  // namespace engine
