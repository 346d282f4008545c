/*
 * Puts a key-value store backed by a single SQLite file through reopening, sudden death of the
 * writing process, and files that are broken, cut short, read-only or made by something else. Each
 * test works in its own scratch folder and usually opens a second store on it, so that values are
 * checked from the file and not from memory. The crash tests fork a child that reports finished
 * writes through a pipe; the parent kills it and compares the reports with the file. The damage
 * tests prepare the file first, then read the store's open problem, the captured log and the file
 * that was moved aside.
 */
#include "platform/store/SqliteKeyValueStore.h"

#include "ScratchFolder.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <set>

namespace engine {
namespace {

using test::ScratchFolder;
namespace fs = std::filesystem;

// Built from the index alone, so the parent can work out again what the child wrote: 7 gives
// "第7关:true:7". The Chinese characters put multi-byte text through the store as well.
std::string ReportValue(int i) { return "第" + std::to_string(i) + "关:true:" + std::to_string(i); }

TEST(SqliteKeyValueStoreTest, ValuesSurviveReopening) {
    ScratchFolder folder;
    {
        SqliteKeyValueStore store(folder.Path());
        EXPECT_EQ(store.FilePath(), folder.Path() / "save.db");
        store.SetInt("Money", 4321);
        store.SetString("LevelList", "1:true:3,2:true:0");
        // Written and then deleted, so the later check is about a deletion reaching the file and
        // not about a key that was never there.
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    // The first store was destroyed at the end of the block, so these values can come from the
    // file alone.
    SqliteKeyValueStore store(folder.Path());
    EXPECT_FALSE(store.OpenProblem().has_value());
    EXPECT_EQ(store.GetInt("Money"), 4321);
    EXPECT_EQ(store.GetString("LevelList"), "1:true:3,2:true:0");
    EXPECT_FALSE(store.HasKey("Gone"));

    store.DeleteAll();
    // The first store is still open here, so this second connection sees the deletion only if
    // DeleteAll had committed it by the time it returned.
    SqliteKeyValueStore reopened(folder.Path());
    EXPECT_FALSE(reopened.HasKey("Money"));
}

// The device id and other platform files share the folder; deleting every saved
// key must not reach them (the device test checks that the id lives in its file).
TEST(SqliteKeyValueStoreTest, DeleteAllLeavesTheFolderAlone) {
    ScratchFolder     folder;
    const std::string id = "0123456789abcdef0123456789abcdef\n";
    folder.Write("device-id", id);
    {
        SqliteKeyValueStore store(folder.Path());
        store.SetInt("Money", 5);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Money"));
    }
    // Compared byte for byte, the closing newline included.
    EXPECT_EQ(ScratchFolder::Read(folder.Path() / "device-id"), id);
}

// Reads one report (the index of a finished write) from the child; false at the end of the pipe.
bool ReadReport(int fd, int& index) {
    // A pipe may hand over fewer bytes than asked for, so the int is filled piece by piece: after
    // 3 of 4 bytes, the next read asks for 1 byte at offset 3.
    char*  into = reinterpret_cast<char*>(&index);
    size_t got  = 0;
    while (got < sizeof index) {
        ssize_t n = read(fd, into + got, sizeof index - got);
        // Zero means that no write end is open any more, a negative result is an error. Either way
        // index may be half filled, so callers take it over only after a true result.
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SqliteKeyValueStoreTest, AKilledWriterLosesNoWriteItReportedDone) {
    ScratchFolder folder;
    int           pipeEnds[2];
    // The pipe has to exist before the fork, so that both processes inherit its two ends.
    ASSERT_EQ(pipe(pipeEnds), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without a read end of its own the child is stopped by its next write if the parent goes
        // away; otherwise it would fill the pipe and wait forever.
        close(pipeEnds[0]);
        // The child opens its own store after the fork, because an SQLite connection must not be
        // carried across one.
        SqliteKeyValueStore store(folder.Path());
        for (int i = 0; i < 1000000; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (i % 2 == 0)
                store.SetInt(key, i);
            else
                store.SetString(key, ReportValue(i));
            // The index goes out after the store call has returned, so a report in the pipe stands
            // for a write the store called done. _exit skips destructors and exit handlers, which
            // would otherwise run the test program's shutdown a second time in the child.
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
        _exit(0);  // never reached in practice: the parent kills us long before
    }
    // The parent's copy of the write end must go, or the pipe would never report its end after the
    // child's death and the reading loops would hang.
    close(pipeEnds[1]);

    // -1 stands for no report yet. The loop ends once index 300 has arrived, which is 301 writes,
    // or sooner if the child stops by itself.
    int last = -1, index = 0;
    while (last < 300 && ReadReport(pipeEnds[0], index)) last = index;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting first makes sure the child's write end is closed, so the loop below drains what is
    // left and then meets the end of the pipe.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports that were in the pipe when the kill landed count as done as well.
    while (ReadReport(pipeEnds[0], index)) last = index;
    close(pipeEnds[0]);

    // A child that left through _exit was not interrupted while writing, and the test would then
    // prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer must die mid-stream";
    ASSERT_GE(last, 300);

    SqliteKeyValueStore store(folder.Path());
    EXPECT_FALSE(store.OpenProblem().has_value());
    int lost = 0;
    for (int i = 0; i <= last; ++i) {
        const std::string key  = "k" + std::to_string(i);
        // The default of -1 matches no index, so a missing key counts as lost. Even indexes were
        // stored as ints and odd ones as strings, as in the child.
        bool              kept = i % 2 == 0 ? store.GetInt(key, -1) == i : store.GetString(key) == ReportValue(i);
        // The count covers every loss, but only the first five are listed, to keep the output
        // readable if many are missing.
        if (!kept && ++lost <= 5) ADD_FAILURE() << "reported write " << key << " was lost";
    }
    EXPECT_EQ(lost, 0) << "of " << last + 1 << " reported writes";
}

// Many sessions on one save, each killed after a random number of acknowledged
// writes that overwrite the same keys: every session opens a file that was not
// closed (so the whole file is checked), and after every kill each key holds at
// least its last acknowledged value (a write in flight may have landed too).
TEST(SqliteKeyValueStoreTest, RepeatedKillsAtRandomPointsLoseNoAcknowledgedWrite) {
    ScratchFolder      folder;
    // With 37 keys a session soon starts overwriting: write 37 goes to k0 again.
    constexpr int      kRounds = 25, kKeys = 37;
    std::map<int, int> acknowledged;  // key -> last value reported done
    unsigned           seed     = 20240229;
    int                reported = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Unsigned arithmetic wraps around by definition, and the seed is fixed, so the rounds get
        // the same targets on every run. The moment of the kill still varies with the timing.
        seed             = seed * 1103515245u + 12345u;
        // The remainder is 0 to 119, so the target lies between 1 and 120 and at least one report
        // is awaited.
        const int target = 1 + static_cast<int>((seed >> 16) % 120);
        int       pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SqliteKeyValueStore store(folder.Path());
            // An exit code instead of a signal makes the parent's check on the status fail, so a
            // save that opens with a problem is noticed in the child too.
            if (store.OpenProblem()) _exit(3);
            for (int i = 0; i < 1000000; ++i) {
                // Values grow within a round and from round to round, since i stays below 1000000:
                // round 2 starts at 2000000, above anything from round 1. The largest possible
                // value, 24999999, fits an int.
                store.SetInt("k" + std::to_string(i % kKeys), round * 1000000 + i);
                if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
            }
            _exit(0);
        }
        close(pipeEnds[1]);
        int last = -1, index = 0;
        while (last + 1 < target && ReadReport(pipeEnds[0], index)) last = index;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadReport(pipeEnds[0], index)) last = index;
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer must die mid-stream";
        // Replays the reports in order, so the last write to a key wins. With last = 40, key 3
        // ends at offset 40 and key 4 stays at offset 4.
        for (int i = 0; i <= last; ++i) acknowledged[i % kKeys] = round * 1000000 + i;
        reported += last + 1;

        SqliteKeyValueStore store(folder.Path());
        // The message is evaluated only when the check fails, so an empty problem is not
        // dereferenced.
        EXPECT_FALSE(store.OpenProblem()) << store.OpenProblem()->message;
        // Keys from earlier rounds stay in the map, so a later kill must not lose them either. A
        // missing key reads as -1, below any acknowledged value.
        for (const auto& [key, value] : acknowledged)
            EXPECT_GE(store.GetInt("k" + std::to_string(key), -1), value) << "key k" << key;
    }
    // Puts the number of checked writes into the test report, as it depends on the timing of the
    // kills.
    RecordProperty("acknowledged_writes", reported);
}

// The same size and seed give the same bytes on every run, which keeps the damage repeatable.
std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after very few
        // steps; the lowest one just alternates.
        b    = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A real save whose b-tree pages are then overwritten with garbage.
std::string DamagedSave(const ScratchFolder& scratch) {
    const fs::path folder = scratch.Path() / "donor";
    {
        SqliteKeyValueStore store(folder);
        // 400 values of 50 characters are at least 20000 bytes, enough to go past the three blocks
        // of 4096 needed below.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'x'));
    }
    std::string bytes = ScratchFolder::Read(folder / "save.db");
    // An empty result tells the caller that the save was too small to damage; the test rejects it
    // before using it.
    if (bytes.size() < 3 * 4096) return {};
    // Replaces bytes 4096 to 12287. The first 4096 stay as they were, so the file still begins
    // like a real database and the damage lies behind its header.
    bytes.replace(4096, 2 * 4096, Garbage(2 * 4096, 7));
    return bytes;
}

// Gives an empty path when there is no such file and also when there are several, so comparing the
// result with the expected path catches both.
fs::path OnlyCorruptFile(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    return found.size() == 1 ? found[0] : fs::path();
}

TEST(SqliteKeyValueStoreTest, ABrokenFileIsMovedAsideAndAFreshSaveStarted) {
    ScratchFolder scratch;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The 16 is given explicitly because the header string ends in a zero byte, which a plain
    // conversion from the literal would drop. With 4080 bytes of garbage that case is 4096 bytes
    // long.
    const Case cases[] = {
        {"garbage", Garbage(8192, 1)},
        {"header then garbage", std::string("SQLite format 3\0", 16) + Garbage(4080, 2)},
        {"damaged pages", DamagedSave(scratch)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const fs::path folder = scratch.Path() / c.name;
        scratch.Write(std::string(c.name) + "/save.db", c.bytes);

        // Starts before the store is opened, since the messages checked below are written while it
        // opens.
        Debug::Capture log;
        {
            SqliteKeyValueStore store(folder);
            ASSERT_TRUE(store.OpenProblem().has_value());
            const SqliteKeyValueStore::Problem& problem = *store.OpenProblem();
            EXPECT_TRUE(problem.savesToDisk);
            EXPECT_TRUE(store.SavesToDisk());
            EXPECT_FALSE(problem.sqliteError.empty());
            // The name must end in eight digits, a dash and six digits. A further suffix for a
            // taken name cannot occur, as each case has its own folder.
            EXPECT_TRUE(
                std::regex_match(problem.movedTo.filename().string(), std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})")))
                << problem.movedTo;
            EXPECT_EQ(OnlyCorruptFile(folder), problem.movedTo);
            EXPECT_EQ(ScratchFolder::Read(problem.movedTo), c.bytes) << "the broken file keeps its bytes";
            EXPECT_TRUE(log.Contains(LogLevel::Error, problem.movedTo.string()));
            EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "save.db").string()));
            EXPECT_TRUE(log.Contains(LogLevel::Error, problem.sqliteError));

            // key1 was in the save that the damaged case was made from, so this also shows that
            // the fresh save does not have it.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("Money", 77);
        }
        SqliteKeyValueStore reopened(folder);
        EXPECT_FALSE(reopened.OpenProblem().has_value()) << "the fresh save is a healthy file";
        EXPECT_EQ(reopened.GetInt("Money"), 77);
    }
}

