#pragma once
// The save file: a KeyValueStore kept in "save.db" inside a folder (the user data
// folder). Every Set/Delete is one committed, synced SQLite transaction (WAL journal,
// synchronous=FULL), so once a setter returns, a kill or a crash cannot lose it.
//
//   SqliteKeyValueStore store(dataFolder);
//   if (const auto& problem = store.OpenProblem()) ShowNotice(problem->message);
//   store.SetInt("Money", 1200);
//
// A file that cannot be opened or fails SQLite's integrity check is never
// overwritten: it is renamed to "save.db.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3"
// ... when that name is taken; its -wal/-shm companions move along), the problem is
// logged as an error and kept in OpenProblem(), and a fresh file is started with
// every key that can still be read from the old one (read-only: the old file keeps
// its bytes). If
// not even a fresh file can be made (the folder is not writable), the store runs
// in memory for this session and says so in OpenProblem().
//
// A failed write is logged with its key and SQLite's message (once for each key
// and message); the value then stays what it was. A failed read is logged and returns the fallback. WriteTogether is
// one transaction: a failed write in it rolls the whole group back.
#include "platform/store/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* FileName = "save.db";

    // What went wrong with the file found at opening, for telling the player.
    struct Problem {
        // Damaged: the file is not a usable save (moved aside when it could be);
        // the others leave the file as it is and keep no write of this session.
        enum class Kind { Damaged, ReadOnly, Locked, CannotCreate };
        Kind                  kind = Kind::Damaged;
        std::string           message;       // the full text that was logged
        std::string           sqliteError;   // SQLite's own words, e.g. "file is not a database"
        std::filesystem::path movedTo;       // where the unusable file now lies; empty if none was moved
        bool                  savesToDisk;   // false: this session's progress will not be kept
        int                   keysKept = 0;  // keys of the unusable file carried into the new save
    };

    explicit SqliteKeyValueStore(const std::filesystem::path& folder);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&)            = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::filesystem::path&  FilePath() const { return filePath; }
    const std::optional<Problem>& OpenProblem() const { return problem; }
    bool                          SavesToDisk() const { return !problem || problem->savesToDisk; }

protected:
    bool                       Contains(std::string_view key) const override;
    std::optional<int>         FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    std::optional<std::string> FindAnyAsText(std::string_view key) const override;
    void                       WriteInt(std::string_view key, int value) override;
    void                       WriteString(std::string_view key, std::string_view value) override;
    void                       Erase(std::string_view key) override;
    void                       EraseAll() override;
    void                       BeginWrites() override;
    bool                       EndWrites(bool keep) override;

private:
    class Connection;  // the SQLite handle and its prepared statements

    std::filesystem::path       filePath;
    std::unique_ptr<Connection> connection;
    std::optional<Problem>      problem;
    bool                        inGroup     = false;  // between BeginWrites and EndWrites
    bool                        groupFailed = false;  // a write of the open group failed: it is rolled back
    // Each failure (action, key and SQLite's message) is logged the first time only: a
    // save that cannot be written fails every write of the session the same way.
    mutable std::set<std::string> failuresTold;

    void TellFailure(std::string_view action, std::string_view key) const;
};

}  // namespace engine
