#pragma once
// A UrlOpener for tests: keeps every argument vector it was asked to run and
// starts nothing.
#include "platform/device/UrlOpener.h"

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

    const std::vector<std::vector<std::string>>& Launched() const { return launched; }

protected:
    bool Launch(const std::vector<std::string>& arguments) override {
        launched.push_back(arguments);
        return true;
    }

private:
    std::vector<std::vector<std::string>> launched;
};

}  // namespace engine
