/*
 * Evaluates keyed timelines at a given time. Each Sample overload finds the key at or before the
 * time with KeyBefore, then blends towards the next key by the eased fraction from Progress;
 * attachments switch without blending. PoseBones applies the results to the setup pose, bone by
 * bone. Nothing is remembered between calls, so times may be asked for in any order.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key later than `time`. With keys at 0, 1 and 2, time 1 finds
    // index 2 and returns 1, so a key takes effect exactly at its own time.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Eased progress from key i to key i+1 at `time`.
template <class Key>
float Progress(const std::vector<Key>& keys, int i, float time) {
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    // Key i+1 must exist, which callers check first. Strictly increasing times keep the divisor
    // above zero.
    return a.curve.Apply((time - a.time) / (b.time - a.time));
}

}  // namespace

const Animation& Animation::Empty() {
    // One shared instance, because IsEmpty compares addresses; a copy would not count as empty.
    static const Animation empty{"<empty>", 0, {}, {}, {}};
    return empty;
}

float Animation::Sample(const std::vector<FloatKey>& keys, float time, float setupValue) {
    int i = KeyBefore(keys, time);
    // An empty timeline also ends here, since KeyBefore gives -1, so keys.back() below has a key
    // to read.
    if (i < 0) return setupValue;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    float a = keys[static_cast<size_t>(i)].value, b = keys[static_cast<size_t>(i) + 1].value;
    // From 10 to 20 with an eased progress of 0.25 this gives 12.5.
    return a + (b - a) * Progress(keys, i, time);
}

Vector2 Animation::Sample(const std::vector<Vector2Key>& keys, float time, Vector2 setupValue) {
    int i = KeyBefore(keys, time);
    if (i < 0) return setupValue;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    return Vector2::Lerp(keys[static_cast<size_t>(i)].value, keys[static_cast<size_t>(i) + 1].value,
                         Progress(keys, i, time));
}

Color Animation::Sample(const std::vector<ColorKey>& keys, float time, Color setupValue) {
    int i = KeyBefore(keys, time);
    if (i < 0) return setupValue;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().color;
    return Color::Lerp(keys[static_cast<size_t>(i)].color, keys[static_cast<size_t>(i) + 1].color,
                       Progress(keys, i, time));
}

int Animation::Sample(const std::vector<AttachmentKey>& keys, float time, int setupAttachment) {
    int i = KeyBefore(keys, time);
    return i < 0 ? setupAttachment : keys[static_cast<size_t>(i)].attachment;
}

void Animation::PoseBones(float time, std::span<const BonePose> setup, std::span<BonePose> pose) const {
    for (const BoneTimeline& t : bones) {
        // The bone index is used unchecked, so both spans must cover it.
        const BonePose& s = setup[static_cast<size_t>(t.bone)];
        BonePose&       p = pose[static_cast<size_t>(t.bone)];
        // Computed from the setup value, not from the current pose, so posing twice does not add
        // the rotation twice.
        if (!t.rotate.empty()) p.rotation = s.rotation + Sample(t.rotate, time, 0.0f);
        if (!t.translate.empty()) {
            Vector2 d = Sample(t.translate, time, Vector2{});
            p.x       = s.x + d.x;
            p.y       = s.y + d.y;
        }
        if (!t.scale.empty()) {
            // Scale falls back to 1, the neutral factor, where offsets use 0: before the first key
            // the setup scale stays as it is.
            Vector2 f = Sample(t.scale, time, Vector2{1, 1});
            p.scaleX  = s.scaleX * f.x;
            p.scaleY  = s.scaleY * f.y;
        }
    }
}

}  // namespace engine
