/*
 * Plays each pair of skill and seed in a child process and merges what the children leave on disk.
 * RunBalanceSessions first lays out a folder and an argument list for each session, then keeps a
 * limited number of children running through Start, and reads their reports only after the waiting
 * is over. The children hand their results back solely through the balance.json in their folders,
 * and their exit status only counts failures.
 */
#include "app/bot/BalanceSessions.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/BalanceReport.h"

namespace app::bot {
namespace {

// `arguments` owns the strings whose raw pointers Start passes to execv, so a session must outlive
// that call.
struct Session {
    double                   skill = 0;
    uint64_t                 seed  = 0;
    std::filesystem::path    dir;
    std::vector<std::string> arguments;
};

// The same text names the folder and goes to the child as its skill, so the child plays at the
// rounded value: 0.333 is played as 0.33.
std::string SkillText(double skill) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", skill);
    return text;
}

// Returns the child's process id, or a negative value when the fork fails; the child itself never
// returns from here. The argument array and the log path are built before the fork, so that the
// child has only system calls left to make. execv needs the closing null pointer.
pid_t Start(const Session& s) {
    std::vector<char*> argv;
    for (const std::string& a : s.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string log = (s.dir / "session.log").string();
    const pid_t       pid = fork();
    if (pid == 0) {
        // Output and errors both go to the session's log. If it cannot be opened, the child runs
        // on with the parent's streams.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        // On Linux this path is the running program itself, wherever it was started from. The next
        // line is reached only when execv fails: _exit leaves without flushing the stdio buffers
        // copied from the parent, and 127 makes the parent count the session as failed.
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

// An empty skill list counts as one, matching the default skill used below: no skills and 5 seeds
// make 5 sessions, 3 skills and 4 seeds make 12.
int SessionCount(const Options& o) { return static_cast<int>(o.skills.empty() ? 1 : o.skills.size()) * o.seeds; }

// Returns 2 for options that do not fit together, checked before anything is touched on disk, and
// 1 for a failure while running, merging or writing.
int RunBalanceSessions(const Options& o, std::ostream& log) {
    if (!o.record.empty()) {
        log << "error: --record writes one session; give one skill and one seed (or no --seeds)\n";
        return 2;
    }
    if (o.report.empty()) {
        log << "error: --autoplay with several skills or seeds writes a balance report: add --report DIR\n";
        return 2;
    }
    const std::vector<double> skills = o.skills.empty() ? std::vector<double>{kDefaultSkill} : o.skills;
    // Seeds count up from this one and are the same for each skill: starting at 7, three seeds are
    // 7, 8 and 9.
    const uint64_t            first  = o.seed.value_or(1);
    std::vector<Session>      sessions;
    for (double skill : skills)
        for (int i = 0; i < o.seeds; ++i) {
            Session s;
            s.skill     = skill;
            s.seed      = first + static_cast<uint64_t>(i);
            s.dir       = o.report / "sessions" / ("skill" + SkillText(skill) + "-seed" + std::to_string(s.seed));
            s.arguments = {
                "undead-volley",  "--headless",  "--autoplay",           "--fresh",    "--skill",
                SkillText(skill), "--seed",      std::to_string(s.seed), "--data-dir", (s.dir / "data").string(),
                "--report",       s.dir.string()};
            if (o.firstLevel > 0)
                s.arguments.insert(s.arguments.end(),
                                   {"--levels", std::to_string(o.firstLevel) + "-" + std::to_string(o.lastLevel)});
            if (o.now) s.arguments.insert(s.arguments.end(), {"--now", *o.now});
            if (!o.assetsDir.empty()) s.arguments.insert(s.arguments.end(), {"--assets", o.assetsDir.string()});
            if (o.ads) s.arguments.insert(s.arguments.end(), {"--ads", *o.ads});
            std::error_code ec;
            // Clears an earlier run's folder, so that its balance.json cannot be merged as a
            // result of this one.
            std::filesystem::remove_all(s.dir, ec);
            std::filesystem::create_directories(s.dir, ec);
            if (ec) {
                log << "error: cannot create " << s.dir << ": " << ec.message() << '\n';
                return 1;
            }
            sessions.push_back(std::move(s));
        }

    // Up to `jobs` sessions at once; the next starts as soon as one ends.
    std::map<pid_t, size_t> running;
    size_t                  next   = 0;
    int                     failed = 0;
    while (next < sessions.size() || !running.empty()) {
        // Fills the free places, then blocks until a child ends: with 2 jobs and 3 sessions, the
        // third starts when either of the first two is done.
        while (next < sessions.size() && static_cast<int>(running.size()) < o.jobs) {
            const pid_t pid = Start(sessions[next]);
            if (pid < 0) {
                log << "error: cannot start a session process\n";
                return 1;
            }
            running[pid] = next++;
        }
        int         status = 0;
        const pid_t done   = waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        const Session& s = sessions[it->second];
        running.erase(it);
        // The exit status means something only after a normal exit, hence the order. A child ended
        // by a signal counts as failed too, and the others carry on.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            log << "session skill " << SkillText(s.skill) << " seed " << s.seed << " failed; see "
                << (s.dir / "session.log") << '\n';
        }
    }

    // Merges in the order the sessions were laid out, not in the order they ended, so the timing
    // of the processes does not change the report.
    std::vector<LevelResult> all;
    for (const Session& s : sessions) {
        std::ifstream in(s.dir / "balance.json");
        if (!in) continue;  // reported above
        std::string              error;
        // With exceptions turned off, broken JSON yields a discarded value, which ReadResults
        // turns into an error message.
        const nlohmann::json     report  = nlohmann::json::parse(in, nullptr, false);
        std::vector<LevelResult> results = ReadResults(report, error);
        if (!error.empty()) {
            ++failed;
            log << (s.dir / "balance.json") << ": " << error << '\n';
        }
        all.insert(all.end(), results.begin(), results.end());
    }
    std::string error;
    if (!WriteBalanceReport(o.report, all, error)) {
        log << "error: " << error << '\n';
        return 1;
    }
    log << "balance report of " << sessions.size() << " sessions written to " << o.report << '\n';
    // The report is written from whatever could be read even after a failure, but the exit code
    // tells of it and the folders stay.
    if (failed > 0) return 1;
    // Every session made it into the report: their saves and logs are not needed any more.
    std::error_code ec;
    std::filesystem::remove_all(o.report / "sessions", ec);
    return 0;
}

}  // namespace app::bot
