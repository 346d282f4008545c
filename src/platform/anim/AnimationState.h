#pragma once
// Plays a skeleton's animations over time: what is playing, what is queued, the
// crossfades between them, and the notifications they raise.
//
//   AnimationState state(data);
//   state.SetAnimation(0, "XZ", true);                 // walk, looping
//   state.AddAnimation(0, "DJ", true, 0);              // then idle, once the walk's loop ends
//   state.Event().Add([](TrackEntry& e, const AnimationEvent& ev) { ... });
//   each frame:  state.Update(deltaTime);  state.Apply(skeleton);  skeleton.UpdateWorldTransform();
//
// There is one track, 0; other track numbers are refused with a logged error.
//
// Rules:
// - Update moves time on by deltaTime x timeScale x the entry's timeScale; a scale
//   of 0 freezes playback: nothing moves and nothing is raised.
// - An event fires once each time playback passes its time: also on the frame a
//   loop wraps, and once per pass when one long update runs through several.
//   An event at time 0 fires when playback first moves.
// - Complete fires each time a looping entry reaches the end of a loop, and once
//   for an entry played once, which then holds its last pose. The empty
//   animation never completes.
// - AddAnimation queues an entry after the last one. It starts when the previous
//   entry's track time reaches its delay: a delay > 0 counts from the previous
//   entry's start; a delay <= 0 is added to the previous entry's end (the end of
//   its current loop when it loops) less the crossfade, so that the crossfade
//   ends where the previous entry ends.
// - SetAnimation replaces what plays and drops the queue. The replaced entry is
//   interrupted: it fades out over the new entry's mixDuration and never
//   completes again. An entry that was never updated is dropped without a fade.
// - While an entry fades out, its time runs on; its events fire only while the
//   crossfade is below its eventThreshold.
// - SetEmptyAnimation fades to the setup pose; when the fade is over the track is
//   cleared (GetCurrent returns null).
// - Unknown animation names are logged with the skeleton's name and give null.
//
// Notifications are collected while the state changes and delivered at the end of
// Update, in the order they happened; each goes first to the entry's handlers, then
// to the state's (which hear every entry). Handlers may set or queue animations;
// whatever that raises is delivered in the same Update. Handlers must not destroy
// the state or call Update.
//
// Apply poses the skeleton: bones from the setup pose plus the playing entries,
// crossfaded; slot colours likewise; slot attachments from the keys of the entry
// that wins (see TrackEntry::attachmentThreshold). Slots that no playing animation
// keys keep whatever was set on them, and return to their setup values once an
// animation that keyed them has stopped.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&)            = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;
    // Crossfade for pairs without a mix of their own; starts as the skeleton file's.
    float defaultMix = 0;

    // Overrides the crossfade from one animation to another; false (logged) for an unknown name.
    bool  SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(const Animation& from, const Animation& to) const;

    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* GetCurrent(int track) const;
    void        ClearTrack(int track);  // ends every entry of the track; the pose returns to setup
    void        ClearTracks();

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton);

    TrackEntry::EntryHandlers& Start() { return start; }
    TrackEntry::EntryHandlers& Complete() { return complete; }
    TrackEntry::EntryHandlers& End() { return end; }
    TrackEntry::EventHandlers& Event() { return event; }

    const SkeletonData& Data() const { return *data; }

private:
    enum class NoticeKind { Start, Complete, End, Event };
    struct Notice {
        NoticeKind     kind;
        TrackEntry*    entry;
        AnimationEvent event;
    };

    bool             CheckTrack(int track, const char* call) const;
    const Animation* FindAnimation(std::string_view name, const char* call) const;
    TrackEntry*      NewEntry(const Animation& animation, bool loop, const TrackEntry* previous);
    TrackEntry*      Replace(const Animation& animation, bool loop);
    void             DropQueue(TrackEntry& entry);
    void             DropFading(TrackEntry& entry);
    void             Retire(TrackEntry& entry);

    void AdvanceTrack(float stateTime);
    void PlayCurrent(TrackEntry& entry, float until);
    void AdvanceFading(TrackEntry& entry, float stateTime);
    void HandOver(TrackEntry& entry);
    template <class Gate>
    void RaisePasses(TrackEntry& entry, float from, float to, float completionEnd, bool completions, Gate gate);
    void Deliver();

    static float MixAlpha(const TrackEntry& entry);

    std::shared_ptr<const SkeletonData>      data;
    TrackEntry*                              current = nullptr;
    std::vector<std::unique_ptr<TrackEntry>> entries;  // every entry not yet freed
    std::vector<SkeletonData::MixData>       mixes;    // SetMix overrides
    std::vector<Notice>                      notices;
    bool                                     delivering = false;
    bool                                     updating   = false;

    // Scratch for Apply, kept to avoid allocating every frame.
    std::vector<TrackEntry*> chain;
    std::vector<BonePose>    setupPose, pose, target;
    std::vector<Color>       colors, targetColors;
    std::vector<int>         attachments;
    std::vector<uint8_t>     keyed, wasKeyed;

    TrackEntry::EntryHandlers start, complete, end;
    TrackEntry::EventHandlers event;
};

}  // namespace engine
