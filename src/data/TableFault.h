#pragma once
// One fault in a content file: which file, which row, which field, what is wrong.
// The table loaders report load faults with it (TableLoadReport) and the content
// validator lists one per line. Text() reads
//   "data/Level.json: row 3 (ID 4), field MonsterNum: is 11, but the waves list 12 monsters"
//   "data/Prop.json: parse error at line 4, column 17: syntax error while parsing ..."
// Rows are counted from 0, as the game addresses them (level n is row n - 1).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class JsonError;
}

struct TableFault {
    std::string        file;      // relative to the assets folder: "data/Level.json"
    int                row = -1;  // index in the file's row list; -1 for the file as a whole
    std::optional<int> id;        // the row's ID, when it has a readable one
    std::string        field;     // "Monster[1].ID"; empty for a whole row or file
    std::string        message;

    std::string Text() const;

    // A mapping or syntax fault. `rowsKey` is the key of the file's row list ("Level";
    // empty for a file that is one record), so that "Level[3].Monster[1].ID" reads as
    // row 3, field Monster[1].ID; `document` (when parsed) supplies the row's ID.
    static TableFault FromJsonError(const engine::JsonError& error, const nlohmann::json* document,
                                    std::string_view rowsKey);
};
