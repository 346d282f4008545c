#pragma once
// Holds every running routine, keyed by the id of the component that owns it,
// resumes the ones whose wait is over once per frame, and destroys them when
// they end, are stopped, or their owner goes away.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace engine {

struct FrameClock {
    double   scaledTime   = 0;
    double   unscaledTime = 0;
    uint64_t frame        = 0;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&)            = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine and runs it up to its first wait. `label` names the owner
    // in error messages.
    Coroutine Start(ObjectId owner, std::string name, Routine routine, std::string label);
    void      StopByName(ObjectId owner, std::string_view name);
    void      Stop(const Coroutine& routine);
    void      StopAll(ObjectId owner);

    // Resumes the routines whose wait is over. Called once per frame.
    void ResumeDue();

    size_t Count() const;
    size_t CountFor(ObjectId owner) const;

    // The scheduler of the routine being resumed right now; the await
    // transforms use it to read the clock and to start nested routines.
    static RoutineScheduler* Resuming();
    const FrameClock&        Clock() const { return clock; }

    // Starts `nested` as the child of the routine being resumed. Returns true
    // when the child is still running and the parent must wait for it.
    bool StartNested(Routine nested, RoutineWait& parentWait);

private:
    struct Entry {
        uint64_t                       id    = 0;
        ObjectId                       owner = kNoObject;
        std::string                    name;
        std::string                    label;
        Routine::Handle                handle;
        std::shared_ptr<RoutineStatus> status;
        uint64_t                       parent  = 0;  // the entry awaiting this one nested
        uint64_t                       child   = 0;  // the nested entry this one awaits
        bool                           running = false;
        bool                           stopped = false;
    };

    bool   IsDue(const Entry& e) const;
    void   Resume(Entry& e);  // runs it to its next wait, then settles it
    void   Finish(Entry& e);
    void   StopEntry(Entry& e);
    Entry* Find(uint64_t id);
    void   Compact();

    const FrameClock&                           clock;
    std::vector<std::unique_ptr<Entry>>         entries;
    std::unordered_map<uint64_t, Entry*>        byId;
    std::unordered_multimap<ObjectId, uint64_t> byOwner;
    uint64_t                                    nextId  = 1;
    Entry*                                      current = nullptr;
    bool                                        dirty   = false;
};

}  // namespace engine
