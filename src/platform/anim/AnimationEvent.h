#pragma once
// An event raised by an animation as playback passes its time: the event's name
// and the text of that key ("START" / "fs"). The views point into the skeleton's
// data, which outlives every notification.
#include <string_view>

namespace engine {

struct AnimationEvent {
    std::string_view name;
    std::string_view text;
    float            time = 0;  // of the key, in the animation
};

}  // namespace engine
