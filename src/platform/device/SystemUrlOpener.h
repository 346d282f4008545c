#pragma once
// The desktop UrlOpener: starts the program (xdg-open by default) with
// posix_spawnp and does not wait for it. Finished programs are reaped at the next
// Open and when the opener is destroyed; one that exits with a failure is logged
// as a warning (xdg-open exits 3 when no handler is installed).
#include "platform/device/UrlOpener.h"

#include <sys/types.h>

namespace engine {

class SystemUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&)            = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    // Blocks until every started program has exited; for shutdown and tests.
    void WaitForAll();

protected:
    bool Launch(const std::vector<std::string>& arguments) override;

private:
    void Reap(bool block);

    std::vector<pid_t> running;
};

}  // namespace engine
