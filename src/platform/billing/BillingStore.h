#pragma once
// The app store's in-app purchases as the game sees it. Its rules:
//   1. Purchase(product, callback) asks the player to buy one product; the store
//      answers once, from a later frame: Success with a transaction id, Cancelled
//      (the player said no) or Failed (the store could not take the payment).
//   2. A successful purchase stays unfinished until the game consumes it. The
//      game credits what was bought, then calls Consume(transactionId); a
//      purchase whose answer never reached the game (the app was killed) is
//      still listed by UnfinishedPurchases at the next launch. So the game
//      credits from both places, and must credit each transaction id only once.
//   3. While one purchase waits for the player, another is answered Failed.
// Every call and every callback happens on the main thread.
//
//   store->DefineProduct({"coins_pack_1", "Pocket of Coins", "$0.99"});
//   store->Purchase("coins_pack_1", [](const engine::PurchaseResult& r) { ... });
//   for (const engine::PurchaseResult& r : store->UnfinishedPurchases()) { credit; store->Consume(r.transactionId); }
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class PurchaseStatus { Success, Cancelled, Failed };

struct PurchaseResult {
    PurchaseStatus status = PurchaseStatus::Failed;
    std::string    productId;
    std::string    transactionId;  // set on Success only: unique per purchase
    std::string    message;        // why it failed, for the log
};

using PurchaseCallback = std::function<void(const PurchaseResult&)>;

// What the store shows the player before asking for the payment.
struct BillingProduct {
    std::string id;
    std::string title;
    std::string price;  // as shown, currency sign included
};

class BillingStore {
public:
    virtual ~BillingStore() = default;

    // Adds or replaces a product of the catalogue; buying an unknown product fails.
    virtual void                        DefineProduct(const BillingProduct& product)                      = 0;
    virtual void                        Purchase(const std::string& productId, PurchaseCallback callback) = 0;
    virtual std::vector<PurchaseResult> UnfinishedPurchases() const                                       = 0;
    // Finishes a successful purchase; an unknown or finished id is ignored.
    virtual void Consume(const std::string& transactionId) = 0;
};

}  // namespace engine
