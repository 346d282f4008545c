/*
 * Drives coin-pack purchases through the booted menu against a local billing store, from the order
 * to the gold in the save. The fixture boots the menu over a given save and billing store; its
 * tests then answer the pending payment, lose the consume that should finish it, or kill the game
 * around it. The payment tests check that gold and purchase count rise once per payment and that
 * nothing is left unfinished. An answer reaches the game only as frames run, so each test steps
 * the game or boots it again before checking the money.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "../flow/BootFixture.h"
#include "platform/billing/LocalBillingStore.h"
#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/UIMain.h"

namespace {

using namespace boot_test;
using engine::LocalBillingStore;

// A coin-pack entry as the lists lay one out.
const nlohmann::json kEntry = nlohmann::json::parse(R"({
  "name": "PurchaseItem",
  "components": [{"type": "RectTransform", "sizeDelta": [300, 400]}, {"type": "Purchase"}],
  "children": [
    {"name": "priceText", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]},
    {"name": "infoHarmNumText", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]},
    {"name": "itemImage", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "buyBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
  ]
})");

// Levels count from 1 and table rows from 0, so level 10 reads Level[9]; pack is already a row
// from 0. The level table must be loaded, so call this after Boot.
int PackGoldAt(int currentLevel, int pack) {
    return ReadLevel::init->Level[static_cast<size_t>(currentLevel - 1)].RechargeGold[static_cast<size_t>(pack)];
}

class PurchaseTest : public BootTest {
protected:
    // Takes both stores by interface, so a test can put a wrapper in front of the billing store. A
    // second call builds the runtime anew over whatever the stores hold, which plays the next
    // launch.
    void Boot(engine::KeyValueStore& save, engine::BillingStore& store) {
        runtime.Build({.assets = ShippedAssets(), .store = &save, .clock = &clock, .billing = &store});
        ASSERT_EQ(runtime->Scenes().BuildPersistent("Menu"), "");
        ASSERT_TRUE(RunUntilMenu());
    }
    Purchase* Entry(int row) {
        engine::GameObject* object =
            runtime->Templates().Build(kEntry, "test entry", UIManager::init->uIMain->transform(), nullptr);
        Purchase* pack = object->GetComponent<Purchase>();
        pack->InitPurchaseItem(row);
        return pack;
    }
    bool Busy() const { return UIManager::init->uiADLoading && UIManager::init->uiADLoading->ActiveSelf(); }

    // Lives as long as the fixture, so an unfinished purchase is still there for a second Boot in
    // the same test.
    LocalBillingStore billing;
};

struct AnswerCase {
    const char* name;
    bool (LocalBillingStore::*answer)();
    bool credited;
};

class PurchaseAnswerTest : public PurchaseTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PurchaseAnswerTest, APackCreditsTheCurrentLevelsAmountOnlyOnAPayment) {
    store.SetInt("CurrentLevel", 10);  // the packs have grown: not the first row's amounts
    Boot(store, billing);
    Purchase* pack = Entry(2);
    const int gold = PackGoldAt(10, 2);
    EXPECT_EQ(pack->priceText->text, "$9.99");
    EXPECT_EQ(pack->infoHarmNumText->text, std::to_string(gold));

    ASSERT_TRUE(engine::FindNode<engine::Button>(pack, "buyBtn")->Click());
    EXPECT_EQ(billing.PendingProduct(), Purchase::ProductId(2));
    EXPECT_TRUE(Busy());
    ASSERT_TRUE((billing.*GetParam().answer)());
    Frame(2);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Data::init->GetMoney(), 1000 + (GetParam().credited ? gold : 0));
    EXPECT_EQ(Data::init->GetPurchase(), GetParam().credited ? 1 : 0);
    EXPECT_TRUE(billing.UnfinishedPurchases().empty()) << "a credited purchase is consumed";
    EXPECT_EQ(store.GetString("PurchaseCredited"), "") << "finished ids are not kept";
}

INSTANTIATE_TEST_SUITE_P(Answers, PurchaseAnswerTest,
                         ::testing::Values(AnswerCase{"Paid", &LocalBillingStore::AnswerConfirm, true},
                                           AnswerCase{"Cancelled", &LocalBillingStore::AnswerCancel, false},
                                           AnswerCase{"Declined", &LocalBillingStore::AnswerFail, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// Ids count from 1 and rows from 0, so coins_pack_1 is row 0. Only the exact form ProductId writes
// is accepted: a leading zero, a sign, a trailing letter or a number past the five packs gives -1.
TEST_F(PurchaseTest, PackNumbersAndPricesReadBackOnlyInTheirOneForm) {
    Boot(store, billing);
    ASSERT_EQ(ReadRecharge::init->Recharge.size(), 5u);
    const std::pair<const char*, int> ids[] = {{"coins_pack_1", 0},  {"coins_pack_5", 4},   {"coins_pack_6", -1},
                                               {"coins_pack_0", -1}, {"coins_pack_01", -1}, {"coins_pack_1x", -1},
                                               {"coins_pack_", -1},  {"gems_pack_1", -1},   {"coins_pack_-1", -1}};
    for (const auto& [id, pack] : ids) EXPECT_EQ(Purchase::PackIndexOf(id), pack) << id;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Purchase::PackIndexOf(Purchase::ProductId(i)), i);

    EXPECT_EQ(Purchase::PriceLabel(1, 4.99f), "$4.99");
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // 6 would be read as part of the last byte.
    EXPECT_EQ(Purchase::PriceLabel(0, 6),
              "\xEF\xBF\xA5"
              "6");  // "￥6"
    EXPECT_EQ(Purchase::PriceLabel(2, 6), "") << "other currencies show no price";
}

// A store whose consume never lands: the app died between the credit and the consume.
class LosesConsumes final : public engine::BillingStore {
public:
    explicit LosesConsumes(engine::BillingStore& inner) : inner(inner) {}
    void DefineProduct(const engine::BillingProduct& product) override { inner.DefineProduct(product); }
    void Purchase(const std::string& id, engine::PurchaseCallback callback) override {
        inner.Purchase(id, std::move(callback));
    }
    std::vector<engine::PurchaseResult> UnfinishedPurchases() const override { return inner.UnfinishedPurchases(); }
    // The call is dropped, so the inner store keeps the purchase unfinished and can hand it back
    // at the next launch.
    void                                Consume(const std::string&) override {}

private:
    engine::BillingStore& inner;
};

TEST_F(PurchaseTest, APurchaseHandedBackAfterItWasCreditedPaysNothingMore) {
    LosesConsumes dying(billing);
    Boot(store, dying);
    Purchase::BuyPack(0);
    ASSERT_TRUE(billing.AnswerConfirm());
    billing.Advance();  // no driver runs a store the runtime does not know as local
    Frame(2);
    const int paid = Data::init->GetMoney();
    EXPECT_EQ(paid, 1000 + PackGoldAt(1, 0));
    ASSERT_EQ(billing.UnfinishedPurchases().size(), 1u);

    // The save is the one the first launch wrote, with the gold already in it, and the wrapper is
    // gone, so this time the consume lands.
    Boot(store, billing);  // the next launch finds the purchase unfinished
    EXPECT_EQ(Data::init->GetMoney(), paid);
    EXPECT_EQ(Data::init->GetPurchase(), 1);
    EXPECT_TRUE(billing.UnfinishedPurchases().empty()) << "finished at last";
    EXPECT_EQ(store.GetString("PurchaseCredited"), "");
}

// ---- Kills -----------------------------------------------------------------------------------

bool Report(int fd) {
    const char tick = 1;
    return write(fd, &tick, 1) == 1;
}

// The game in a child process on `folder`, buying pack 1 over and over; each
// payment confirmed is reported on `fd`. `stopAfterConfirm`: the child stops
// right after the first confirmation, before a frame delivers it.
[[noreturn]] void BuyForever(const fs::path& folder, int fd, bool stopAfterConfirm) {
    // The fork copied the parent's memory, with tables an earlier test may have loaded, so the
    // child drops those first. It also opens its own database, since an SQLite connection must not
    // be carried across a fork.
    ForgetTables();
    engine::SqliteKeyValueStore save(folder);
    LocalBillingStore           store(folder);
    engine::FixedClock          now{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    test::GameRuntimeHandle     game;
    game.Build({.assets = ShippedAssets(), .store = &save, .clock = &now, .billing = &store});
    // _exit skips the exit handlers and buffered output inherited from the test process. Exiting
    // at all fails the parent's check for a death by SIGKILL.
    if (!game->Scenes().BuildPersistent("Menu").empty()) _exit(3);
    for (int i = 0; i < 600 && !(UIManager::init && UIManager::init->GetCurrentUI() == "MainUI"); ++i)
        game->Tick(1.0 / 60);
    for (;;) {
        Purchase::BuyPack(0);
        // The report comes after the confirmation, so a kill between the two leaves a payment the
        // parent never hears of: the count of reports can be too low but not too high.
        if (!store.AnswerConfirm() || !Report(fd)) _exit(4);
        if (stopAfterConfirm)
            for (;;) pause();
        game->Tick(1.0 / 60);  // the answer: credit, consume
        game->Tick(1.0 / 60);
    }
}

struct KillCase {
    const char* name;
    bool        stopAfterConfirm;
    unsigned    seed;  // where the kill lands among the writes
};

class PurchaseKillTest : public PurchaseTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(PurchaseKillTest, EveryPaymentIsCreditedExactlyOnceByTheNextLaunch) {
    engine::test::ScratchFolder folder;
    int                         reports[2];
    ASSERT_EQ(pipe(reports), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        BuyForever(folder.Path(), reports[1], GetParam().stopAfterConfirm);
    }
    // Without this close the parent would itself hold a write end, and the reading after the kill
    // would wait forever instead of meeting the end of the pipe.
    close(reports[1]);
    std::mt19937 random(GetParam().seed);
    // One to six payments, as random() % 6 is 0 to 5. The fixed seed repeats the target and the
    // delay, but not the exact write the kill hits.
    const int    target    = GetParam().stopAfterConfirm ? 1 : 1 + static_cast<int>(random() % 6);
    int          confirmed = 0;
    char         tick      = 0;
    while (confirmed < target && read(reports[0], &tick, 1) == 1) ++confirmed;
    usleep(static_cast<useconds_t>(random() % 3000));  // somewhere in the credit, the consume or the next purchase
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone its write end is closed, so the loop below collects the reports still
    // in the pipe and then stops.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(reports[0], &tick, 1) == 1) ++confirmed;
    close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game must die mid-purchase";
    ASSERT_EQ(confirmed >= target, true);

    // The next launch on the same folder.
    engine::SqliteKeyValueStore save(folder.Path());
    LocalBillingStore           store(folder.Path());
    Boot(save, store);
    const nlohmann::json file   = nlohmann::json::parse(std::ifstream(folder.Path() / LocalBillingStore::kFileName));
    // The store numbers from 1 and next is the number still to be given: after three payments it
    // is 4, so issued is 3.
    const int            issued = file.at("next").get<int>() - 1;  // payments the store took
    EXPECT_GE(issued, confirmed);
    EXPECT_EQ(Data::init->GetPurchase(), issued);
    EXPECT_EQ(Data::init->GetMoney(), 1000 + issued * PackGoldAt(1, 0));
    EXPECT_TRUE(store.UnfinishedPurchases().empty());
    EXPECT_EQ(save.GetString("PurchaseCredited"), "");
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, PurchaseKillTest,
    ::testing::Values(KillCase{"BeforeTheAnswerArrives", true, 1}, KillCase{"AmongTheWrites1", false, 11},
                      KillCase{"AmongTheWrites2", false, 23}, KillCase{"AmongTheWrites3", false, 37},
                      KillCase{"AmongTheWrites4", false, 41}, KillCase{"AmongTheWrites5", false, 59}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
