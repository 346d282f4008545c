#include "ui/menu/Purchase.h"

#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "data/ReadLevel.h"
#include "data/ReadRecharge.h"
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

constexpr std::string_view kProductPrefix = "coins_pack_";

void ShowBusy(bool shown) {
    if (UIManager::init)
        if (GameObject* overlay = UIManager::init->uiADLoading.Get()) overlay->SetActive(shown);
}

}  // namespace

void Purchase::Register() { ComponentRegistry::Add<Purchase>("Purchase"); }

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

std::string Purchase::ProductId(int i) { return std::string(kProductPrefix) + std::to_string(i + 1); }

int Purchase::PackIndexOf(const std::string& productId) {
    if (productId.rfind(kProductPrefix, 0) != 0) return -1;
    const char* begin = productId.data() + kProductPrefix.size();
    const char* end   = productId.data() + productId.size();
    int         n     = 0;
    auto [last, ec]   = std::from_chars(begin, end, n);
    if (ec != std::errc() || last != end || begin == end || *begin == '0' || n < 1) return -1;
    const int rows = ReadRecharge::init ? static_cast<int>(ReadRecharge::init->Recharge.size()) : 0;
    return n <= rows ? n - 1 : -1;
}

int Purchase::PackGold(int i) {
    if (i < 0 || !ReadLevel::init || ReadLevel::init->Level.empty() || !UIManager::init) return 0;
    const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(UIManager::init->GetCurrentLevelIndex())];
    return i < static_cast<int>(level.RechargeGold.size()) ? level.RechargeGold[static_cast<size_t>(i)] : 0;
}

std::string Purchase::PriceLabel(int type, float price) {
    if (type != 0 && type != 1) return "";
    std::array<char, 32> digits{};
    const auto [end, error]  = std::to_chars(digits.data(), digits.data() + digits.size(), price);
    const std::string number = error == std::errc() ? std::string(digits.data(), end) : std::string("0");
    return (type == 1 ? "$" : "\xEF\xBF\xA5") + number;  // "$" or "￥"
}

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
        if (i < static_cast<int>(level.RechargeGold.size())) {
            gold                  = level.RechargeGold[static_cast<size_t>(i)];
            infoHarmNumText->text = std::to_string(gold);
        }
    }
    id = i + 1;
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

void Purchase::BuyPack(int i, Ref<Purchase> entry) {
    ShowBusy(true);
    if (!Expect(SDKFuc::instance, "SDKFuc")) {
        ShowBusy(false);
        return;
    }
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

void Purchase::ShowResult(int code, const std::string& msg) {
    ShowBusy(false);
    if (code != 1) {
        Debug::Log("购买失败" + (msg.empty() ? std::string() : ": " + msg));
        return;
    }
    if (UIManager::init) {
        UIManager::init->RefreshMoney();
        UIManager::init->RefreshShop();
        UIManager::init->Tips("Purchase completed!");
    }
    Debug::Log("购买成功");
}
