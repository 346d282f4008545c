/*
 * Appends records to one list and filters it by exact service name; Events returns copies, so
 * later writes or Clear leave its result intact.
 */
#include "platform/analytics/AnalyticsRecorder.h"

#include <stdexcept>

namespace engine {

std::vector<AnalyticsRecord> AnalyticsRecorder::Events(std::string_view service) const {
    std::vector<AnalyticsRecord> found;
    for (const AnalyticsRecord& r : records)
        if (r.service == service) found.push_back(r);
    return found;
}

void AnalyticsRecorder::Write(const AnalyticsRecord& record) {
    if (failing) throw std::runtime_error("the recorder was told to fail");
    records.push_back(record);
}

}  // namespace engine
