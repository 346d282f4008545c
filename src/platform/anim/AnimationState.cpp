/*
 * Plays skeleton animations on one track, turning elapsed time into bone poses, slot values and
 * notifications. One list owns the entries, and raw pointers link them: next leads from the
 * playing entry to those queued behind it, mixingFrom to the older ones still fading out. Calls
 * such as SetAnimation relink entries and append notices at once. Update moves the clocks, appends
 * further notices, then delivers them and frees ended entries. Apply follows the same links to
 * blend the pose and marks the entries it showed, which later decides whether a replaced entry
 * gets a fade.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log/Debug.h"

namespace engine {
namespace {

enum KeyedBits : uint8_t { KeyedColor = 1, KeyedAttachment = 2 };

// The end of loop k of an entry; one formula so that a queued entry's start and
// the loop's completion land on the very same float.
float LoopEnd(long long k, float duration) { return static_cast<float>(k) * duration; }

// Where an entry's playback ends: the end of its current loop, or of the animation.
float EndTime(const TrackEntry& e) {
    float d = e.GetAnimation().duration;
    if (d <= 0) return e.trackTime;
    // The loop end strictly ahead: with a duration of 2, a track time of 3 gives floor(1.5) + 1 =
    // 2 loops, so 4, while a track time of exactly 4 gives 6.
    if (e.loop) return LoopEnd(static_cast<long long>(std::floor(e.trackTime / d)) + 1, d);
    return std::max(d, e.trackTime);
}

// Brings an angle into -180 up to but not including 180: 270 becomes fmod(450, 360) - 180 = -90.
// fmod keeps the sign of its input, hence the extra turn added to negative results.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

BonePose Blend(const BonePose& a, const BonePose& b, float t) {
    // Rotations take the short way round so that 350 and -10 do not spin apart.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.rotation + WrapDegrees(b.rotation - a.rotation) * t,
            a.scaleX + (b.scaleX - a.scaleX) * t, a.scaleY + (b.scaleY - a.scaleY) * t};
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    assert(data && "an animation state needs its skeleton data");
    defaultMix = data->defaultMix;
}

AnimationState::~AnimationState() = default;

bool AnimationState::CheckTrack(int track, const char* call) const {
    if (track == 0) return true;
    Debug::LogError(std::string(call) + ": skeleton '" + data->name + "' plays on track 0 only, not track " +
                    std::to_string(track));
    return false;
}

const Animation* AnimationState::FindAnimation(std::string_view name, const char* call) const {
    const Animation* a = data->FindAnimation(name);
    if (!a)
        Debug::LogError(std::string(call) + ": skeleton '" + data->name + "' has no animation '" + std::string(name) +
                        "'");
    return a;
}

bool AnimationState::SetMix(std::string_view fromName, std::string_view toName, float duration) {
    const Animation* from = FindAnimation(fromName, "SetMix");
    const Animation* to   = FindAnimation(toName, "SetMix");
    if (!from || !to) return false;
    for (auto& m : mixes) {
        // Animations are matched by address and direction matters, so a mix from A to B says
        // nothing about B to A. Entries already created keep the mixDuration they were given.
        if (m.from == from && m.to == to) {
            m.duration = duration;
            return true;
        }
    }
    mixes.push_back({from, to, duration});
    return true;
}

// The first match wins: SetMix overrides, then the pairs from the skeleton data, then defaultMix.
float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    for (const auto& m : mixes)
        if (m.from == &from && m.to == &to) return m.duration;
    for (const auto& m : data->mixes)
        if (m.from == &from && m.to == &to) return m.duration;
    return defaultMix;
}

TrackEntry* AnimationState::NewEntry(const Animation& animation, bool loop, const TrackEntry* previous) {
    auto e         = std::make_unique<TrackEntry>();
    e->animation   = &animation;
    e->loop        = loop;
    e->mixDuration = previous ? GetMix(previous->GetAnimation(), animation) : 0;
    entries.push_back(std::move(e));
    return entries.back().get();
}

// Unlinks an entry and reports its end once, however often it is called. The object stays in
// entries until Deliver has run, because notices point to it. Both links are cleared here, so
// callers must read next or mixingFrom beforehand.
void AnimationState::Retire(TrackEntry& e) {
    if (e.ended) return;
    e.ended      = true;
    e.next       = nullptr;
    e.mixingFrom = nullptr;
    notices.push_back({NoticeKind::End, &e, {}});
}

void AnimationState::DropQueue(TrackEntry& e) {
    TrackEntry* n = e.next;
    e.next        = nullptr;
    while (n) {
        TrackEntry* after = n->next;
        Retire(*n);
        n = after;
    }
}

void AnimationState::DropFading(TrackEntry& e) {
    TrackEntry* f = e.mixingFrom;
    e.mixingFrom  = nullptr;
    while (f) {
        TrackEntry* older = f->mixingFrom;
        Retire(*f);
        f = older;
    }
}

// Makes a new entry current at once, with the old one fading beneath it. The queue goes first,
// since its start times were measured on the clock of the entry being replaced.
TrackEntry* AnimationState::Replace(const Animation& animation, bool loop) {
    TrackEntry* from = current;
    if (from) {
        DropQueue(*from);
        if (!from->applied) {
            // Never shown: fade from what was on screen instead of from a pose nobody saw.
            current          = from->mixingFrom;
            from->mixingFrom = nullptr;
            Retire(*from);
            from = current;
        }
    }
    TrackEntry* e = NewEntry(animation, loop, from);
    if (from) {
        from->interrupted = true;
        e->mixingFrom     = from;
    }
    current = e;
    notices.push_back({NoticeKind::Start, e, {}});
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (!CheckTrack(track, "SetAnimation")) return nullptr;
    const Animation* a = FindAnimation(animationName, "SetAnimation");
    return a ? Replace(*a, loop) : nullptr;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track, "SetEmptyAnimation")) return nullptr;
    TrackEntry* e  = Replace(Animation::Empty(), false);
    // Replaces the duration that NewEntry looked up; no time has passed on this entry yet, so the
    // whole fade uses the caller's value.
    e->mixDuration = mixDuration;
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (!CheckTrack(track, "AddAnimation")) return nullptr;
    const Animation* a = FindAnimation(animationName, "AddAnimation");
    if (!a) return nullptr;
    TrackEntry* last = current;
    while (last && last->next) last = last->next;
    TrackEntry* e = NewEntry(*a, loop, last);
    // With nothing to follow, the entry becomes current straight away and its Start is raised now,
    // even if a delay still holds back its playback and its pose.
    if (!last) {
        e->delay = std::max(delay, 0.0f);
        current  = e;
        notices.push_back({NoticeKind::Start, e, {}});
        return e;
    }
    // The delay becomes a time on the previous entry's clock. A loop of duration 2 now at 3 ends
    // at 4, so a delay of 0 with a mix of 0.5 gives 3.5, and the fade finishes as that loop does.
    if (delay <= 0) delay = std::max(EndTime(*last) + delay - e->mixDuration, 0.0f);
    e->delay   = delay;
    last->next = e;
    return e;
}

TrackEntry* AnimationState::GetCurrent(int track) const { return track == 0 ? current : nullptr; }

// Ends are raised for the queued entries first, then the fading ones, then the current one;
// handlers hear them at the next Update.
void AnimationState::ClearTrack(int track) {
    if (!CheckTrack(track, "ClearTrack") || !current) return;
    DropQueue(*current);
    DropFading(*current);
    Retire(*current);
    current = nullptr;
}

void AnimationState::ClearTracks() { ClearTrack(0); }

// The weight of an entry over what lies below it: 0.1 into a mix of 0.4 gives 0.25. It is 1 when
// nothing fades beneath or the mix has no length, which also avoids dividing by zero.
float AnimationState::MixAlpha(const TrackEntry& e) {
    if (!e.mixingFrom || e.mixDuration <= 0) return 1;
    return std::min(1.0f, e.mixTime / e.mixDuration);
}

// ---------------------------------------------------------------------------
// Time

void AnimationState::Update(float deltaTime) {
    assert(!updating && "AnimationState::Update called from one of its own handlers");
    updating        = true;
    float stateTime = std::max(deltaTime, 0.0f) * std::max(timeScale, 0.0f);
    if (stateTime > 0) AdvanceTrack(stateTime);
    // Runs even when the step is zero, so notices from calls made between frames are still
    // delivered while playback is frozen.
    Deliver();
    updating = false;
}

// Spends the step piece by piece, going round again after each hand-over so that one long update
// can run through several queued entries. remaining is in state time; delays and track times are
// on an entry's own clock, so timeScale converts between them.
void AnimationState::AdvanceTrack(float remaining) {
    while (TrackEntry* e = current) {
        if (e->delay > 0) {
            // Queued on an empty track with a delay: wait on the entry's own clock.
            float dt = remaining * e->timeScale;
            if (dt < e->delay) {
                e->delay -= dt;
                return;
            }
            // Getting here means dt reached a positive delay, so timeScale is not zero. With a
            // delay of 0.5, a scale of 2 and 0.4 remaining, 0.25 is spent waiting and 0.15 is left
            // to play.
            remaining -= e->delay / e->timeScale;
            e->delay = 0;
        }
        // Play until the queued successor's start, or for the whole step.
        float       until    = e->trackTime + remaining * e->timeScale;
        float       used     = remaining;
        TrackEntry* next     = e->next;
        bool        handOver = next && next->delay <= until;
        if (handOver) {
            until = std::max(next->delay, e->trackTime);
            // At scale 1, an entry at 1.9 whose successor starts at 2 uses 0.1 of a 0.3 step, and
            // the successor gets the other 0.2. A start already passed, or a scale of 0, uses
            // nothing.
            used  = e->timeScale > 0 ? std::min(remaining, (until - e->trackTime) / e->timeScale) : 0;
        }
        PlayCurrent(*e, until);
        AdvanceFading(*e, used);
        remaining -= used;
        if (!handOver) break;
        HandOver(*e);
    }
    // An empty entry that has finished its fade shows nothing but the setup pose: the track is done.
    if (current && current->IsEmptyAnimation() && !current->mixingFrom && !current->next && current->delay <= 0) {
        Retire(*current);
        current = nullptr;
    }
}

void AnimationState::PlayCurrent(TrackEntry& e, float until) {
    if (until > e.trackTime) {
        RaisePasses(e, e.trackTime, until, until, true, [](float) { return true; });
        // Set after the passes are raised, because RaisePasses reads it to decide whether a key at
        // time 0 is still due.
        e.advanced = true;
    }
    e.trackTime = std::max(until, e.trackTime);
}

// Walks from the given entry down through those it fades over, moving each outgoing clock and the
// mix above it by the same state time. When a mix completes, everything below it is retired, since
// a fully faded-in entry hides it.
void AnimationState::AdvanceFading(TrackEntry& e, float stateTime) {
    // A handed-over entry's fade is timed to end where the entry ends; the two
    // clocks add the same frames in a different order, so on the fade's last
    // frame the entry's end counts as reached when it is within this much.
    constexpr float EndSlack = 1e-4f;
    TrackEntry*     to       = &e;
    while (TrackEntry* from = to->mixingFrom) {
        if (to->mixDuration <= 0 || to->mixTime >= to->mixDuration) {
            DropFading(*to);
            return;
        }
        const bool  lastFrame = to->mixTime + stateTime >= to->mixDuration;
        const float t0 = from->trackTime, t1 = t0 + stateTime * from->timeScale;
        if (t1 > t0) {
            // An outgoing event counts only while the crossfade, at the moment the
            // event is reached, is still below the entry's threshold.
            const float mix0 = to->mixTime, mixDuration = to->mixDuration, scale = from->timeScale;
            const float threshold = from->eventThreshold;
            RaisePasses(*from, t0, t1, lastFrame ? t1 + EndSlack : t1, !from->interrupted,
                        [=](float t) { return (mix0 + (t - t0) / scale) / mixDuration < threshold; });
            from->advanced = true;
        }
        from->trackTime = t1;
        to->mixTime += stateTime;
        if (lastFrame) {
            DropFading(*to);
            return;
        }
        to = from;
    }
}

void AnimationState::HandOver(TrackEntry& e) {
    TrackEntry* next = e.next;
    e.next           = nullptr;
    // The delay was a time on the outgoing entry's clock. Left in place, AdvanceTrack would take
    // it for a wait and hold the entry back a second time.
    next->delay      = 0;
    next->mixingFrom = &e;  // not interrupted: it may still complete while it fades
    current          = next;
    notices.push_back({NoticeKind::Start, next, {}});
}

template <class Gate>
void AnimationState::RaisePasses(TrackEntry& e, float t0, float t1, float completionEnd, bool completions, Gate gate) {
    const Animation& a          = e.GetAnimation();
    const float      duration   = a.duration;
    const bool       fromStart  = !e.advanced;  // time 0 itself has not been passed yet
    auto             inside     = [&](float t, float last) { return (fromStart ? t >= t0 : t > t0) && t <= last; };
    auto             raiseEvent = [&](const Animation::EventKey& key) {
        notices.push_back(
                        {NoticeKind::Event, &e, {data->events[static_cast<size_t>(key.event)].name, key.text, key.time}});
    };
    auto raiseComplete = [&] { notices.push_back({NoticeKind::Complete, &e, {}}); };
    completions        = completions && !a.IsEmpty();

    if (!e.loop || duration <= 0) {
        for (const auto& key : a.events)
            if (inside(key.time, t1) && gate(key.time)) raiseEvent(key);
        // Fires in the one step that crosses the duration; later steps begin at or beyond it and
        // fail the test.
        if (completions && inside(duration, completionEnd)) raiseComplete();
        return;
    }
    // Loop by loop, in time order: that loop's events, then its completion.
    long long first = std::max(0LL, static_cast<long long>(std::floor(t0 / duration)) - 1);
    long long last  = static_cast<long long>(std::floor(completionEnd / duration));
    for (long long k = first; k <= last; ++k) {
        float start = LoopEnd(k, duration);
        for (const auto& key : a.events) {
            float t = start + key.time;
            if (inside(t, t1) && gate(t)) raiseEvent(key);
        }
        if (completions && inside(LoopEnd(k + 1, duration), completionEnd)) raiseComplete();
    }
}

void AnimationState::Deliver() {
    if (delivering) return;
    delivering = true;
    // Handlers may raise more notices; the loop reaches them too.
    for (size_t i = 0; i < notices.size(); ++i) {
        // Copied, because a handler that sets or queues an animation appends to notices and may
        // move its storage.
        Notice      n = notices[i];
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case NoticeKind::Start:
                e.start.Invoke(e);
                start.Invoke(e);
                break;
            case NoticeKind::Complete:
                e.complete.Invoke(e);
                complete.Invoke(e);
                break;
            case NoticeKind::Event:
                e.event.Invoke(e, n.event);
                event.Invoke(e, n.event);
                break;
            case NoticeKind::End:
                e.end.Invoke(e);
                end.Invoke(e);
                break;
        }
    }
    notices.clear();
    // Entries are freed only after the notices pointing to them are cleared. A caller must not use
    // an entry pointer beyond the Update that delivers its End.
    std::erase_if(entries, [](const std::unique_ptr<TrackEntry>& e) { return e->ended; });
    delivering = false;
}

// ---------------------------------------------------------------------------
// Pose

void AnimationState::Apply(Skeleton& skeleton) {
    if (&skeleton.Data() != data.get()) {
        Debug::LogError("AnimationState of '" + data->name + "' applied to skeleton '" + skeleton.Name() +
                        "' of other data");
        return;
    }
    auto         bones     = skeleton.Bones();
    auto         slots     = skeleton.Slots();
    const size_t boneCount = bones.size(), slotCount = slots.size();
    if (setupPose.size() != boneCount) {
        setupPose.clear();
        for (const auto& b : data->bones) setupPose.push_back(b.setup);
        pose.resize(boneCount);
        target.resize(boneCount);
    }
    colors.resize(slotCount);
    targetColors.resize(slotCount);
    attachments.resize(slotCount);
    // keyed starts empty each time, while wasKeyed still holds the bits of the previous Apply for
    // the comparison at the end.
    keyed.assign(slotCount, 0);
    wasKeyed.resize(slotCount, 0);

    // The entries that still show, oldest first. An entry fully faded in hides all below it.
    chain.clear();
    if (current && current->delay <= 0) {
        for (TrackEntry* x = current; x; x = x->mixingFrom) {
            chain.push_back(x);
            if (MixAlpha(*x) >= 1) break;
        }
    }
    std::reverse(chain.begin(), chain.end());
    for (TrackEntry* x : chain) x->applied = true;

    std::copy(setupPose.begin(), setupPose.end(), pose.begin());
    for (size_t s = 0; s < slotCount; ++s) colors[s] = slots[s].data->color;

    for (size_t i = 0; i < chain.size(); ++i) {
        const TrackEntry& e    = *chain[i];
        const Animation&  anim = e.GetAnimation();
        const float       time = e.AnimationTime();
        // The oldest entry in the chain has a weight of 1, as the walk stopped there, so it is
        // written without blending.
        if (i == 0) {
            anim.PoseBones(time, setupPose, pose);
            for (const auto& t : anim.slots) {
                if (t.color.empty()) continue;
                auto s    = static_cast<size_t>(t.slot);
                colors[s] = Animation::Sample(t.color, time, colors[s]);
                keyed[s] |= KeyedColor;
            }
            continue;
        }
        // Crossfade: blend towards this entry's full pose, where what it leaves
        // unkeyed is the setup pose.
        const float alpha = MixAlpha(e);
        std::copy(setupPose.begin(), setupPose.end(), target.begin());
        anim.PoseBones(time, setupPose, target);
        for (size_t b = 0; b < boneCount; ++b) pose[b] = Blend(pose[b], target[b], alpha);
        for (size_t s = 0; s < slotCount; ++s) targetColors[s] = slots[s].data->color;
        for (const auto& t : anim.slots) {
            if (t.color.empty()) continue;
            auto s          = static_cast<size_t>(t.slot);
            targetColors[s] = Animation::Sample(t.color, time, targetColors[s]);
            keyed[s] |= KeyedColor;
        }
        // A slot keyed only by an older entry has its setup colour as target and fades back to it.
        // Slots that no entry has keyed so far are left out.
        for (size_t s = 0; s < slotCount; ++s)
            if (keyed[s] & KeyedColor) colors[s] = Color::Lerp(colors[s], targetColors[s], alpha);
    }

    // Attachments: the newest entry first, then older ones whose crossfade is
    // still below their threshold override it.
    for (size_t i = chain.size(); i-- > 0;) {
        const TrackEntry& e = *chain[i];
        // The weight that counts is that of the entry directly above. With a threshold of 0.5, an
        // outgoing entry keeps its attachments at weight 0.3 and loses them from 0.5 on; the
        // newest entry is not tested.
        if (i + 1 < chain.size() && MixAlpha(*chain[i + 1]) >= e.attachmentThreshold) continue;
        const float time = e.AnimationTime();
        for (const auto& t : e.GetAnimation().slots) {
            if (t.attachment.empty()) continue;
            auto s         = static_cast<size_t>(t.slot);
            attachments[s] = Animation::Sample(t.attachment, time, slots[s].data->setupAttachment);
            keyed[s] |= KeyedAttachment;
        }
    }

    for (size_t b = 0; b < boneCount; ++b) bones[b].pose = pose[b];
    for (size_t s = 0; s < slotCount; ++s) {
        Skeleton::Slot& slot = slots[s];
        if (keyed[s] & KeyedColor)
            slot.color = colors[s];
        else if (wasKeyed[s] & KeyedColor)
            slot.color = slot.data->color;
        if (keyed[s] & KeyedAttachment)
            slot.attachment = attachments[s];
        else if (wasKeyed[s] & KeyedAttachment)
            slot.attachment = slot.data->setupAttachment;
    }
    wasKeyed.swap(keyed);
}

}  // namespace engine
