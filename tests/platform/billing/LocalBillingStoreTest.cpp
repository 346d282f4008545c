/*
 * Drives the purchase flow of a billing store: a product is defined, a purchase is requested, an
 * answer is given, and the callback hears the result on the next Advance. A shared helper runs
 * that sequence, and a parameterized test repeats it for each kind of answer. Two stores opened
 * one after the other on the same scratch folder play the part of two launches, which shows what
 * was kept on disk. The remaining tests cover refused purchases and a damaged file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/billing/LocalBillingStore.h"
#include "platform/log/Debug.h"
#include "platform/store/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalBillingStore;
using engine::PurchaseResult;
using engine::PurchaseStatus;

using engine::test::ScratchFolder;

// Buys `product` and returns the answer once the store delivered it.
std::optional<PurchaseResult> Buy(LocalBillingStore& store, const std::string& product,
                                  bool (LocalBillingStore::*answer)()) {
    // Stays empty until the callback runs, so an empty return value means that no answer was
    // delivered. The callback writes to this local by reference, which is why Advance is called
    // before returning.
    std::optional<PurchaseResult> heard;
    store.Purchase(product, [&](const PurchaseResult& result) { heard = result; });
    (store.*answer)();
    EXPECT_FALSE(heard) << "an answer is delivered from Advance, never from inside the call";
    store.Advance();
    return heard;
}

// One way to answer a waiting purchase and what must follow from it. The answer is a pointer to a
// member function, so a single test body can serve all the cases.
struct AnswerCase {
    const char* name;
    bool (LocalBillingStore::*answer)();
    PurchaseStatus status;
    bool           recorded;  // left unfinished for the game to consume
};

class LocalBillingStoreAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LocalBillingStoreAnswerTest, TheAnswerReachesTheCallbackAndOnlyAPaymentIsRecorded) {
    // Declared outside the inner scope so that the folder outlives the first store and the second
    // one can read what it left.
    ScratchFolder folder;
    {
        LocalBillingStore store(folder.Path());
        store.DefineProduct({"coins_pack_1", "Pocket of Coins", "$0.99"});
        std::optional<PurchaseResult> result = Buy(store, "coins_pack_1", GetParam().answer);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, GetParam().status);
        EXPECT_EQ(result->productId, "coins_pack_1");
        // A transaction id exists exactly when the purchase is recorded: Confirm must give one,
        // Cancel and Fail must leave it empty.
        EXPECT_EQ(result->transactionId.empty(), !GetParam().recorded);
        EXPECT_TRUE(store.PendingProduct().empty());
    }
    // What a new launch finds.
    LocalBillingStore reopened(folder.Path());
    // Fatal on a wrong count, because the first element is read next.
    ASSERT_EQ(reopened.UnfinishedPurchases().size(), GetParam().recorded ? 1u : 0u);
    if (GetParam().recorded) {
        EXPECT_EQ(reopened.UnfinishedPurchases()[0].productId, "coins_pack_1");
    }
}

// The last argument turns the case name into the test's suffix, so a failure reads ".../Confirm"
// instead of ".../0".
INSTANTIATE_TEST_SUITE_P(
    Answers, LocalBillingStoreAnswerTest,
    ::testing::Values(AnswerCase{"Confirm", &LocalBillingStore::AnswerConfirm, PurchaseStatus::Success, true},
                      AnswerCase{"Cancel", &LocalBillingStore::AnswerCancel, PurchaseStatus::Cancelled, false},
                      AnswerCase{"Fail", &LocalBillingStore::AnswerFail, PurchaseStatus::Failed, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(LocalBillingStoreTest, TransactionsAreUniqueAcrossLaunchesAndConsumedOnesStayFinished) {
    ScratchFolder folder;
    std::string   first, second;
    {
        LocalBillingStore store(folder.Path());
        store.DefineProduct({"p", "P", "$1"});
        first = Buy(store, "p", &LocalBillingStore::AnswerConfirm)->transactionId;
        // Consumed before the first store closes, so the next launch must find nothing unfinished.
        store.Consume(first);
    }
    LocalBillingStore store(folder.Path());
    store.DefineProduct({"p", "P", "$1"});
    EXPECT_TRUE(store.UnfinishedPurchases().empty());
    // The first purchase is no longer among the unfinished ones, so a new id that differs shows
    // that uniqueness does not depend on comparing with that list.
    second = Buy(store, "p", &LocalBillingStore::AnswerConfirm)->transactionId;
    EXPECT_NE(second, first);
    store.Consume("no-such-id");  // ignored
    ASSERT_EQ(store.UnfinishedPurchases().size(), 1u);
    EXPECT_EQ(store.UnfinishedPurchases()[0].transactionId, second);
}

TEST(LocalBillingStoreTest, AnUnknownProductOrASecondPurchaseWhileOneWaitsFails) {
    LocalBillingStore store;
    store.DefineProduct({"p", "P", "$1"});
    std::optional<PurchaseResult> unknown, waiting, second;
    // Three requests go in before a single Advance. The unknown product is refused without taking
    // the waiting place, so the first "p" becomes pending and the second "p" is turned away.
    store.Purchase("nope", [&](const PurchaseResult& r) { unknown = r; });
    store.Purchase("p", [&](const PurchaseResult& r) { waiting = r; });
    store.Purchase("p", [&](const PurchaseResult& r) { second = r; });
    store.Advance();
    ASSERT_TRUE(unknown && second);
    EXPECT_EQ(unknown->status, PurchaseStatus::Failed);
    EXPECT_NE(unknown->message.find("unknown product 'nope'"), std::string::npos) << unknown->message;
    EXPECT_EQ(second->status, PurchaseStatus::Failed);
    EXPECT_FALSE(waiting) << "the first purchase still waits for the player";
    EXPECT_EQ(store.PendingProduct(), "p");
    EXPECT_FALSE(LocalBillingStore().AnswerConfirm()) << "nothing waits in a fresh store";
}

TEST(LocalBillingStoreTest, AnUnreadableFileIsMovedAsideAndReported) {
    ScratchFolder folder;
    // The JSON breaks off inside the array, so it cannot be parsed. The temporary stream is
    // destroyed at the end of the statement, which flushes and closes the file before the store
    // opens it.
    std::ofstream(folder.Path() / LocalBillingStore::kFileName) << "{\"next\": 3, \"unfinished\": [";
    engine::Debug::SetEchoToStderr(false);
    // Starts before the store is built, so that an error logged while loading is captured.
    engine::Debug::Capture log;
    LocalBillingStore      store(folder.Path());
    EXPECT_TRUE(store.UnfinishedPurchases().empty());
    EXPECT_TRUE(fs::exists(folder.Path() / "billing.json.corrupt")) << "kept for a look: it may hold paid purchases";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "billing.json cannot be read")) << "the fault is reported";
}

}  // namespace
