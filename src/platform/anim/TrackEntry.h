#pragma once
// One playback of an animation on a track of an AnimationState, handed out by
// SetAnimation, AddAnimation and SetEmptyAnimation. Set its public fields right
// after getting it (they take effect from the next update) and subscribe to its
// notifications, which hear only this entry:
//
//   TrackEntry* e = state.SetAnimation(0, "GJ", false);
//   if (e) e->Complete().Add([this](TrackEntry&) { OnAttackDone(); });
//
// Lifetime: the state owns entries. A pointer stays valid until this entry's End
// notification has been delivered; End comes exactly once for every entry, when
// the state lets go of it (replaced and mixed out, cleared, or dropped from the
// queue before it started). Do not keep the pointer past that.
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/HandlerList.h"

namespace engine {

class TrackEntry {
public:
    using EntryHandlers = HandlerList<TrackEntry&>;
    using EventHandlers = HandlerList<TrackEntry&, const AnimationEvent&>;

    bool  loop      = false;
    float timeScale = 1;  // multiplies the state's time for this entry; 0 holds it
    // Seconds of playback. Setting it jumps without raising what lies between.
    float trackTime = 0;
    // Seconds of crossfade from the entry that played before; set from the
    // skeleton's mix table when the entry is made.
    float mixDuration = 0;
    // While this entry is being faded out, its events still fire as long as the
    // crossfade is below this fraction (0 = never, 1 = all the way).
    float eventThreshold = 0;
    // While this entry is being faded out, its attachment keys win over the new
    // entry's as long as the crossfade is below this fraction.
    float attachmentThreshold = 0.5f;
    // Queued entries: seconds of the previous entry's track time after which this
    // one starts (AddAnimation resolves a delay <= 0 to the previous one's end).
    float delay = 0;

    const Animation&   GetAnimation() const { return *animation; }
    const std::string& AnimationName() const { return animation->name; }
    bool               IsEmptyAnimation() const { return animation->IsEmpty(); }
    int                TrackIndex() const { return 0; }
    float              MixTime() const { return mixTime; }
    // Where in the animation playback is: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // True once playback has reached the end of the animation at least once.
    bool        IsComplete() const { return trackTime >= animation->duration; }
    TrackEntry* Next() const { return next; }
    TrackEntry* MixingFrom() const { return mixingFrom; }

    EntryHandlers& Start() { return start; }
    EntryHandlers& Complete() { return complete; }
    EntryHandlers& End() { return end; }
    EventHandlers& Event() { return event; }

private:
    friend class AnimationState;

    const Animation* animation   = &Animation::Empty();
    TrackEntry*      next        = nullptr;  // queued to follow this one
    TrackEntry*      mixingFrom  = nullptr;  // being faded out under this one
    float            mixTime     = 0;
    bool             advanced    = false;  // playback has moved at least once
    bool             applied     = false;  // has posed a skeleton at least once
    bool             interrupted = false;  // replaced by SetAnimation: no more completions
    bool             ended       = false;  // End queued; the entry is about to be freed

    EntryHandlers start, complete, end;
    EventHandlers event;
};

}  // namespace engine
