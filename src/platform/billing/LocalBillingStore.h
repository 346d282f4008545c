#pragma once
// A store of our own behind BillingStore, for development, tests and builds
// without a vendor store. Its rules:
//   1. Purchase puts the confirmation page "Billing/ConfirmPage" in front of the
//      game with the product's title and price. The player's tap on its buy or
//      cancel button, or the script (AnswerConfirm, AnswerCancel, AnswerFail: the
//      payment was declined), answers it.
//   2. A confirmed purchase gets the transaction id "local-N" (N counts up over
//      the life of the file) and is written to the file before its answer is
//      sent, so a kill after the confirmation leaves it unfinished, never lost.
//   3. Answers are delivered from Advance, never from inside the call that caused
//      them (BillingDriver calls it at the start of each frame).
//   4. The file "billing.json" in the folder given holds the next number and the
//      unfinished transactions; it is replaced whole (written beside, synced,
//      renamed), so a kill leaves the old file or the new one. An unreadable file
//      is moved aside to "billing.json.corrupt" and logged; an empty folder path
//      keeps everything in memory.
//
//   engine::LocalBillingStore billing(dataFolder);
//   runtime.AddSystem(std::make_unique<engine::BillingDriver>(billing));
//   runtime.Provide<engine::BillingStore>(&billing);
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/billing/BillingStore.h"
#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"

namespace engine {

class GameObject;

class LocalBillingStore final : public BillingStore {
public:
    static constexpr const char* kConfirmPage = "Billing/ConfirmPage";
    static constexpr const char* kFileName    = "billing.json";

    explicit LocalBillingStore(std::filesystem::path folder = {});
    ~LocalBillingStore() override;
    LocalBillingStore(const LocalBillingStore&)            = delete;
    LocalBillingStore& operator=(const LocalBillingStore&) = delete;

    // The product waiting for the player's answer, or empty.
    const std::string& PendingProduct() const { return pending.productId; }
    // Answer the purchase on the page as the player would; false when none waits.
    bool AnswerConfirm();
    bool AnswerCancel();
    bool AnswerFail();

    void Advance();

    // BillingStore
    void                        DefineProduct(const BillingProduct& product) override;
    void                        Purchase(const std::string& productId, PurchaseCallback callback) override;
    std::vector<PurchaseResult> UnfinishedPurchases() const override;
    void                        Consume(const std::string& transactionId) override;

private:
    struct Waiting {
        std::string      productId;
        PurchaseCallback callback;
    };
    struct Answer {
        PurchaseCallback callback;
        PurchaseResult   result;
    };

    void Finish(PurchaseStatus status, const std::string& message);
    void Load();
    bool Save() const;
    void OpenPage(const BillingProduct& product);
    void ClosePage();

    std::filesystem::path                 folder;
    std::map<std::string, BillingProduct> products;
    std::vector<PurchaseResult>           unfinished;  // in the order they were bought
    long long                             next = 1;
    Waiting                               pending;
    std::vector<Answer>                   answers;
    Ref<GameObject>                       page;
};

// Delivers a LocalBillingStore's answers at the start of each frame.
class BillingDriver final : public System {
public:
    explicit BillingDriver(LocalBillingStore& store) : store(store) {}
    void OnPhase(FramePhase phase) override;

private:
    LocalBillingStore& store;
};

}  // namespace engine