// A save cut short (a copy or a disk that gave out) fails the check at open; the
// keys on its sound pages come back in the fresh save, with their values.
// A folder where the save file belongs (a backup tool, a hand-made copy) is no save:
// it is moved aside like a broken file, whatever it holds, and a fresh save starts.
TEST(SqliteKeyValueStoreTest, AFolderInTheSaveFilesPlaceIsMovedAsideAndAFreshSaveStarted) {
    ScratchFolder scratch;
    // Creating the file's parent folders turns save.db itself into a folder.
    scratch.Write("save.db/inside.txt", "kept");

    Debug::Capture log;
    {
        SqliteKeyValueStore store(scratch.Path());
        ASSERT_TRUE(store.OpenProblem().has_value());
        const SqliteKeyValueStore::Problem& problem = *store.OpenProblem();
        EXPECT_EQ(problem.kind, SqliteKeyValueStore::Problem::Kind::Damaged);
        EXPECT_TRUE(store.SavesToDisk());
        EXPECT_EQ(problem.keysKept, 0);
        EXPECT_EQ(ScratchFolder::Read(problem.movedTo / "inside.txt"), "kept") << "the folder moves whole";
        EXPECT_TRUE(log.Contains(LogLevel::Error, problem.movedTo.string()));
        store.SetInt("Money", 5);
    }
    SqliteKeyValueStore reopened(scratch.Path());
    EXPECT_FALSE(reopened.OpenProblem().has_value());
    EXPECT_EQ(reopened.GetInt("Money"), 5);
}

