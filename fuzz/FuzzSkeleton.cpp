// Skeletons (skeletons/*.json): parsed as the animation system loads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)engine::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    return 0;
}
