/*
 * Runs coroutines cooperatively by polling a wait record that each one leaves in its promise. A
 * `co_await` inside a routine reaches the transforms at the bottom, which read the clock through
 * the resuming scheduler and fill that record; ResumeDue later tests it and calls Resume, and
 * Finish settles whatever ended. Nested routines are separate entries linked by id in both
 * directions, and the end of a child resumes its parent directly. Ended entries stay in the
 * containers until Compact runs at the end of ResumeDue, so lookups must check the stopped flag.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/io/AsyncOperation.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {
// One pointer shared by all schedulers and not thread-local, so routines have to be resumed on a
// single thread. It is null while no routine runs.
RoutineScheduler* resumingScheduler = nullptr;

// Makes the scheduler visible to the await transforms while a routine runs and
// restores the previous one afterwards (routines can start routines).
struct ResumingScope {
    RoutineScheduler* previous;
    explicit ResumingScope(RoutineScheduler* s) : previous(resumingScheduler) { resumingScheduler = s; }
    ~ResumingScope() { resumingScheduler = previous; }
};
}  // namespace

RoutineScheduler* RoutineScheduler::Resuming() { return resumingScheduler; }

RoutineScheduler::~RoutineScheduler() {
    // A coroutine handle does not own its frame, so frames still suspended are destroyed by hand.
    // Finish and Compact null the handles they destroy, which prevents a double destroy here.
    for (auto& e : entries)
        if (e->handle) e->handle.destroy();
}

Coroutine RoutineScheduler::Start(ObjectId owner, std::string name, Routine routine, std::string label) {
    // The empty handle returned here counts as done, so a parent awaiting an invalid routine
    // simply goes on.
    if (!routine.IsValid()) return {};
    auto entry             = std::make_unique<Entry>();
    entry->id              = nextId++;
    entry->owner           = owner;
    entry->name            = std::move(name);
    entry->label           = std::move(label);
    entry->handle          = routine.Release();
    entry->status          = std::make_shared<RoutineStatus>();
    entry->status->entryId = entry->id;
    Entry* raw             = entry.get();
    // The entry is registered before its first run because code in that run may already look it
    // up, for instance to stop it by name or by owner.
    byId.emplace(raw->id, raw);
    byOwner.emplace(owner, raw->id);
    entries.push_back(std::move(entry));
    Coroutine handle(raw->status);
    // The routine may end within this call; the returned handle then already reports done, since
    // it shares the status object.
    Resume(*raw);
    return handle;
}

bool RoutineScheduler::StartNested(Routine nested, RoutineWait& parentWait) {
    assert(current && "nested routines start from inside a running routine");
    Entry*    parent = current;
    Coroutine child  = Start(parent->owner, {}, std::move(nested), parent->label);
    // The links are set only after the child's first run. A child that ends during it has no
    // parent yet, so Finish does not try to resume the parent, which is still running at this
    // point.
    if (child.IsDone()) return false;
    Entry* childEntry  = Find(child.Status()->entryId);
    childEntry->parent = parent->id;
    parent->child      = childEntry->id;
    parentWait.kind    = RoutineWait::Kind::Routine;
    parentWait.routine = child.Status();
    return true;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A wait begun on frame 100 is first tested on frame 101, so a predicate is not called on the
    // frame that created it. Waiting for another routine is exempt: the waiter can go on in the
    // same pass if its turn comes after that routine ended.
    if (w.kind != RoutineWait::Kind::Routine && clock.frame <= w.afterFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::ScaledSeconds: return clock.scaledTime >= w.until;
        case RoutineWait::Kind::RealSeconds: return clock.unscaledTime >= w.until;
        case RoutineWait::Kind::Until: return w.predicate();
        case RoutineWait::Kind::Operation: return !w.operation || w.operation->IsDone();
        case RoutineWait::Kind::Routine: return !w.routine || w.routine->done;
    }
    return true;
}

void RoutineScheduler::Resume(Entry& e) {
    // Resuming a coroutine that is already at its final suspend point is undefined behaviour,
    // hence the done() test.
    if (e.stopped || !e.handle || e.handle.done()) return;
    Entry* outer            = current;
    current                 = &e;
    e.running               = true;
    // The old wait is cleared first, because the next `co_await` writes its own record during
    // resume().
    e.handle.promise().wait = {};
    {
        ResumingScope scope(this);
        e.handle.resume();
    }
    // Both are restored before Finish, which destroys the frame only when the entry is not running
    // and may itself resume the parent.
    e.running = false;
    current   = outer;

    // The exception goes no further than the log: a parent awaiting this routine is resumed as
    // after a normal end.
    if (auto error = e.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Debug::LogError("routine " + (e.name.empty() ? std::string("(unnamed)") : e.name) + " on " + e.label +
                            " failed: " + ex.what());
        } catch (...) {
            Debug::LogError("routine " + (e.name.empty() ? std::string("(unnamed)") : e.name) + " on " + e.label +
                            " failed with an unknown exception");
        }
        Finish(e);
        return;
    }
    // A routine stopped during its own run has kept its frame until now; this second Finish
    // destroys it.
    if (e.stopped || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    // Passes a second call while the frame still exists, which is the case of a routine stopped
    // while running.
    if (e.status->done && !e.handle) return;
    e.stopped      = true;
    e.status->done = true;
    if (e.child)
        if (Entry* child = Find(e.child)) StopEntry(*child);
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    dirty = true;
    // A parent waiting on this nested routine goes on in the same frame, as if
    // the nested code had been part of it.
    if (e.parent) {
        Entry* parent = Find(e.parent);
        // With A awaiting B and B awaiting C, the end of C resumes B; if B then ends, A resumes
        // too, all within one frame.
        e.parent      = 0;
        if (parent && !parent->stopped && parent->child == e.id) {
            parent->child = 0;
            Resume(*parent);
        }
    }
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (e.stopped) return;
    e.parent = 0;  // a stopped child does not wake its parent
    Finish(e);
}

void RoutineScheduler::StopByName(ObjectId owner, std::string_view name) {
    auto                  range = byOwner.equal_range(owner);
    // Ids are copied first because stopping destroys frames, and destructors of their locals could
    // start routines and rehash byOwner, invalidating the iterators. An empty name matches
    // nothing; every live routine of the owner with the given name is stopped.
    std::vector<uint64_t> ids;
    for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second);
    for (uint64_t id : ids)
        if (Entry* e = Find(id); e && !e->stopped && !e->name.empty() && e->name == name) StopEntry(*e);
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    if (!routine.IsValid() || routine.IsDone()) return;
    if (Entry* e = Find(routine.Status()->entryId)) StopEntry(*e);
}

void RoutineScheduler::StopAll(ObjectId owner) {
    auto                  range = byOwner.equal_range(owner);
    std::vector<uint64_t> ids;
    for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second);
    // Nested routines carry their parent's owner, so they are in this list too; those already
    // stopped through their parent are skipped.
    for (uint64_t id : ids)
        if (Entry* e = Find(id); e && !e->stopped) StopEntry(*e);
}

void RoutineScheduler::ResumeDue() {
    // Routines started while this runs wait for the next frame: iterate over the
    // ids present now.
    std::vector<uint64_t> snapshot;
    snapshot.reserve(entries.size());
    for (auto& e : entries)
        if (!e->stopped) snapshot.push_back(e->id);
    for (uint64_t id : snapshot) {
        Entry* e = Find(id);
        // A parent with a nested child is not polled; Finish of the child resumes it.
        if (!e || e->stopped || e->child) continue;
        if (IsDue(*e)) Resume(*e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty) return;
    dirty = false;
    // A stopped routine that was running when it was stopped is destroyed here,
    // once it has suspended.
    for (auto& e : entries)
        if (e->stopped && e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    // A partition keeps the removed entries intact at the tail, where the loop below still reads
    // their ids and owners; std::remove_if would leave them moved-from. The survivors keep their
    // starting order.
    auto keep = std::stable_partition(entries.begin(), entries.end(),
                                      [](const auto& e) { return !(e->stopped && !e->handle); });
    for (auto it = keep; it != entries.end(); ++it) {
        Entry* e = it->get();
        byId.erase(e->id);
        auto range = byOwner.equal_range(e->owner);
        for (auto o = range.first; o != range.second; ++o)
            if (o->second == e->id) {
                // The erase invalidates the iterator, so the loop must end here; each id is listed
                // once.
                byOwner.erase(o);
                break;
            }
    }
    entries.erase(keep, entries.end());
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    // A parent and the nested child it awaits count as two.
    for (auto& e : entries)
        if (!e->stopped) ++n;
    return n;
}

size_t RoutineScheduler::CountFor(ObjectId owner) const {
    size_t n     = 0;
    auto   range = byOwner.equal_range(owner);
    for (auto it = range.first; it != range.second; ++it) {
        auto found = byId.find(it->second);
        if (found != byId.end() && !found->second->stopped) ++n;
    }
    return n;
}

// ---- await transforms ------------------------------------------------------

namespace {
const FrameClock& ClockOf() {
    RoutineScheduler* s = RoutineScheduler::Resuming();
    assert(s && "routines run only under a scheduler");
    return s->Clock();
}
}  // namespace

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    const FrameClock& c = ClockOf();
    // At scaled time 10.0 on frame 100, a wait of 0.5 gives until = 10.5 and is due on the first
    // later frame whose scaled time is at least 10.5.
    wait                = {RoutineWait::Kind::ScaledSeconds, c.scaledTime + w.seconds, c.frame};
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const FrameClock& c = ClockOf();
    wait                = {RoutineWait::Kind::RealSeconds, c.unscaledTime + w.seconds, c.frame};
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::NextFrame, 0, ClockOf().frame};
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait           = {RoutineWait::Kind::Until, 0, ClockOf().frame};
    wait.predicate = std::move(w.predicate);
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
    wait           = {RoutineWait::Kind::Operation, 0, ClockOf().frame};
    wait.operation = std::move(operation);
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine nested) {
    RoutineScheduler* s = RoutineScheduler::Resuming();
    assert(s);
    // The wait is written before the child runs: the child may finish at once.
    RoutineWait childWait;
    bool        mustWait = s->StartNested(std::move(nested), childWait);
    // The child ended in its first run, so the parent continues without suspending.
    if (!mustWait) return {true};
    wait = std::move(childWait);
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const Coroutine& started) {
    if (started.IsDone()) return {true};
    wait         = {RoutineWait::Kind::Routine, 0, ClockOf().frame};
    wait.routine = started.Status();
    return {false};
}

}  // namespace engine