TEST(SqliteKeyValueStoreTest, ATruncatedSaveGivesBackTheKeysItStillHolds) {
    ScratchFolder  scratch;
    const fs::path donor = scratch.Path() / "donor";
    {
        SqliteKeyValueStore store(donor);
        // The letter follows from the key number, so a value that came back under a neighbouring
        // key would be noticed: key0 holds a's and key27 holds b's.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'a' + i % 26));
        store.SetInt("Money", 4321);
    }
    const std::string whole = ScratchFolder::Read(donor / "save.db");
    // More than 32768 bytes, so the half that is kept below still has over four blocks of 4096 to
    // recover keys from.
    ASSERT_GT(whole.size(), 8u * 4096);
    const std::string cut = whole.substr(0, whole.size() / 2);
    scratch.Write("cut/save.db", cut);

    Debug::Capture      log;
    SqliteKeyValueStore store(scratch.Path() / "cut");
    ASSERT_TRUE(store.OpenProblem().has_value());
    const int kept = store.OpenProblem()->keysKept;
    EXPECT_GT(kept, 50);
    // 401 keys were written: the 400 numbered ones and Money.
    EXPECT_LT(kept, 401) << "a cut file cannot hold every key";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "with the " + std::to_string(kept) + " keys that could still be read"));
    EXPECT_EQ(ScratchFolder::Read(store.OpenProblem()->movedTo), cut) << "the cut file keeps its bytes";
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (!store.HasKey(key)) continue;
        ++found;
        EXPECT_EQ(store.GetString(key), std::string(50, 'a' + i % 26)) << key;
    }
    // The number the store reports must match what can really be looked up. Money is added by
    // hand, as the loop covers the numbered keys alone.
    EXPECT_EQ(found + (store.HasKey("Money") ? 1 : 0), kept);
}

