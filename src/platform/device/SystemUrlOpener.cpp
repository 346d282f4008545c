/*
 * Starts one child process for each address and collects its exit status later. Launch polls the
 * children started earlier, spawns the new one and adds its pid to running. The destructor polls
 * once more without blocking, while WaitForAll blocks on each pid in the list. In a browser build
 * no process is started.
 */
#include "platform/device/SystemUrlOpener.h"

#include "platform/log/Debug.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

SystemUrlOpener::~SystemUrlOpener() { Reap(false); }

void SystemUrlOpener::WaitForAll() { Reap(true); }

bool SystemUrlOpener::Launch(const std::vector<std::string>& arguments) {
#ifdef __EMSCRIPTEN__
    // In a browser there is no program to start: the page opens the address in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, arguments.back().c_str());
    return true;
#endif
    Reap(false);
    // The array borrows the strings' buffers, so arguments must outlive the spawn call, and the
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t     child  = 0;
    const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number instead of setting errno.
    if (failed != 0) {
        Debug::LogError("open URL: cannot start " + arguments[0] + " for " + arguments.back() + ": " +
                        std::strerror(failed));
        return false;
    }
    running.push_back(child);
    return true;
}

void SystemUrlOpener::Reap(bool block) {
    std::vector<pid_t> still;
    for (pid_t child : running) {
        int   status = 0;
        pid_t done   = 0;
        do done = waitpid(child, &status, block ? 0 : WNOHANG);
        while (done < 0 && errno == EINTR);
        // Zero comes only from WNOHANG and means still running, so the pid is kept. Any other
        // result drops it.
        if (done == 0) {
            still.push_back(child);
            continue;
        }
        if (done == child && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Debug::LogWarning("open URL: " + Program() + " exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (done == child && WIFSIGNALED(status))
            Debug::LogWarning("open URL: " + Program() + " was ended by signal " + std::to_string(WTERMSIG(status)));
    }
    running = std::move(still);
}

}  // namespace engine
