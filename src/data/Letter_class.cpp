/*
 * Builds the letter table from a parsed document and finds the letter that belongs to a level.
 * FromJson passes ReadRow to TableJson::Rows; the lookup then scans the stored rows, so its result
 * indexes this table's Letter vector.
 */
#include "data/Letter_class.h"

#include "data/TableJson.h"

using engine::JsonCursor;

namespace {

Letter_struct ReadRow(const JsonCursor& row) {
    Letter_struct letter;
    letter.ID             = row.Get<int>("ID");
    letter.Title          = row.Get<std::string>("Title");
    letter.Content        = row.Get<std::string>("Content");
    letter.RewardCurrency = row.Get<int>("RewardCurrency");
    letter.LevelID        = row.Get<int>("LevelID");
    return letter;
}

}  // namespace

int Letter_class::GetLetterIndexByLevelID(int levelID) const {
    // Testing before the decrement keeps the unsigned index from wrapping, and an empty table
    // skips the loop. LevelIDs 3, 5, 3 searched for 3 give index 2.
    for (size_t i = Letter.size(); i-- > 0;)
        if (Letter[i].LevelID == levelID) return static_cast<int>(i);
    return -1;
}

Letter_class Letter_class::FromJson(const nlohmann::json& document, const std::string& file) {
    Letter_class table;
    table.Letter = TableJson::Rows(document, file, "Letter", &ReadRow);
    return table;
}
