#pragma once
// The bridge from the game to the analytics services. It lives on an object of
// the start-up scene and publishes itself in `instance`; every reporting site
// calls through it:
//
//   if (SDKFuc::instance) SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_Level, {{"WeaponChange", "1002"}});
//
// Events go to the runtime's engine::EventAnalytics service; when the host
// provides none they are dropped. Reporting sites still wrap their calls so that
// a failure never stops the game.
//
// Level progress goes to both analytics services, with the pet taken along:
//
//   SDKFuc::instance->StartLevel("3");     // level start
//   SDKFuc::instance->OutLevel("3", 0);    // won; any other code: lost
//
// StartLevel and OutLevel swallow every failure themselves.
// It is also the bridge to the app store's purchases (the runtime's
// engine::BillingStore): BuyProductID asks for one product and credits what the
// store reports paid, once per transaction:
//
//   SDKFuc::instance->BuyProductID(Purchase::ProductId(0), [](int code, const std::string&) { ... });
#include <functional>
#include <string>
#include <string_view>

#include "data/EventReport.h"
#include "platform/analytics/EventAnalytics.h"
#include "platform/core/Component.h"

class SDKFuc : public engine::Component, public EventReport {
public:
    static SDKFuc* instance;

    static void Register();  // the type name "SDKFuc" for scene descriptions

    // True: the social login, rating and invitation services are switched off.
    // Set when the bridge is created. Store purchases do not look at it: a
    // purchase is answered by the store only, never paid without one.
    bool bCloseServiceRequest = true;

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(std::string_view eventId);
    void LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& lable) override;
    // Valued events are not sent to any service; kept so that callers read the
    // same at every reporting site.
    void LogEvent(std::string_view eventId, float value) override;

    // ---- level progress and the switched-off services ----
    using SocialLoginCallBack = std::function<void(int code, const std::string& msg)>;
    SocialLoginCallBack socialLoginCallBack;  // the callback of the last ClickSocialLogin

    // "StartLevel-SDK:" + level in the log; the event service's level start; "PetUse"
    // with the pet of slot 0; the level service's level start with {level: 0}.
    void StartLevel(const std::string& level);
    // code 0 (won): level finished, "PetSuc" with the pet of slot 0, level end {level: 1};
    // otherwise level failed and level end {level: 0}.
    void OutLevel(const std::string& level, int code);
    int  GetDeviceType() const { return 0; }
    // While the services are switched off the callback answers at once with (1, "").
    void ClickSocialLogin(SocialLoginCallBack callBack);
    void Comment() {}
    void InviteFriend() {}
    // ---- Store purchases ----------------------------------------------------------------
    // (code, message): code 1 = paid and credited; 0 = nothing credited now
    // (cancelled, failed, no store), message says why.
    using PurchaseCallback = std::function<void(int code, const std::string& msg)>;
    PurchaseCallback purchaseCallback;  // the callback of the last BuyProductID

    // Buys store product `id`. On a reported success the coins of its pack
    // (Purchase::PackGold) are credited and the purchase consumed before
    // `callback(1, "")`; a purchase whose answer comes while no bridge exists is
    // credited by the next StartStore. Without a store: callback(0, ...) at once.
    void BuyProductID(const std::string& id, PurchaseCallback callback);
    // Once the tables are in: puts every coin pack in the store's catalogue and
    // credits the purchases the store reports paid but not finished (the app was
    // killed before their answer arrived or was written). True when any was credited.
    bool StartStore();

private:
    // Credits one paid purchase once and finishes it; true when it was credited now.
    bool Credit(const std::string& productId, const std::string& transactionId);
};
