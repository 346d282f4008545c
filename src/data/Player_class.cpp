/*
 * Converts a parsed player document into rows of base stats, with ReadRow mapping one JSON object
 * to one Player_struct.
 */
#include "data/Player_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Player_struct ReadRow(const JsonCursor& row) {
    Player_struct player;
    player.ID             = row.Get<int>("ID");
    player.Name           = row.Get<std::string>("Name");
    player.RetreatSpeed   = row.Get<float>("RetreatSpeed");
    player.AnimationSpeed = row.Get<float>("AnimationSpeed");
    player.RetreatCd      = row.Get<float>("RetreatCd");
    player.Hp             = row.Get<int>("Hp");
    player.Monster        = row.Get<std::string>("Monster");
    return player;
}

}  // namespace

Player_class Player_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Player_class table;
    // "Player" is the document's key for the rows. It and the field names in ReadRow must match
    // the JSON spelling, so renaming a C++ member alone leaves loading unaffected.
    table.Player = TableJson::Rows(document, file, "Player", &ReadRow);
    return table;
}
