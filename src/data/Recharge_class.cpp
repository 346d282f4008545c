/*
 * Maps the coin-pack document to a table by reading each entry under its row key.
 */
#include "data/Recharge_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Recharge_struct ReadRow(const JsonCursor& row) {
    Recharge_struct pack;
    // Fields the game does not read are still fetched, so a row lacking one fails to map.
    pack.ID    = row.Get<int>("ID");
    pack.Name  = row.Get<std::string>("Name");
    pack.Type  = row.Get<int>("Type");
    pack.Price = row.Get<float>("Price");
    pack.Gold  = row.Get<int>("Gold");
    pack.Icon  = row.Get<std::string>("Icon");
    return pack;
}

}  // namespace

Recharge_class Recharge_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Recharge_class table;
    // Rows keeps the file's order, which the pack index relies on.
    table.Recharge = TableJson::Rows(document, file, "Recharge", &ReadRow);
    return table;
}
