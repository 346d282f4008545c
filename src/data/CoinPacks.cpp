/*
 * Maps recharge rows to store product ids and back, and works out what a pack pays and how its
 * price reads. The coins depend on the save and a table together: the stored level picks a level
 * row, and the pack index picks an element of that row's RechargeGold.
 */
#include "data/CoinPacks.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/ReadRecharge.h"
#include "platform/core/Expect.h"

namespace {

constexpr std::string_view kProductPrefix = "coins_pack_";

}  // namespace

int CurrentLevelRow() {
    const int rows  = ReadLevel::init ? static_cast<int>(ReadLevel::init->Level.size()) : 0;
    const int index = engine::Expect(Data::init, "Data") ? Data::init->GetCurrentLevel() - 1 : 0;
    if (rows == 0 || index < 0) return 0;
    // With 40 rows, stored level 41 gives index 40 and falls back to row 39, so a level past the
    // end keeps the last row's amounts.
    return index < rows ? index : rows - 1;
}

std::string CoinPackProductId(int i) { return std::string(kProductPrefix) + std::to_string(i + 1); }

int CoinPackIndexOf(const std::string& productId) {
    if (productId.rfind(kProductPrefix, 0) != 0) return -1;
    const char* begin = productId.data() + kProductPrefix.size();
    const char* end   = productId.data() + productId.size();
    int         n     = 0;
    auto [last, ec]   = std::from_chars(begin, end, n);
    // Accepts just the form CoinPackProductId writes: "coins_pack_02" fails on the leading zero,
    // "coins_pack_2x" on the leftover text, and a number too large for int on ec.
    if (ec != std::errc() || last != end || begin == end || *begin == '0' || n < 1) return -1;
    const int rows = ReadRecharge::init ? static_cast<int>(ReadRecharge::init->Recharge.size()) : 0;
    return n <= rows ? n - 1 : -1;
}

int CoinPackGold(int i) {
    if (i < 0 || !ReadLevel::init || ReadLevel::init->Level.empty()) return 0;
    const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(CurrentLevelRow())];
    return i < static_cast<int>(level.RechargeGold.size()) ? level.RechargeGold[static_cast<size_t>(i)] : 0;
}

std::string CoinPackPriceLabel(int type, float price) {
    if (type != 0 && type != 1) return "";
    std::array<char, 32> digits{};
    const auto [end, error]  = std::to_chars(digits.data(), digits.data() + digits.size(), price);
    const std::string number = error == std::errc() ? std::string(digits.data(), end) : std::string("0");
    return (type == 1 ? "$" : "\xEF\xBF\xA5") + number;  // "$" or "￥"
}
