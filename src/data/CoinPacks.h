#pragma once
// The coin packs of the recharge table as the store sells them: pack i (recharge
// row i) is the store product "coins_pack_<i + 1>" and gives element i of the
// current level's RechargeGold. The store bridge credits from these and the
// pack entries of the menu show them, so both always agree.
//
//   const int pack = CoinPackIndexOf("coins_pack_2");            // 1, or -1 for no pack
//   Data::init->CreditPurchase(transaction, CoinPackGold(pack));
#include <string>

// The row of the current level in the level table: stored level - 1, kept inside
// the table; 0 before the tables or the save are in.
int CurrentLevelRow();
// The store product of pack `i` (recharge row i), and back; -1 for none.
std::string CoinPackProductId(int i);
int         CoinPackIndexOf(const std::string& productId);
// The coins of pack `i` now: element i of the current level's RechargeGold, 0 when there is none.
int CoinPackGold(int i);
// "$0.99" for Type 1, "￥6" for Type 0, empty for other types.
std::string CoinPackPriceLabel(int type, float price);
