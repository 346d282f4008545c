#pragma once
// Time-sliced routines as C++20 coroutines.
//
//   Routine UILoading::LoadGame() {
//       while (loadingBarV < 100) { loadingBarV += 2; co_await WaitForSeconds(0.004f); }
//   }
//   StartCoroutine(LoadGame());                 // runs at once up to its first wait
//   StartCoroutine("TimeDown", TimeDown());     // can be stopped by name
//
// What a routine can wait for:
//   WaitForSeconds(s)          scaled game time; at least one frame, also for tiny s;
//                              stands still while the time scale is 0
//   WaitForSecondsRealtime(s)  unscaled time; at least one frame
//   NextFrame()                the next frame
//   WaitUntil(predicate)       checked once per frame from the next frame on
//   std::shared_ptr<AsyncOperation>   until it is done
//   another Routine            runs it nested; the caller goes on when it ends
//   a Coroutine                a routine started elsewhere; goes on when it ends
// Routines resume once per frame after Update (see Runtime). An exception thrown
// inside a routine is logged and ends that routine only. Routines belong to the
// component that started them; see Component.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// Shared between a running routine and the handles that observe it.
struct RoutineStatus {
    bool     done    = false;  // finished, failed or stopped
    uint64_t entryId = 0;
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

// A handle to a started routine: can be awaited, stopped, asked whether done.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineStatus> s) : status(std::move(s)) {}
    bool                                  IsValid() const { return status != nullptr; }
    bool                                  IsDone() const { return !status || status->done; }
    const std::shared_ptr<RoutineStatus>& Status() const { return status; }

private:
    std::shared_ptr<RoutineStatus> status;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Operation, Routine };
    Kind                            kind       = Kind::None;
    double                          until      = 0;
    uint64_t                        afterFrame = 0;  // resume only on a later frame
    std::function<bool()>           predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineStatus>  routine;
};

class Routine {
public:
    struct promise_type {
        RoutineWait        wait;
        std::exception_ptr error;

        Routine             get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void                return_void() {}
        void                unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Each transform records what the routine waits for and suspends it;
        // the scheduler checks the record once per frame.
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(std::shared_ptr<AsyncOperation> operation);
        Awaiter await_transform(Routine nested);
        Awaiter await_transform(const Coroutine& started);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&)            = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool   IsValid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

}  // namespace engine
