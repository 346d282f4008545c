/*
 * Routes game events and level progress to two analytics services, and turns paid store purchases
 * into coins. Services are looked up at the moment of use, so a report made without one is
 * dropped. A purchase takes one path whether its answer comes during play or is found at start-up:
 * BuyProductID and StartStore both hand it to Credit, which writes it to the save, consumes it in
 * the store and then drops the save's record. That order lets a purchase interrupted between two
 * steps be picked up again by the next StartStore.
 */
#include "services/SDKFuc.h"

#include <exception>

#include "data/BaseDefine.h"
#include "data/CoinPacks.h"
#include "data/Data.h"
#include "data/ReadRecharge.h"
#include "platform/analytics/LevelAnalytics.h"
#include "platform/billing/BillingStore.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

SDKFuc* SDKFuc::instance = nullptr;

namespace {

// Null when no runtime is current, so callers test the result before using it.
engine::BillingStore* Store() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::BillingStore>() : nullptr;
}

engine::EventAnalytics* EventService() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::EventAnalytics>() : nullptr;
}

engine::LevelAnalytics* LevelService() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::LevelAnalytics>() : nullptr;
}

// A report that fails is logged and dropped: analytics never stop the game.
template <class Call>
void Swallowed(const char* what, Call&& call) {
    // The second handler takes whatever is not a std::exception, so nothing thrown by the call
    // itself reaches the game.
    try {
        call();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("SDKFuc.") + what + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogWarning(std::string("SDKFuc.") + what + " failed");
    }
}

// The pet ID in pet slot 0 ("0" when none is equipped).
std::string EquippedPetID() { return Data::init ? Data::init->GetEquipPetID(0)[1] : std::string("0"); }

}  // namespace

void SDKFuc::Register() { engine::ComponentRegistry::Add<SDKFuc>("SDKFuc"); }

void SDKFuc::Awake() {
    instance = this;
    // Connected here and disconnected in OnDestroy, so the reporting side holds this object only
    // during its lifetime.
    EventReport::Connect(this);
    bCloseServiceRequest = true;
}

void SDKFuc::OnDestroy() {
    // Cleared only when it still points here: a newer bridge that has already published itself
    // stays in place.
    if (instance == this) instance = nullptr;
    EventReport::Disconnect(this);
}

void SDKFuc::LogEvent(std::string_view eventId) {
    if (engine::EventAnalytics* events = EventService()) events->SendEvent(eventId);
}

void SDKFuc::LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& lable) {
    if (engine::EventAnalytics* events = EventService()) events->SendEvent(eventId, lable);
}

void SDKFuc::LogEvent(std::string_view /*eventId*/, float /*value*/) {}

void SDKFuc::StartLevel(const std::string& level) {
    engine::Debug::Log("StartLevel-SDK:" + level);
    // The three reports are wrapped one by one, so a failure in one does not keep the next from
    // being sent.
    Swallowed("StartLevel", [&] {
        if (engine::EventAnalytics* events = EventService()) events->StartLevel(level);
    });
    Swallowed("StartLevel (PetUse)", [&] { LogEvent(BaseDefine::GA_EVENT_PetUse, {{"ID", EquippedPetID()}}); });
    Swallowed("StartLevel", [&] {
        if (engine::LevelAnalytics* levels = LevelService())
            levels->LogEvent(engine::LevelAnalytics::EventLevelStart, level, 0);
    });
}

void SDKFuc::OutLevel(const std::string& level, int code) {
    engine::Debug::Log("OutLevel-SDK:" + level);
    if (code != 0) {
        Swallowed("OutLevel", [&] {
            if (engine::EventAnalytics* events = EventService()) events->FailLevel(level);
            if (engine::LevelAnalytics* levels = LevelService())
                levels->LogEvent(engine::LevelAnalytics::EventLevelEnd, level, 0);
        });
        // A lost level ends here, before the pet's success event is sent.
        return;
    }
    Swallowed("OutLevel", [&] {
        if (engine::EventAnalytics* events = EventService()) events->FinishLevel(level);
    });
    Swallowed("OutLevel (PetSuc)", [&] { LogEvent(BaseDefine::GA_EVENT_PetSuc, {{"ID", EquippedPetID()}}); });
    Swallowed("OutLevel", [&] {
        if (engine::LevelAnalytics* levels = LevelService())
            levels->LogEvent(engine::LevelAnalytics::EventLevelEnd, level, 1);
    });
}

