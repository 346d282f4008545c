#pragma once
// Maps the text of a content file onto its table, so that every fault comes back as a
// TableFault naming file, row and field. Loaders, the content validator and the
// benchmark map through it, so they accept exactly the same files.
//
//   TableFault fault;
//   std::optional<Level_class> table =
//       TableJson::Map<Level_class>(text, "data/Level.json", "Level", &Level_class::FromJson, fault);
//   if (!table) Show(fault.Text());
//
// A table's FromJson reads its rows with Rows(); a field is required and strictly
// typed (JsonCursor), keys that no field names are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TableFault.h"
#include "platform/io/JsonCursor.h"

class TableJson {
public:
    template <class Table>
    using Mapper = Table (*)(const nlohmann::json& document, const std::string& file);

    template <class Table>
    static std::optional<Table> Map(std::string_view text, const std::string& file, std::string_view rowsKey,
                                    Mapper<Table> mapper, TableFault& fault) {
        nlohmann::json document;
        try {
            document = engine::ParseJson(text, file);
        } catch (const engine::JsonError& error) {
            fault = TableFault::FromJsonError(error, nullptr, rowsKey);
            return std::nullopt;
        }
        try {
            return mapper(document, file);
        } catch (const engine::JsonError& error) {
            fault = TableFault::FromJsonError(error, &document, rowsKey);
            return std::nullopt;
        }
    }

    // The rows under `key` of the file's top-level object, each read by `readRow`.
    template <class Row>
    static std::vector<Row> Rows(const nlohmann::json& document, const std::string& file, std::string_view key,
                                 Row (*readRow)(const engine::JsonCursor& row)) {
        const engine::JsonCursor rows = engine::JsonCursor(document, file)[key];
        if (!rows.Value().is_array()) rows.Fail("expected an array of rows");
        std::vector<Row> result;
        result.reserve(rows.Size());
        for (size_t i = 0; i < rows.Size(); ++i) result.push_back(readRow(rows.At(i)));
        return result;
    }

    // A list field of a row, each entry read by `readEntry` ("NumLimit", "Monster").
    template <class Entry>
    static std::vector<Entry> List(const engine::JsonCursor& row, std::string_view key,
                                   Entry (*readEntry)(const engine::JsonCursor& entry)) {
        const engine::JsonCursor list = row[key];
        if (!list.Value().is_array()) list.Fail("expected an array");
        std::vector<Entry> result;
        result.reserve(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) result.push_back(readEntry(list.At(i)));
        return result;
    }
};