TEST(SqliteKeyValueStoreTest, ASecondBrokenFileNeverOverwritesTheFirst) {
    ScratchFolder      scratch;
    const std::string  first = Garbage(4096, 11), second = Garbage(4096, 12);
    std::set<fs::path> moved;
    for (const std::string& bytes : {first, second}) {
        // In the second pass this overwrites the fresh save that the first store left behind; that
        // store was closed at the end of its pass.
        scratch.Write("save.db", bytes);
        SqliteKeyValueStore store(scratch.Path());
        ASSERT_TRUE(store.OpenProblem().has_value());
        moved.insert(store.OpenProblem()->movedTo);
    }
    ASSERT_EQ(moved.size(), 2u);  // within one second the second name gets a "-2"
    // Comparing sets of contents leaves open which name holds which bytes, but both must still be
    // there.
    std::set<std::string> contents;
    for (const fs::path& file : moved) contents.insert(ScratchFolder::Read(file));
    EXPECT_EQ(contents, (std::set<std::string>{first, second}));
}

TEST(SqliteKeyValueStoreTest, AFolderThatCannotBeCreatedRunsInMemoryAndSaysSo) {
    ScratchFolder  scratch;
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the test runs with.
    const fs::path blocked = scratch.Write("file", "not a folder") / "data";

    Debug::Capture      log;
    SqliteKeyValueStore store(blocked);
    ASSERT_TRUE(store.OpenProblem().has_value());
    EXPECT_FALSE(store.SavesToDisk());
    EXPECT_TRUE(store.OpenProblem()->movedTo.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create " + (blocked / "save.db").string()));

    store.SetString("Name", "still works");
    EXPECT_EQ(store.GetString("Name"), "still works");
}

TEST(SqliteKeyValueStoreTest, AFailedWriteIsLoggedWithTheKeyAndSqlitesMessage) {
    ScratchFolder       scratch;
    SqliteKeyValueStore store(scratch.Path());
    // Stored before the trigger exists, so there is an old value that the failed write must leave
    // alone.
    store.SetInt("Money", 10);

    // A second connection makes every insert fail, as a full disk would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &other), SQLITE_OK);
    // The trigger is part of the database file, so it acts on the store's connection too and
    // outlives this one. It fires before an insert even when the key already exists, so it refuses
    // the new value for Money as well.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    Debug::Capture log;
    store.SetInt("Money", 20);
    store.SetString("Name", "x");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "key \"Money\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "key \"Name\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the disk is full"));
    EXPECT_EQ(store.GetInt("Money"), 10) << "a failed write leaves the old value";
    // These 50 failures add no line: the two expected are the first ones for Money and Name.
    for (int i = 0; i < 50; ++i) store.SetInt("Money", 30 + i);
    EXPECT_EQ(log.Lines().size(), 2u) << "a key failing the same way again is not logged again";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using engine::test::ScratchFolder;