void SDKFuc::ClickSocialLogin(SocialLoginCallBack callBack) {
    socialLoginCallBack = std::move(callBack);
    // The answer comes inside this call, before it returns, so a caller must have its own state
    // ready beforehand. An empty callback is skipped.
    if (bCloseServiceRequest && socialLoginCallBack) socialLoginCallBack(1, "");
}

void SDKFuc::BuyProductID(const std::string& id, PurchaseCallback callback) {
    purchaseCallback            = callback;
    engine::BillingStore* store = Store();
    if (!store) {
        if (callback) callback(0, "no store in this build");
        return;
    }
    // The lambda holds its own copy of the callback and no pointer to this bridge. A later
    // BuyProductID therefore cannot redirect the answer, and an answer that arrives after the
    // bridge is gone finds the current one through SDKFuc::instance.
    store->Purchase(id, [callback](const engine::PurchaseResult& result) {
        int         code    = 0;
        std::string message = result.message;
        if (result.status == engine::PurchaseStatus::Success) {
            // Without a bridge the purchase stays unfinished and the next launch credits it.
            if (SDKFuc::instance && SDKFuc::instance->Credit(result.productId, result.transactionId))
                code = 1;
            else
                message = "paid, not credited yet";
        }
        if (callback) callback(code, message);
    });
}

bool SDKFuc::Credit(const std::string& productId, const std::string& transactionId) {
    engine::BillingStore* store = Store();
    // The inverse of CoinPackProductId, which StartStore uses to name the products by table row; a
    // negative index means the id belongs to no pack.
    const int             pack  = CoinPackIndexOf(productId);
    if (!store || !Data::init) return false;
    if (pack < 0) {
        // Left unfinished: a later version that knows the product may still credit it.
        engine::Debug::LogError("SDKFuc: paid purchase " + transactionId + " of unknown product '" + productId +
                                "' is left unfinished");
        return false;
    }
    const bool credited = Data::init->CreditPurchase(transactionId, CoinPackGold(pack));
    // Finished only once the save holds the credit; the save's record then keeps
    // a second delivery of the same transaction from paying twice.
    if (!Data::init->IsPurchaseCredited(transactionId)) return false;
    // Comes after the check of the save. Consumed earlier, a purchase whose credit was not
    // recorded would no longer be listed by the store, and the coins would be lost.
    store->Consume(transactionId);
    // The record goes only once the store has let go of the purchase: a consume
    // that did not land (a kill, a store that is offline) hands it back later.
    bool open = false;
    // The store is asked again after the consume, because its list, not the call, shows whether
    // the purchase is finished.
    for (const engine::PurchaseResult& r : store->UnfinishedPurchases()) open |= r.transactionId == transactionId;
    if (!open) Data::init->ForgetCreditedPurchases([&](const std::string& id) { return id == transactionId; });
    return credited;
}

bool SDKFuc::StartStore() {
    engine::BillingStore* store = Store();
    if (!store) return false;
    // The row index becomes part of the product's identity, so reordering the table changes which
    // pack an id pays. Without the table no product is defined, yet pending purchases are still
    // handled below.
    if (ReadRecharge::init)
        for (size_t i = 0; i < ReadRecharge::init->Recharge.size(); ++i) {
            const Recharge_struct& row = ReadRecharge::init->Recharge[i];
            store->DefineProduct(
                {CoinPackProductId(static_cast<int>(i)), row.Name, CoinPackPriceLabel(row.Type, row.Price)});
        }
    bool                                      any     = false;
    // A copy of the list, because Credit consumes purchases while the loop runs.
    const std::vector<engine::PurchaseResult> pending = store->UnfinishedPurchases();
    for (const engine::PurchaseResult& paid : pending) {
        engine::Debug::Log("SDKFuc: finishing purchase " + paid.transactionId + " of " + paid.productId);
        any |= Credit(paid.productId, paid.transactionId);
    }
    // Ids of purchases the store has finished can never come back.
    if (Data::init) {
        const std::vector<engine::PurchaseResult> open = store->UnfinishedPurchases();
        // The predicate answers true for a record to drop. With records A and B and a store that
        // still lists B, A is forgotten and B is kept to stop a second payment.
        Data::init->ForgetCreditedPurchases([&](const std::string& id) {
            for (const engine::PurchaseResult& r : open)
                if (r.transactionId == id) return false;
            return true;
        });
    }
    return any;
}
