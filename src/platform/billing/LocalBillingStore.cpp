/*
 * Sells products without a vendor store: it shows a confirmation page, records what the player
 * bought and hands the answers back later. Purchase either queues a refusal at once or puts the
 * product in pending and opens the page. A button or the script then leads to Finish, which
 * records a success in the file, queues the answer and closes the page. Advance, driven once per
 * input phase by BillingDriver, runs the queued callbacks. A confirmed purchase stays in
 * unfinished, and in the file, until Consume is called with its transaction id.
 */
#include "platform/billing/LocalBillingStore.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

void SetText(GameObject* root, const char* path, const std::string& text) {
    // A node or label that the page lacks is skipped, so the other texts are still filled in.
    if (Transform* node = root->transform()->Find(path))
        if (Text* label = node->gameObject()->GetComponent<Text>()) label->text = text;
}

}  // namespace

// Load comes last because it reads the folder member, and it replaces the starting values of next
// and unfinished.
LocalBillingStore::LocalBillingStore(std::filesystem::path folder) : folder(std::move(folder)) { Load(); }

// The page's buttons hold listeners that call back into this store, so the page must not outlive
// it.
LocalBillingStore::~LocalBillingStore() { ClosePage(); }

// Restores the counter and the unfinished purchases only. Product definitions are not in the file,
// so DefineProduct must run again before Purchase accepts an id.
void LocalBillingStore::Load() {
    if (folder.empty()) return;
    const std::filesystem::path file = folder / kFileName;
    std::error_code             missing;
    if (!std::filesystem::exists(file, missing)) return;
    const TextFile text = TextFile::Read(file);
    try {
        // Thrown so that a file that cannot be read takes the same way out as one that cannot be
        // parsed.
        if (!text.Ok()) throw std::runtime_error(text.error);
        const nlohmann::json        json = nlohmann::json::parse(text.text);
        const long long             n    = json.at("next").get<long long>();
        std::vector<PurchaseResult> kept;
        for (const nlohmann::json& entry : json.at("unfinished")) {
            PurchaseResult result;
            result.status        = PurchaseStatus::Success;
            result.productId     = entry.at("product").get<std::string>();
            result.transactionId = entry.at("transaction").get<std::string>();
            kept.push_back(std::move(result));
        }
        // Assigned only after every entry has been read: a fault halfway through the list leaves
        // next at 1 and unfinished empty, not a mix. With "next" 4 in the file, the next confirmed
        // purchase becomes "local-4".
        next       = n;
        unfinished = std::move(kept);
    } catch (const std::exception& e) {
        // Kept for a look, never overwritten: it may hold purchases not yet credited.
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::error_code moved;
        std::filesystem::rename(file, aside, moved);
        Debug::LogError("billing: " + file.string() + " cannot be read (" + e.what() + "); moved to " + aside.string() +
                        " and starting empty");
    }
}

bool LocalBillingStore::Save() const {
    // A store kept in memory counts as saved, otherwise Finish would turn every confirmation into
    // a failure.
    if (folder.empty()) return true;
    nlohmann::json json = {{"next", next}, {"unfinished", nlohmann::json::array()}};
    for (const PurchaseResult& result : unfinished)
        json["unfinished"].push_back({{"transaction", result.transactionId}, {"product", result.productId}});
    std::string error;
    if (ReplaceFileAtomically(folder / kFileName, json.dump(1) + "\n", error)) return true;
    Debug::LogError("billing: cannot write " + (folder / kFileName).string() + ": " + error);
    return false;
}

// A second definition with the same id replaces the first.
void LocalBillingStore::DefineProduct(const BillingProduct& product) { products[product.id] = product; }

// Only one purchase can wait at a time. A refusal never touches pending, so the page already open
// and its callback stay as they are.
void LocalBillingStore::Purchase(const std::string& productId, PurchaseCallback callback) {
    PurchaseResult refused;
    refused.productId = productId;
    if (!pending.productId.empty())
        refused.message = "another purchase is waiting for the player";
    else if (!products.count(productId))
        refused.message = "unknown product '" + productId + "'";
    // A non-empty message marks the refusal. It is queued like any other answer, so the callback
    // does not run inside Purchase.
    if (!refused.message.empty()) {
        answers.push_back({std::move(callback), std::move(refused)});
        return;
    }
    // Set before the page opens, so that the purchase can be answered by the script even when no
    // page appears.
    pending = {productId, std::move(callback)};
    OpenPage(products[productId]);
}

