/*
 * Loads the pet table through ReadRow and finds a pet's row either by its own ID or by the level
 * that unlocks it. Both lookups return a position in this table's Pet vector, so a caller must
 * check for -1 before indexing with it.
 */
#include "data/Pet_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Pet_struct ReadRow(const JsonCursor& row) {
    Pet_struct pet;
    pet.ID              = row.Get<int>("ID");
    pet.Name            = row.Get<std::string>("Name");
    pet.Des             = row.Get<std::string>("Des");
    pet.AttackRateA     = row.Get<float>("AttackRateA");
    pet.AttackRateB     = row.Get<float>("AttackRateB");
    pet.AttackRateC     = row.Get<float>("AttackRateC");
    pet.AttackDeviation = row.Get<float>("AttackDeviation");
    pet.AttackCDTime    = row.Get<float>("AttackCDTime");
    pet.HeadShotTime    = row.Get<float>("HeadShotTime");
    pet.HitTime         = row.Get<float>("HitTime");
    pet.ActiveType      = row.Get<int>("ActiveType");
    pet.PassiveType     = row.Get<int>("PassiveType");
    pet.PosIndex        = row.Get<int>("PosIndex");
    pet.PosOffsetX      = row.Get<float>("PosOffsetX");
    pet.PosOffsetY      = row.Get<float>("PosOffsetY");
    pet.PrefabName      = row.Get<std::string>("PrefabName");
    // GetPetIndexByLevelID matches against this level number, not against the pet's ID.
    pet.Unlock          = row.Get<int>("Unlock");
    return pet;
}

}  // namespace

int Pet_class::GetPetIndexByID(int petID) const {
    // The backward scan makes the last duplicate win: IDs 1001, 1002, 1001 searched for 1001 give
    // 2. The index is compared before it is decremented, so it ends cleanly at row 0.
    for (size_t i = Pet.size(); i-- > 0;)
        if (Pet[i].ID == petID) return static_cast<int>(i);
    return -1;
}

int Pet_class::GetPetIndexByLevelID(int levelID) const {
    // If two pets share an unlock level, only the later row is reported.
    for (size_t i = Pet.size(); i-- > 0;)
        if (Pet[i].Unlock == levelID) return static_cast<int>(i);
    return -1;
}

Pet_class Pet_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Pet_class table;
    table.Pet = TableJson::Rows(document, file, "Pet", &ReadRow);
    return table;
}
