/*
 * Loads the monster table through ReadRow and answers type and health queries by monster ID. Both
 * queries scan the rows from the front and return a plain value, not a row or an index, so callers
 * need no access to the vector.
 */
#include "data/Monster_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Monster_struct ReadRow(const JsonCursor& row) {
    Monster_struct monster;
    monster.ID             = row.Get<int>("ID");
    monster.Name           = row.Get<std::string>("Name");
    monster.Type           = row.Get<int>("Type");
    monster.MovingSpeed    = row.Get<float>("MovingSpeed");
    monster.AnimationSpeed = row.Get<float>("AnimationSpeed");
    monster.Size           = row.Get<float>("Size");
    monster.Standpoint     = row.Get<float>("Standpoint");
    monster.WaitTime       = row.Get<float>("WaitTime");
    monster.Hp             = row.Get<int>("Hp");
    monster.AtkSpeed       = row.Get<int>("AtkSpeed");
    monster.AtkDistance    = row.Get<int>("AtkDistance");
    monster.AtkCd          = row.Get<float>("AtkCd");
    monster.Atk            = row.Get<int>("Atk");
    monster.Head           = row.Get<float>("Head");
    monster.Body           = row.Get<float>("Body");
    monster.Shield         = row.Get<float>("Shield");
    monster.Range          = row.Get<float>("Range");
    // This is the row's own text field; it shares only its name with the vector of rows in
    // Monster_class.
    monster.Monster        = row.Get<std::string>("Monster");
    return monster;
}

}  // namespace

int Monster_class::GetMonsterType(int id) const {
    for (const Monster_struct& row : Monster)
        if (row.ID == id) return row.Type;
    // Zero lies outside the enemy types 1 to 5, so a caller can tell an unknown ID from a valid
    // row.
    return 0;
}

int Monster_class::GetMonsterHP(int id) const {
    for (const Monster_struct& row : Monster)
        if (row.ID == id) return row.Hp;
    // Zero is also what a row with Hp 0 would give, so this result alone does not prove that the
    // ID is missing.
    return 0;
}

Monster_class Monster_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Monster_class table;
    table.Monster = TableJson::Rows(document, file, "Monster", &ReadRow);
    return table;
}
