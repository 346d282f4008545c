#include "platform/store/SqliteKeyValueStore.h"

#include "platform/log/Debug.h"

#include <sqlite3.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <climits>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
using Database  = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Returns a prepared statement to its idle state when one use of it ends, so that
// no read keeps a transaction open and no binding outlives its call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&)            = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// An empty string_view may have a null data pointer, which SQLite would bind as
// NULL instead of as an empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm     local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool Taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// SQLite's integrity report spans lines ("*** in database main ***\nPage 2: ...").
std::string OneLine(std::string text) {
    const std::string banner = "*** in database main ***\n";
    if (text.starts_with(banner)) text.erase(0, banner.size());
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

bool AnyFileOf(const fs::path& file) {
    if (Taken(file)) return true;
    for (std::string_view companion : kCompanions)
        if (Taken(WithSuffix(file, companion))) return true;
    return false;
}

// Renames the file and its WAL companions to a name that nothing holds yet. The
// companions must move too: a stale -wal next to a fresh file would be replayed
// into it. Returns the new name of the main file, or nothing (with the reason).
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path base = WithSuffix(file, ".corrupt-" + TimeStamp());
    fs::path       target;
    for (int n = 1;; ++n) {
        target = n == 1 ? base : WithSuffix(base, "-" + std::to_string(n));
        if (!AnyFileOf(target)) break;
    }
    std::error_code failure;
    if (Taken(file)) {
        fs::rename(file, target, failure);
        if (failure) {
            error = failure.message();
            return std::nullopt;
        }
    }
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!Taken(from)) continue;
        fs::rename(from, WithSuffix(target, companion), failure);
        if (failure) {
            error = "moved the file but not its " + std::string(companion) + " file: " + failure.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

class SqliteKeyValueStore::Connection {
public:
    struct Result {
        std::unique_ptr<Connection> connection;
        std::string                 error;
        bool                        busy     = false;  // locked by someone else, not broken
        bool                        readOnly = false;  // readable, but no write would be kept
        bool                        badShape = false;  // a prefs table of another shape
    };

    // Opens the database at `location` (a file path or ":memory:"), sets it up and
    // checks that it is healthy. Either everything works or nothing stays open.
    static Result Open(const std::string& location) {
        Result                      result;
        std::unique_ptr<Connection> connection(new Connection());
        // A journal left behind means the last session did not close the file: then
        // the whole file is checked, not only its structure.
        std::error_code journalError;
        connection->closedCleanly =
            location == ":memory:" || fs::file_size(location + "-wal", journalError) == 0 || journalError;
        sqlite3* handle = nullptr;
        int      code = sqlite3_open_v2(location.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection->db.reset(handle);
        if (code == SQLITE_OK) code = connection->SetUp();
        if (code != SQLITE_OK) {
            result.error    = connection->lastError.empty()
                                  ? std::string(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code))
                                  : connection->lastError;
            result.busy     = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
            result.badShape = connection->badShape;
            return result;
        }
        result.readOnly   = sqlite3_db_readonly(handle, "main") == 1;
        result.connection = std::move(connection);
        return result;
    }

    sqlite3* Handle() const { return db.get(); }

    // Declared after db so that they are finalized before it closes.
    Database  db;
    Statement select, upsert, erase, eraseAll;

private:
    Connection() = default;

    int SetUp() {
        sqlite3* handle = db.get();
        sqlite3_extended_result_codes(handle, 1);
        // Two copies of the game on one folder wait for each other instead of failing.
        sqlite3_busy_timeout(handle, 2000);

        std::string mode;
        int         code = QueryText("PRAGMA journal_mode=WAL", mode);
        if (code != SQLITE_OK) return code;
        if (mode != "wal" && mode != "memory")
            Debug::LogWarning("save store: the file system refused the WAL journal (kept \"" + mode + "\")");
        if ((code = Execute("PRAGMA synchronous=FULL")) != SQLITE_OK) return code;

        std::string check;
        if ((code = QueryText(closedCleanly ? "PRAGMA quick_check(1)" : "PRAGMA integrity_check(1)", check)) !=
            SQLITE_OK)
            return code;
        if (check != "ok") {
            lastError = "integrity check failed: " + OneLine(check);
            return SQLITE_CORRUPT;
        }
        // The value column has no declared type, so SQLite keeps each value's own
        // type (INTEGER or TEXT), which is how the getters tell ints from texts.
        code = Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (code != SQLITE_OK) return code;
        // A table made by something else (no key column as primary key) would take
        // every write as a new row: refused, like a damaged file.
        std::string shape;
        if ((code = QueryText("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')", shape)) !=
            SQLITE_OK)
            return code;
        if (shape != "key:1,value:0") {
            lastError = "the prefs table has another shape (" + shape + ")";
            badShape  = true;
            return SQLITE_MISMATCH;
        }
        if ((code = Prepare("SELECT value FROM prefs WHERE key = ?1", select)) != SQLITE_OK) return code;
        if ((code = Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", upsert)) != SQLITE_OK)
            return code;
        if ((code = Prepare("DELETE FROM prefs WHERE key = ?1", erase)) != SQLITE_OK) return code;
        return Prepare("DELETE FROM prefs", eraseAll);
    }

    int Execute(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw  = nullptr;
        int           code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code;
    }

    // Runs a statement and keeps the first column of its first row.
    int QueryText(const char* sql, std::string& text) {
        Statement statement;
        int       code = Prepare(sql, statement);
        if (code != SQLITE_OK) return code;
        code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement.get(), 0);
            text                       = value ? reinterpret_cast<const char*>(value) : "";
            return SQLITE_OK;
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

public:
    std::string lastError;  // a message of our own that SQLite's errmsg would not give
    bool        closedCleanly = true;
    bool        badShape      = false;
};

namespace {

// Copies what can still be read of a moved-aside save's prefs table into the
// fresh save. The old file is only read: its bytes are copied into memory, cut to
// whole pages (a page cut short would read as zeros at its end), and read from
// there, so it keeps its bytes and gets no companion files. What only its journal
// held is not read back. A table of another shape is read in the order its rows
// were written (the last row of a key wins); a damaged file is read row by row up
// to the first row SQLite cannot read, so the keys on its sound pages come back.
// The number of keys the fresh save then holds, or -1 when nothing could be read.
int SalvageKeys(sqlite3* db, const fs::path& from, bool otherShape) {
    // A folder in the save file's place (or anything else that is not a plain
    // file) holds no keys; reading it would fail inside the stream.
    std::error_code kindUnknown;
    if (!fs::is_regular_file(from, kindUnknown)) return -1;
    std::string image;
    {
        std::ifstream in(from, std::ios::binary);
        if (!in) return -1;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in.good() && !in.eof()) return -1;
        image = std::move(bytes).str();
    }
    if (image.size() < 100) return -1;
    const unsigned    field    = (static_cast<unsigned char>(image[16]) << 8) | static_cast<unsigned char>(image[17]);
    const std::size_t pageSize = field == 1 ? 65536 : field;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return -1;
    image.resize(image.size() / pageSize * pageSize);
    if (image.empty()) return -1;
    image[18] = image[19] = 1;  // read as a rollback-journal file: an image in memory has no WAL
    sqlite3* old          = nullptr;
    if (sqlite3_open_v2(":memory:", &old, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(old, "main", reinterpret_cast<unsigned char*>(image.data()),
                            static_cast<sqlite3_int64>(image.size()), static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(old);
        return -1;
    }
    // A file shorter than its header says is read up to its end (SQLite refuses it
    // otherwise); the image is read-only, so the schema stays as it is.
    sqlite3_exec(old, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    const char*   query = otherShape ? "SELECT CAST(key AS TEXT), value FROM prefs WHERE key IS NOT NULL ORDER BY rowid"
                                     : "SELECT CAST(key AS TEXT), value FROM prefs WHERE key IS NOT NULL";
    sqlite3_stmt* rows  = nullptr;
    sqlite3_stmt* put   = nullptr;
    int           read  = 0;
    if (sqlite3_prepare_v2(old, query, -1, &rows, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &put, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            sqlite3_bind_value(put, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(put, 2, sqlite3_column_value(rows, 1));
            if (sqlite3_step(put) == SQLITE_DONE) ++read;
            sqlite3_reset(put);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            read = 0;
        }
    }
    sqlite3_finalize(put);
    sqlite3_finalize(rows);
    sqlite3_close(old);
    if (read == 0) return -1;
    sqlite3_stmt* count = nullptr;
    int           keys  = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        keys = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return keys;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const fs::path& folder) : filePath(folder / FileName) {
    std::error_code ignored;  // a folder we cannot create shows up as an open failure below
    fs::create_directories(folder, ignored);

    const std::string  shownPath = filePath.string();
    Connection::Result first     = Connection::Open(shownPath);
    if (first.connection && first.readOnly) {
        // The progress is there to read; no write of this session would be kept.
        connection = std::move(first.connection);
        problem    = Problem{.kind    = Problem::Kind::ReadOnly,
                             .message = "save store: " + shownPath +
                                     " is read-only; the saved progress is read, but this session's progress "
                                        "will not be saved",
                             .sqliteError = "attempt to write a readonly database",
                             .savesToDisk = false};
        Debug::LogError(problem->message);
        return;
    }
    if (first.connection) {
        connection = std::move(first.connection);
        return;
    }

    Problem found{.sqliteError = first.error, .savesToDisk = false};
    if (first.busy) {
        found.kind    = Problem::Kind::Locked;
        found.message = "save store: " + shownPath + " is locked by another program (" + first.error +
                        "); it was left untouched and this session's progress will not be saved";
    } else if (!AnyFileOf(filePath)) {
        found.kind    = Problem::Kind::CannotCreate;
        found.message = "save store: cannot create " + shownPath + " (" + first.error +
                        "); this session's progress will not be saved";
    } else {
        std::string             moveError;
        std::optional<fs::path> moved = MoveAside(filePath, moveError);
        if (!moved) {
            found.message = "save store: " + shownPath + " cannot be used (" + first.error +
                            ") and could not be moved aside (" + moveError +
                            "); it was left untouched and this session's progress will not be saved";
        } else {
            found.movedTo              = *moved;
            Connection::Result fresh   = Connection::Open(shownPath);
            const std::string  movedTo = moved->string();
            if (fresh.connection) {
                connection        = std::move(fresh.connection);
                found.savesToDisk = true;
                found.message     = "save store: " + shownPath + " cannot be used (" + first.error + "); moved it to " +
                                movedTo + " and started a new save";
                const int kept = SalvageKeys(connection->Handle(), *moved, first.badShape);
                found.keysKept = std::max(kept, 0);
                if (first.badShape)
                    found.message += kept >= 0 ? " with the " + std::to_string(kept) + " keys it held"
                                               : " (its keys could not be read back)";
                else
                    found.message += kept >= 0 ? " with the " + std::to_string(kept) + " keys that could still be read"
                                               : " (none of its keys could be read back)";
            } else {
                found.message = "save store: " + shownPath + " cannot be used (" + first.error + "); moved it to " +
                                movedTo + ", but a new save could not be created (" + fresh.error +
                                "); this session's progress will not be saved";
            }
        }
    }
    Debug::LogError(found.message);
    problem = std::move(found);

    if (!connection) {
        Connection::Result memory = Connection::Open(":memory:");
        if (!memory.connection) throw std::runtime_error("save store: cannot open an in-memory store: " + memory.error);
        connection = std::move(memory.connection);
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

void SqliteKeyValueStore::TellFailure(std::string_view action, std::string_view key) const {
    const std::string why = sqlite3_errmsg(connection->Handle());
    if (!failuresTold.insert(std::string(action) + '\n' + std::string(key) + '\n' + why).second) return;
    Debug::LogError("save store: cannot " + std::string(action) + " key \"" + std::string(key) + "\" in " +
                    filePath.string() + ": " + why);
}

bool SqliteKeyValueStore::Contains(std::string_view key) const {
    sqlite3_stmt* statement = connection->select.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) TellFailure("read", key);
    return false;
}

std::optional<int> SqliteKeyValueStore::FindInt(std::string_view key) const {
    sqlite3_stmt* statement = connection->select.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = sqlite3_column_int64(statement, 0);
        // Only SetInt writes integers, but the file may have been edited by hand.
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    if (code != SQLITE_DONE) TellFailure("read", key);
    return std::nullopt;
}

std::optional<std::string> SqliteKeyValueStore::FindString(std::string_view key) const {
    sqlite3_stmt* statement = connection->select.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return std::nullopt;
        const unsigned char* text = sqlite3_column_text(statement, 0);
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (code != SQLITE_DONE) TellFailure("read", key);
    return std::nullopt;
}

std::optional<std::string> SqliteKeyValueStore::FindAnyAsText(std::string_view key) const {
    sqlite3_stmt* statement = connection->select.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL) return "NULL";
        const unsigned char* text = sqlite3_column_text(statement, 0);
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (code != SQLITE_DONE) TellFailure("read", key);
    return std::nullopt;
}

// Each write runs as one statement in autocommit mode, which SQLite commits (and,
// with synchronous=FULL, syncs) before sqlite3_step returns SQLITE_DONE.
void SqliteKeyValueStore::WriteInt(std::string_view key, int value) {
    sqlite3_stmt* statement = connection->upsert.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, value);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        TellFailure("write", key);
        groupFailed |= inGroup;
    }
}

void SqliteKeyValueStore::WriteString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = connection->upsert.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = BindText(statement, 2, value);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        TellFailure("write", key);
        groupFailed |= inGroup;
    }
}

void SqliteKeyValueStore::Erase(std::string_view key) {
    sqlite3_stmt* statement = connection->erase.get();
    StatementUse  use(statement);
    int           code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        TellFailure("delete", key);
        groupFailed |= inGroup;
    }
}

void SqliteKeyValueStore::EraseAll() {
    sqlite3_stmt* statement = connection->eraseAll.get();
    StatementUse  use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE)
        Debug::LogError("save store: cannot delete all keys in " + filePath.string() + ": " +
                        sqlite3_errmsg(connection->Handle()));
}

// A group is one IMMEDIATE transaction: it takes the write lock at its start, so
// it cannot fail half-way for a lock, and COMMIT syncs it as a single write does.
void SqliteKeyValueStore::BeginWrites() {
    inGroup     = true;
    groupFailed = false;
    if (sqlite3_exec(connection->Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Debug::LogError("save store: cannot begin a group of writes in " + filePath.string() + ": " +
                        sqlite3_errmsg(connection->Handle()));
        groupFailed = true;
    }
}

bool SqliteKeyValueStore::EndWrites(bool keep) {
    sqlite3* db = connection->Handle();
    inGroup     = false;
    if (keep && !groupFailed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (keep)
        Debug::LogError("save store: a group of writes in " + filePath.string() +
                        " was not kept: " + sqlite3_errmsg(db));
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine
