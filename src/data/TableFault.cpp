/*
 * Builds the readable line for a content fault and turns a JSON error's path into row, field and
 * ID. The conversion starts with the full path as the field and refines it only when the path
 * leads into the row list.
 */
#include "data/TableFault.h"

#include <nlohmann/json.hpp>

#include "platform/io/JsonError.h"

std::string TableFault::Text() const {
    std::string text = file + ": ";
    if (row >= 0) {
        text += "row " + std::to_string(row);
        if (id) text += " (ID " + std::to_string(*id) + ")";
        // A fault of a whole row reads "row 3 (ID 4): " and then the message.
        text += field.empty() ? ": " : ", ";
    }
    if (!field.empty()) text += "field " + field + ": ";
    return text + message;
}

TableFault TableFault::FromJsonError(const engine::JsonError& error, const nlohmann::json* document,
                                     std::string_view rowsKey) {
    TableFault fault;
    fault.file    = error.file;
    fault.message = error.message;
    fault.field   = error.path;

    // "Level[3].Monster[1].ID" -> row 3, field "Monster[1].ID".
    const std::string_view path = error.path;
    // The '[' must follow the key directly, so "Levels[0]" is not taken for a row of "Level". The
    // size test comes first, to keep that index in range.
    if (rowsKey.empty() || !path.starts_with(rowsKey) || path.size() <= rowsKey.size() || path[rowsKey.size()] != '[')
        return fault;
    const size_t close = path.find(']', rowsKey.size());
    if (close == std::string_view::npos) return fault;
    int row = 0;
    for (size_t i = rowsKey.size() + 1; i < close; ++i) {
        if (path[i] < '0' || path[i] > '9') return fault;
        // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
        row = row * 10 + (path[i] - '0');
    }
    fault.row             = row;
    std::string_view rest = path.substr(close + 1);
    // A path that ends at the row, such as "Level[3]", leaves the field empty.
    if (rest.starts_with('.')) rest.remove_prefix(1);
    fault.field = std::string(rest);

    // After a syntax error Map passes no document, so the fault carries no ID.
    if (document && document->is_object()) {
        auto rows = document->find(rowsKey);
        if (rows != document->end() && rows->is_array() && static_cast<size_t>(row) < rows->size()) {
            const nlohmann::json& entry = (*rows)[static_cast<size_t>(row)];
            if (entry.is_object()) {
                auto found = entry.find("ID");
                // An ID that is missing or not an integer leaves id unset, as that may be the very
                // fault being described.
                if (found != entry.end() && found->is_number_integer()) fault.id = found->get<int>();
            }
        }
    }
    return fault;
}
