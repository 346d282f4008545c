/*
 * Keeps one process-wide map from file path to loaded skeleton. A lookup that misses loads the
 * file and stores the result, null included, so later lookups return without touching the disk.
 */
#include "platform/anim/SkeletonDataCache.h"

#include <map>
#include <string>

#include "platform/log/Debug.h"

namespace engine {
namespace {

// Null entries remember files that failed, so that each is reported once.
std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>>& Entries() {
    static std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>> entries;
    return entries;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const std::filesystem::path& assetsRoot,
                                                           std::string_view             relativePath) {
    // Normalizing the text makes "a/./b.json" and "a/b.json" share one entry.
    std::filesystem::path file    = (assetsRoot / relativePath).lexically_normal();
    auto&                 entries = Entries();
    if (auto it = entries.find(file); it != entries.end()) return it->second;
    std::string error;
    auto        data = SkeletonData::Load(file, error);
    if (!data) Debug::LogError(error);
    entries.emplace(file, data);
    return data;
}

// Only the map's references go: skeletons still held elsewhere stay alive, and the next Get loads
// a separate copy.
void SkeletonDataCache::Clear() { Entries().clear(); }

}  // namespace engine
