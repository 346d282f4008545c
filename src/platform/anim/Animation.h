#pragma once
// One named animation of a skeleton, as loaded from its skeleton file (see
// SkeletonData.h for the format). An animation is read-only data: AnimationState
// decides which animations play and when; this class answers "what does the
// animation say at time t".
//
// Timelines and what their values mean:
//   bone rotate     degrees added to the bone's setup rotation
//   bone translate  offset added to the bone's setup position (world units)
//   bone scale      factors multiplying the bone's setup scale
//   slot attachment which of the slot's attachments shows (or none)
//   slot colour     the slot's colour
//   events          a name and a text raised when playback passes their time
// Before its first key a timeline gives the setup value; after its last key it
// holds the last value. A key's curve eases from that key to the next.
#include <span>
#include <string>
#include <vector>

#include "platform/anim/BonePose.h"
#include "platform/anim/Curve.h"
#include "platform/core/Math.h"

namespace engine {

class Animation {
public:
    struct FloatKey {
        float time;
        float value;
        Curve curve;
    };
    struct Vector2Key {
        float   time;
        Vector2 value;
        Curve   curve;
    };
    struct ColorKey {
        float time;
        Color color;
        Curve curve;
    };
    struct AttachmentKey {
        float time;
        int   attachment;  // index into the slot's attachments; -1 hides the slot
    };
    struct EventKey {
        float       time;
        int         event;  // index into SkeletonData::events
        std::string text;
    };
    // Keys are sorted by time, strictly increasing.
    struct BoneTimeline {
        int                     bone = -1;
        std::vector<FloatKey>   rotate;
        std::vector<Vector2Key> translate;
        std::vector<Vector2Key> scale;
    };
    struct SlotTimeline {
        int                        slot = -1;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey>      color;
    };

    std::string               name;
    float                     duration = 0;
    std::vector<BoneTimeline> bones;   // at most one per bone
    std::vector<SlotTimeline> slots;   // at most one per slot
    std::vector<EventKey>     events;  // sorted by time; keys at the same time keep file order

    // The animation with no timelines that AnimationState::SetEmptyAnimation plays.
    static const Animation& Empty();
    bool                    IsEmpty() const { return this == &Empty(); }

    // Writes the keyed channels of every animated bone at `time` into `pose`, which
    // must hold each bone's setup pose (`setup`) on entry; unkeyed channels are left.
    void PoseBones(float time, std::span<const BonePose> setup, std::span<BonePose> pose) const;

    static float   Sample(const std::vector<FloatKey>& keys, float time, float setupValue);
    static Vector2 Sample(const std::vector<Vector2Key>& keys, float time, Vector2 setupValue);
    static Color   Sample(const std::vector<ColorKey>& keys, float time, Color setupValue);
    static int     Sample(const std::vector<AttachmentKey>& keys, float time, int setupAttachment);
};

}  // namespace engine
