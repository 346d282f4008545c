#pragma once
// Starts the analytics services when the start-up scene is built: the event
// service with the application key and channel (its own log on in debug
// builds), the social SDK, and the level service's dependency check, whose
// answer other than "available" is logged as an error. Every failure stays
// here; the game never waits for an answer.
//
// Template values: "appKey" (24 hexadecimal characters) and "channel".
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AnalyticsStartup : public engine::Component {
public:
    std::string appKey  = "5f3c0a9e1b2d4c6e8f0a1b2c";
    std::string channel = "local";

    void Awake() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    engine::Routine InitThirdSDK();
};
