/*
 * Loads the weapon table, including each weapon's nested limit and price lists, and answers
 * lookups by weapon ID and by unlock level. It also counts unlocked weapons, either for a level
 * the caller gives or for the one in the save. That second form is the only code here that depends
 * on Data, so loading and the other lookups work before the save component exists.
 */
#include "data/Prop_class.h"

#include "data/Data.h"
#include "data/TableJson.h"
#include "platform/log/Debug.h"

using engine::JsonCursor;

namespace {

NumLimit_ ReadNumLimit(const JsonCursor& entry) {
    NumLimit_ limit;
    limit.OpenLv    = entry.Get<int>("OpenLv");
    limit.BasisNum  = entry.Get<int>("BasisNum");
    limit.Parameter = entry.Get<float>("Parameter");
    return limit;
}

Price_ ReadPrice(const JsonCursor& entry) {
    Price_ price;
    price.Price     = entry.Get<int>("Price");
    price.UpLv      = entry.Get<int>("UpLv");
    price.Parameter = entry.Get<float>("Parameter");
    return price;
}

Prop_struct ReadRow(const JsonCursor& row) {
    Prop_struct prop;
    prop.ID              = row.Get<int>("ID");
    prop.Name            = row.Get<std::string>("Name");
    prop.LvUp            = row.Get<int>("LvUp");
    prop.LocusType       = row.Get<int>("LocusType");
    prop.MotionSpeed     = row.Get<float>("MotionSpeed");
    prop.Landing         = row.Get<int>("Landing");
    prop.AtkType         = row.Get<int>("AtkType");
    prop.AtkRange        = row.Get<int>("AtkRange");
    prop.AtkFrequency    = row.Get<int>("AtkFrequency");
    prop.EffectType      = row.Get<int>("EffectType");
    prop.EffectNum       = row.Get<float>("EffectNum");
    prop.EffectParameter = row.Get<float>("EffectParameter");
    prop.CdTime          = row.Get<float>("CdTime");
    // Each entry of this list goes through ReadNumLimit, and the Price list below goes through
    // ReadPrice. Both entry types have a Parameter of their own.
    prop.NumLimit        = TableJson::List(row, "NumLimit", &ReadNumLimit);
    prop.Unlock          = row.Get<int>("Unlock");
    prop.Price           = TableJson::List(row, "Price", &ReadPrice);
    prop.Icon            = row.Get<std::string>("Icon");
    prop.HandheldIcon    = row.Get<std::string>("HandheldIcon");
    return prop;
}

}  // namespace

int Prop_class::Get(int id) const {
    // Scans forward, so the first of two equal IDs wins, the opposite of GetPropIndexByLevelID.
    for (size_t i = 0; i < Prop.size(); ++i)
        if (Prop[i].ID == id) return static_cast<int>(i);
    return -1;
}

int Prop_class::GetUnlockedCount() const {
    // Data::init is published by a scene component, so it can still be null during start-up. The
    // count is then logged as an error and reported as 0, which a caller cannot tell from having
    // no weapons unlocked.
    if (!Data::init) {
        engine::Debug::LogError("Prop_class::GetUnlockedCount: there is no save store (Data) yet");
        return 0;
    }
    // Data caches nothing, so each call reads the stored level afresh and the count follows a
    // level advance at once.
    return GetUnlockedCount(Data::init->GetCurrentLevel());
}

int Prop_class::GetUnlockedCount(int currentLevel) const {
    int count = 0;
    for (const Prop_struct& row : Prop)
        if (row.Unlock < currentLevel) ++count;
    return count;
}

int Prop_class::GetPropIndexByLevelID(int levelID) const {
    // Runs from the last row down to 0, so when several weapons share an unlock level the highest
    // index is returned.
    for (size_t i = Prop.size(); i-- > 0;)
        if (Prop[i].Unlock == levelID) return static_cast<int>(i);
    return -1;
}

Prop_class Prop_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Prop_class table;
    table.Prop = TableJson::Rows(document, file, "Prop", &ReadRow);
    return table;
}
