#pragma once
// What the player is told at launch when the save could not be used as it was
// (the store's problem at opening); the log keeps the technical account.
#include <string>

#include "platform/store/SqliteKeyValueStore.h"

namespace app {

struct SaveNoticeText {
    std::string title;
    std::string message;
};

SaveNoticeText SaveNoticeFor(const engine::SqliteKeyValueStore::Problem& problem);

}  // namespace app
