#include "platform/analytics/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path folder, std::function<std::string()> time,
                                               const std::string& fileName)
    : path(std::move(folder) / fileName), timeText(time ? std::move(time) : SystemUtcTime) {}

std::string JsonLinesAnalyticsSink::SystemUtcTime() {
    using namespace std::chrono;
    const system_clock::time_point now    = system_clock::now();
    const std::time_t              whole  = system_clock::to_time_t(now);
    // Milliseconds within the second: a count ending in 30123 leaves 123.
    const auto                     millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm                        utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    // tm counts years from 1900 and months from 0, so 124 and 1 print as 2024-02.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void JsonLinesAnalyticsSink::Write(const AnalyticsRecord& record) {
    nlohmann::json line = {
        {"time", timeText()},
        {"service", record.service},
        {"event", record.event},
        {"attributes", record.attributes},
    };
    // A text that is not valid UTF-8 is written with replacement characters
    // rather than losing the whole record.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    if (!out.is_open()) {
        out.clear();
        // A line cut short by a kill is ended first, so that this record starts a line of its own.
        bool torn = false;
        {
            std::ifstream before(path, std::ios::binary | std::ios::ate);
            if (before && before.tellg() > 0) {
                before.seekg(-1, std::ios::end);
                torn = before.get() != '\n';
            }
        }
        out.open(path, std::ios::binary | std::ios::app);
        if (!out) {
            out.close();
            throw std::runtime_error("cannot open " + path.string() + " for appending");
        }
        if (torn) out << '\n';
    }
    out << text << '\n';
    out.flush();
    if (!out) {
        out.close();  // reopened at the next call
        throw std::runtime_error("cannot write to " + path.string());
    }
}

}  // namespace engine
