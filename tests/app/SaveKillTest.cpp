// The real game killed at random points of a writing session, many times over
// one save: every write the game had carried out before the kill (marked on its
// standard output after the write) is in the save when it is opened again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/store/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 23;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("uv_save_kill_" + std::to_string(::getpid()));
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
};

// A session of `writes` save writes over kKeys keys, each followed by its mark
// "ack I"; values grow with the round so that each round overwrites the last.
void WriteScript(const fs::path& file, int round, int writes) {
    std::ofstream out(file);
    for (int i = 0; i < writes; ++i) {
        out << "set pref.KillTest" << i % kKeys << ' ' << round * 100000 + i << '\n';
        if (i % 50 == 49) out << "wait 0.02\n";  // the writes spread over frames, as a game's do
        out << "echo ack " << i << '\n';
    }
    out << "wait 60\n";
}

// Starts the game on the script with its standard output on a pipe; returns the pid.
pid_t StartGame(const fs::path& data, const fs::path& script, int& output) {
    const fs::path game = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    int            ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(game.c_str(), game.c_str(), "--headless", "--data-dir", data.c_str(), "--script", script.c_str(), "--now",
              "2024-03-01 12:00:00", "--seed", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    output = ends[0];
    return child;
}

// Reads "ack I" lines until `wanted` marks were seen or the pipe ends; returns the last I.
int ReadMarks(FILE* in, int wanted, int last) {
    char line[128];
    int  seen = 0;
    while ((wanted < 0 || seen < wanted) && std::fgets(line, sizeof line, in)) {
        int index = 0;
        if (std::sscanf(line, "ack %d", &index) == 1) {
            last = index;
            ++seen;
        }
    }
    return last;
}

TEST(SaveKillTest, TheGameKilledAtRandomPointsLosesNoWriteItCarriedOut) {
    const fs::path game = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    ASSERT_TRUE(fs::exists(game)) << game << " is not built";
    Folder             folder;
    const fs::path     data    = folder.path / "data";
    const fs::path     script  = folder.path / "session.txt";
    constexpr int      kRounds = 12, kWrites = 3000;
    std::map<int, int> acknowledged;  // key -> the last value whose write was marked done
    unsigned           seed  = 20270103;
    int                total = 0;
    fs::create_directories(folder.path);
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        seed             = seed * 1103515245u + 12345u;
        const int target = 1 + static_cast<int>((seed >> 16) % (kWrites - 1));
        WriteScript(script, round, kWrites);
        int         output = -1;
        const pid_t child  = StartGame(data, script, output);
        ASSERT_GT(child, 0);
        FILE* in   = fdopen(output, "r");
        int   last = ReadMarks(in, target, -1);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        last = ReadMarks(in, -1, last);  // marks still in the pipe were written before the kill
        std::fclose(in);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game must die mid-session";
        ASSERT_GE(last + 1, target) << "the game stopped marking its writes";
        for (int i = 0; i <= last; ++i) acknowledged[i % kKeys] = round * 100000 + i;
        total += last + 1;

        engine::SqliteKeyValueStore store(data);
        EXPECT_FALSE(store.OpenProblem()) << store.OpenProblem()->message;
        for (const auto& [key, value] : acknowledged)
            EXPECT_GE(store.GetInt("KillTest" + std::to_string(key), -1), value) << "key KillTest" << key;
    }
    RecordProperty("acknowledged_writes", total);
}

}  // namespace
