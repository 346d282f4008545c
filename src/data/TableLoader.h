#pragma once
// What the table loaders (ReadLevel, ReadProp, ...) share: fetching one content file
// of the read-only data folder (<assets>/data) with the engine's file request,
// mapping it, and reporting a file that is missing or malformed.
//
// A loader is a component of the start-up scene; it starts its routine when it is
// created and publishes its table in a static holder when done. A fault goes to
// TableLoadReport (log, error list, listener) and leaves the table unloaded: the
// loaders never hang and never touch the save on a fault.
//
// Nobody has to wait for the tables other than the level and weapon tables (those
// gate the loading bar), but code that reads them at start can wait for
//   co_await engine::WaitUntil([] { return TableLoader::RunningCount() == 0; });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/ContentRules.h"
#include "data/TableJson.h"
#include "data/TableLoadReport.h"
#include "platform/core/Component.h"
#include "platform/io/FileRequest.h"

class TableLoader : public engine::Component {
public:
    std::string                          content;    // text of the last file read
    std::shared_ptr<engine::FileRequest> load_type;  // the pending (then the last) file request

    // The request address of a data file ("/Level.json"): the data folder's path
    // followed by the name, with "file://" in front on every platform but Android.
    static std::string DataPath(std::string_view fileName);
    // How a data file is named in faults: "data/Level.json".
    static std::string ShownName(std::string_view fileName);

    // Loader routines that have started and not yet ended, over all loaders.
    static int RunningCount();

    // Drops every published table (ReadLevel::init ... ReadUpgradeInfo::instance). A
    // launch starts from none: the upgrade curves grow record by record into their
    // holder, so one left from an earlier launch would make every curve a duplicate.
    static void ForgetPublishedTables();

protected:
    // Held by a load routine for its whole run (RunningCount).
    class Running {
    public:
        Running();
        ~Running();
        Running(const Running&)            = delete;
        Running& operator=(const Running&) = delete;
    };

    // Requests the file and waits until it has finished; then `content` is its text.
    engine::Routine Fetch(std::string fileName);
    // True when the last fetch read its file; otherwise reports the fault.
    bool Fetched(std::string_view fileName);

    // Maps `content` and checks the table's own rules (`check`: ContentRules, the
    // rules the content validator applies too); reports every fault and returns
    // nothing when it does not map or breaks a rule.
    template <class Table>
    std::optional<Table> MapContent(std::string_view fileName, std::string_view rowsKey,
                                    TableJson::Mapper<Table>                                               mapper,
                                    std::type_identity_t<std::function<void(ContentRules&, const Table&)>> check = {}) {
        TableFault           fault;
        std::optional<Table> table = TableJson::Map(content, ShownName(fileName), rowsKey, mapper, fault);
        if (!table) {
            TableLoadReport::Fail(fault);
            return table;
        }
        if (!check) return table;
        ContentRules rules;
        check(rules, *table);
        if (rules.faults.empty()) return table;
        for (const TableFault& broken : rules.faults) TableLoadReport::Fail(broken);
        return std::nullopt;
    }
};