// Opening creates the file if it is not there yet. A failed ASSERT leaves only this helper, not
// the test that called it.
void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A prefs table made by something else (no primary key) would take every write as
// one more row: it is refused at opening, the file kept aside, and its keys carried
// into the new save (the last row of a key wins).
TEST(SqliteKeyValueStoreTest, APrefsTableOfAnotherShapeIsToldAndItsKeysKept) {
    ScratchFolder folder;
    const auto    file = folder.Path() / SqliteKeyValueStore::FileName;
    // Without a primary key the two Money rows can stand side by side. Three rows therefore come
    // to two keys, and Money is 1200.
    Sql(file,
        "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('Money', 5), ('Money', 1200), "
        "('Name', 'Ann');");
    {
        Debug::Capture      log;
        SqliteKeyValueStore store(folder.Path());
        ASSERT_TRUE(store.OpenProblem());
        EXPECT_NE(store.OpenProblem()->message.find("the prefs table has another shape"), std::string::npos)
            << store.OpenProblem()->message;
        EXPECT_NE(store.OpenProblem()->message.find("with the 2 keys it held"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(store.OpenProblem()->movedTo)) << "the file is kept";
        EXPECT_TRUE(store.SavesToDisk());
        EXPECT_EQ(store.GetInt("Money"), 1200);
        EXPECT_EQ(store.GetString("Name"), "Ann");
        store.SetInt("Money", 1300);
        store.SetInt("Money", 1400);
        EXPECT_EQ(log.Lines().size(), 1u) << "told once";
    }
    SqliteKeyValueStore again(folder.Path());
    EXPECT_FALSE(again.OpenProblem());
    EXPECT_EQ(again.GetInt("Money"), 1400) << "settings survive a restart";
}

// A save file that cannot be written is told at opening; the progress in it is read.
TEST(SqliteKeyValueStoreTest, AReadOnlySaveIsToldAndStillRead) {
    ScratchFolder folder;
    const auto    file = folder.Path() / SqliteKeyValueStore::FileName;
    { SqliteKeyValueStore(folder.Path()).SetInt("Money", 777); }
    // Permission bits do not hold back root, but the immutable flag does. Setting it needs special
    // rights and a file system that supports it, so where it fails the test falls back to
    // permissions.
    const bool immutable = std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    if (!immutable) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    {
        Debug::Capture      log;
        SqliteKeyValueStore store(folder.Path());
        ASSERT_TRUE(store.OpenProblem());
        EXPECT_NE(store.OpenProblem()->message.find("is read-only"), std::string::npos) << store.OpenProblem()->message;
        EXPECT_FALSE(store.SavesToDisk());
        EXPECT_EQ(store.GetInt("Money"), 777) << "the progress is not replaced";
        EXPECT_TRUE(store.OpenProblem()->movedTo.empty()) << "the file is left where it is";
        for (int i = 0; i < 20; ++i) store.SetInt("Money", i);
        EXPECT_LE(log.Lines().size(), 2u) << "told at opening, and a key's failed write once at most";
    }
    // An immutable file cannot be deleted, so the flag has to come off before the scratch folder
    // is removed.
    if (immutable) std::system(("chattr -i '" + file.string() + "'").c_str());
    // Still 777, so none of the twenty values written above got into the file.
    EXPECT_EQ(SqliteKeyValueStore(folder.Path()).GetInt("Money"), 777);
}

}  // namespace
}  // namespace engine