bool LocalBillingStore::AnswerConfirm() {
    // A non-empty product id means that a purchase is waiting. Finish clears it, so a second tap
    // on a button changes nothing.
    if (pending.productId.empty()) return false;
    Finish(PurchaseStatus::Success, "");
    return true;
}

bool LocalBillingStore::AnswerCancel() {
    if (pending.productId.empty()) return false;
    Finish(PurchaseStatus::Cancelled, "cancelled by the player");
    return true;
}

bool LocalBillingStore::AnswerFail() {
    if (pending.productId.empty()) return false;
    Finish(PurchaseStatus::Failed, "the payment was declined");
    return true;
}

// Expects a waiting purchase. It builds the result from pending before clearing it, and moves the
// callback into the queue for Advance to run.
void LocalBillingStore::Finish(PurchaseStatus status, const std::string& message) {
    PurchaseResult result;
    result.status    = status;
    result.productId = pending.productId;
    result.message   = message;
    if (status == PurchaseStatus::Success) {
        // With next at 3 this makes "local-3" and leaves next at 4. If the save fails, next goes
        // back to 3 and the number is used again, as nothing was recorded under it.
        result.transactionId = "local-" + std::to_string(next++);
        // Added before Save, which writes out the whole unfinished list.
        unfinished.push_back(result);
        // Paid only once it is on disk: a store that cannot keep the purchase does not take the money.
        if (!Save()) {
            unfinished.pop_back();
            --next;
            result.status        = PurchaseStatus::Failed;
            result.transactionId = "";
            result.message       = "the purchase could not be recorded";
        }
    }
    answers.push_back({std::move(pending.callback), std::move(result)});
    // Frees the store for the next Purchase, even though this answer has not been delivered yet.
    pending = {};
    ClosePage();
}

std::vector<PurchaseResult> LocalBillingStore::UnfinishedPurchases() const { return unfinished; }

// Call it once the purchase has been credited. An id that is not in the list, such as one consumed
// before, changes nothing and writes nothing.
void LocalBillingStore::Consume(const std::string& transactionId) {
    for (auto it = unfinished.begin(); it != unfinished.end(); ++it)
        if (it->transactionId == transactionId) {
            unfinished.erase(it);
            Save();
            return;
        }
}

void LocalBillingStore::Advance() {
    // Answers that a callback causes wait for the next call.
    std::vector<Answer> due;
    // The swap also keeps the loop valid: a callback may call Purchase, which can append to
    // answers while due is being walked.
    due.swap(answers);
    for (Answer& answer : due)
        if (answer.callback) answer.callback(answer.result);
}

void LocalBillingStore::OpenPage(const BillingProduct& product) {
    // Without a current runtime there is no page to show, and the purchase waits for
    // AnswerConfirm, AnswerCancel or AnswerFail.
    if (!Runtime::HasCurrent()) return;
    GameObject* root = Runtime::Current().Templates().Instantiate(kConfirmPage);
    if (!root) {
        Debug::LogWarning(std::string("billing: no template ") + kConfirmPage + "; the purchase waits for the script");
        return;
    }
    page = root;
    SetText(root, "Panel/Title", product.title);
    SetText(root, "Panel/Price", product.price);
    if (Transform* buy = root->transform()->Find("Panel/BuyBtn"))
        if (Button* button = buy->gameObject()->GetComponent<Button>())
            button->onClick.AddListener([this] { AnswerConfirm(); });
    if (Transform* cancel = root->transform()->Find("Panel/CancelBtn"))
        if (Button* button = cancel->gameObject()->GetComponent<Button>())
            button->onClick.AddListener([this] { AnswerCancel(); });
}

void LocalBillingStore::ClosePage() {
    if (Runtime::HasCurrent())
        if (GameObject* root = page.Get()) Destroy(root);
    // Cleared so that the destructor does not destroy a page that Finish has already closed.
    page = nullptr;
}

void BillingDriver::OnPhase(FramePhase phase) {
    // The other phases are ignored, so a callback runs before the later phases of its frame.
    if (phase == FramePhase::Input) store.Advance();
}

}  // namespace engine
