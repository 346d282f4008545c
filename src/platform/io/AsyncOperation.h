#pragma once
// Something that completes over frames: a scene load, a file request. Routines
// can co_await it; the awaiting routine resumes on the first frame it is done.
namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation()    = default;
    virtual bool  IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
