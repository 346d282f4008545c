/*
 * Fetches a data file's text through an engine file request and turns a failed request into a
 * reported fault. A load routine awaits Fetch and then asks Fetched before it uses `content`,
 * because Fetch itself does not look at the request's error. A counter shared by all loaders tells
 * how many routines are still running.
 */
#include "data/TableLoader.h"

#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"

#include <filesystem>

#include "platform/time/Runtime.h"

namespace {

// Changed only by Running's constructor and destructor, so a routine that ends early still gives
// its count back.
int running = 0;

}  // namespace

std::string TableLoader::DataPath(std::string_view fileName) {
    const std::filesystem::path folder =
        std::filesystem::absolute(engine::Runtime::Current().Settings().assetsRoot / "data");
    // The name brings its own slash: the folder /app/data and "/Level.json" give
    // /app/data/Level.json.
    std::string path = folder.generic_string() + std::string(fileName);
#ifdef __ANDROID__
    return path;
#else
    // A file address decodes percent-escapes, so a '%' in the folder's name is escaped.
    std::string url = "file://";
    for (char c : path) url += c == '%' ? std::string("%25") : std::string(1, c);
    return url;
#endif
}

std::string TableLoader::ShownName(std::string_view fileName) { return "data" + std::string(fileName); }

int TableLoader::RunningCount() { return running; }

TableLoader::Running::Running() { ++running; }
TableLoader::Running::~Running() { --running; }

engine::Routine TableLoader::Fetch(std::string fileName) {
    load_type = engine::FileRequest::Start(DataPath(fileName));
    // The temporary pointer co-owns the request until the wait is over.
    co_await std::shared_ptr<engine::AsyncOperation>(load_type);
    content = load_type->text;
}

bool TableLoader::Fetched(std::string_view fileName) {
    if (load_type && load_type->IsDone() && load_type->error.empty()) return true;
    TableFault fault;
    fault.file    = ShownName(fileName);
    fault.message = load_type ? load_type->error : "was never requested";
    TableLoadReport::Fail(fault);
    return false;
}

void TableLoader::ForgetPublishedTables() {
    ReadLevel::init.reset();
    ReadMonster::init.reset();
    ReadPlayer::init.reset();
    ReadProp::init.reset();
    ReadPet::init.reset();
    ReadRecharge::init.reset();
    ReadLetter::init.reset();
    ReadUpgradeInfo::instance.reset();
}
