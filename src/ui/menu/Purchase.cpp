/*
 * Fills one coin-pack entry and carries a purchase from the button to its result. Buy goes through
 * BuyPack, which raises the busy overlay and hands the store a callback; the callback reaches
 * ShowResult, through the entry if it still exists and directly if not. InitPurchaseItem has to
 * run before Buy, because the pack number comes from id.
 */
#include "ui/menu/Purchase.h"

#include <cctype>
#include <filesystem>

#include "data/CoinPacks.h"
#include "data/ReadLevel.h"
#include "data/ReadRecharge.h"
#include "data/Strings.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "services/SDKFuc.h"

using namespace engine;

namespace {

// The overlay belongs to the controller and is shared by all packs. BuyPack raises it, and every
// path out of a purchase has to lower it again.
void ShowBusy(bool shown) {
    if (UIManager::init)
        if (GameObject* overlay = UIManager::init->uiADLoading.Get()) overlay->SetActive(shown);
}

}  // namespace

void Purchase::Register() { ComponentRegistry::Add<Purchase>("Purchase"); }

// Awake, ResolveReferences and InitPurchaseItem all call this, in whichever order they come. The
// flag keeps the listener from being added twice, which would start two purchases with one press.
void Purchase::Bind() {
    if (bound) return;
    priceText       = FindNode<Text>(this, "priceText");
    infoHarmNumText = FindNode<Text>(this, "infoHarmNumText");
    itemImage       = FindNode<UiImage>(this, "itemImage");
    buyBtn          = FindOptionalNode<Button>(this, "buyBtn");
    if (Button* button = buyBtn.Get())
        button->onClick.AddListener([self = Ref<Purchase>(this)] {
            if (Purchase* pack = self.Get()) pack->Buy();
        });
    bound = true;
}

void Purchase::Awake() { Bind(); }
void Purchase::ResolveReferences(GameObject*) { Bind(); }

std::string Purchase::ProductId(int i) { return CoinPackProductId(i); }
int         Purchase::PackIndexOf(const std::string& productId) { return CoinPackIndexOf(productId); }
int         Purchase::PackGold(int i) { return CoinPackGold(i); }
std::string Purchase::PriceLabel(int type, float price) { return CoinPackPriceLabel(type, price); }

// An index outside the recharge table leaves the entry untouched, id included.
void Purchase::InitPurchaseItem(int i) {
    Bind();
    if (!Expect(ReadRecharge::init, "ReadRecharge") || i < 0 ||
        i >= static_cast<int>(ReadRecharge::init->Recharge.size()))
        return;
    const Recharge_struct& row = ReadRecharge::init->Recharge[static_cast<size_t>(i)];
    if (row.Type == 1 || row.Type == 0) {
        priceText->text = PriceLabel(row.Type, row.Price);
        price           = row.Price;
    }
    if (ReadLevel::init && !ReadLevel::init->Level.empty() && UIManager::init) {
        const Level_struct& level =
            ReadLevel::init->Level[static_cast<size_t>(UIManager::init->GetCurrentLevelIndex())];
        // The level's list may be shorter than the recharge table; gold and its label then keep
        // their earlier values.
        if (i < static_cast<int>(level.RechargeGold.size())) {
            gold                  = level.RechargeGold[static_cast<size_t>(i)];
            infoHarmNumText->text = std::to_string(gold);
        }
    }
    // Row 0 becomes pack 1; Buy takes the 1 off again to get the row.
    id = i + 1;
    // An Icon of "Coin_A" looks for "art/ui/coin_a.svg". The cast to unsigned char is needed
    // because tolower is undefined for negative values. The error_code overload makes an
    // unreadable path count as a missing file instead of throwing, and the laid-out picture stays.
    if (!row.Icon.empty() && Runtime::HasCurrent()) {
        std::string file = row.Icon;
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string path = "art/ui/" + file + ".svg";
        std::error_code   missing;
        if (std::filesystem::exists(Runtime::Current().Templates().AssetsRoot() / path, missing))
            if (const Sprite* sprite = RenderSystem::Assets().Textures().Load(path)) itemImage->sprite = sprite;
    }
}

void Purchase::Buy() { BuyPack(id - 1, Ref<Purchase>(this)); }

// Without a store service the overlay is lowered at once, since no callback will come to do it.
void Purchase::BuyPack(int i, Ref<Purchase> entry) {
    ShowBusy(true);
    if (!Expect(SDKFuc::instance, "SDKFuc")) {
        ShowBusy(false);
        return;
    }
    // The callback holds a Ref and not a plain pointer, because the page can be rebuilt between
    // the request and the answer.
    SDKFuc::instance->BuyProductID(ProductId(i), [entry](int code, const std::string& msg) {
        if (Purchase* pack = entry.Get()) {
            pack->isPurchase(code, msg);
            return;
        }
        // The entry went while the store was open (a page was rebuilt): the coins
        // were credited all the same; the result is shown here.
        ShowResult(code, msg);
    });
}

void Purchase::isPurchase(int code, const std::string& msg) { ShowResult(code, msg); }

// The overlay comes down first, whatever the code, so that a failed purchase cannot leave the menu
// covered. A failure is only logged; success renews the coin labels and the shop before the tip
// appears.
void Purchase::ShowResult(int code, const std::string& msg) {
    ShowBusy(false);
    if (code != 1) {
        Debug::Log("购买失败" + (msg.empty() ? std::string() : ": " + msg));
        return;
    }
    if (UIManager::init) {
        UIManager::init->RefreshMoney();
        UIManager::init->RefreshShop();
        UIManager::init->Tips(Strings::Text("tip.purchase_completed", "Purchase completed!"));
    }
    Debug::Log("购买成功");
}
