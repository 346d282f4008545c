#include "ui/menu/Purchase.h"

#include <array>
#include <charconv>
#include <system_error>

#include "data/ReadLevel.h"
#include "data/ReadRecharge.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

using namespace engine;

void Purchase::Register() { ComponentRegistry::Add<Purchase>("Purchase"); }

void Purchase::Bind() {
    if (bound) return;
    priceText       = FindNode<Text>(this, "priceText");
    infoHarmNumText = FindNode<Text>(this, "infoHarmNumText");
    itemImage       = FindNode<UiImage>(this, "itemImage");
    bound           = true;
}

void Purchase::Awake() { Bind(); }
void Purchase::ResolveReferences(GameObject*) { Bind(); }

void Purchase::InitPurchaseItem(int i) {
    Bind();
    if (!Expect(ReadRecharge::init, "ReadRecharge") || i < 0 ||
        i >= static_cast<int>(ReadRecharge::init->Recharge.size()))
        return;
    const Recharge_struct& row = ReadRecharge::init->Recharge[static_cast<size_t>(i)];
    if (row.Type == 1 || row.Type == 0) {
        std::array<char, 32> digits{};
        const auto [end, error]  = std::to_chars(digits.data(), digits.data() + digits.size(), row.Price);
        const std::string number = error == std::errc() ? std::string(digits.data(), end) : std::string("0");
        priceText->text          = (row.Type == 1 ? "$" : "\xEF\xBF\xA5") + number;  // "$" or "￥"
        price                    = row.Price;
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
}

void Purchase::Buy() {}

void Purchase::isPurchase(int, const std::string&) {}
