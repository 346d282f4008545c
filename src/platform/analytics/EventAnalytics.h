#pragma once
// The event-analytics service: named events with text attributes, and the
// player's progress through levels. The host provides one implementation as a
// runtime service; the game sends through it and never waits for an answer.
//
//   auto* events = Runtime::Current().Service<EventAnalytics>();
//   events->Start("5f3c0a9e1b2d4c6e8f0a1b2c", "local");
//   events->SendEvent("Coin_Received", {{"count", "100"}, {"position", "Bank"}});
//   events->StartLevel("3");
//   events->FinishLevel("3");        // or FailLevel("3")
//
// Implementations swallow their own failures (a full disk, a broken transport):
// a call returns normally whatever happened behind it.
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Attribute name -> value, both plain texts (numbers are sent as decimal texts).
using AnalyticsAttributes = std::map<std::string, std::string>;

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;

    // Opens the session with the application key and the distribution channel.
    virtual void Start(std::string_view appKey, std::string_view channel) = 0;
    // Turns the service's own diagnostic output on or off.
    virtual void SetLogEnabled(bool enabled) = 0;

    void         SendEvent(std::string_view eventId) { SendEvent(eventId, AnalyticsAttributes{}); }
    virtual void SendEvent(std::string_view eventId, const AnalyticsAttributes& attributes) = 0;

    virtual void StartLevel(std::string_view level)  = 0;
    virtual void FinishLevel(std::string_view level) = 0;
    virtual void FailLevel(std::string_view level)   = 0;
};

}  // namespace engine
