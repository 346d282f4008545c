#pragma once
// Skeleton files loaded once per run and shared by every component that shows
// them. Paths are relative to the assets folder ("skeletons/player.json").
//
//   auto data = SkeletonDataCache::Get(assetsRoot, "skeletons/player.json");  // null: logged once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/anim/SkeletonData.h"

namespace engine {

class SkeletonDataCache {
public:
    // Null when the file is missing or broken; the error is logged the first time only.
    static std::shared_ptr<const SkeletonData> Get(const std::filesystem::path& assetsRoot,
                                                   std::string_view             relativePath);
    static void Clear();  // forgets everything, failures included (tests, content reload)
};

}  // namespace engine
