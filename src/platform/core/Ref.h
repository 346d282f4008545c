#pragma once
// A handle to an object or component that may be destroyed while it is held.
// Holds the id, never a pointer: Get() is null once the end-of-frame
// destruction has removed the target. Hold Ref<T> across frames; hold raw
// pointers only within one call.
#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* target) : id(target ? target->GetInstanceID() : kNoObject) {}  // NOLINT

    T* Get() const {
        // Ids are never reused, so the object behind a live id is the one this
        // handle was made from and therefore a T.
        return id == kNoObject ? nullptr : static_cast<T*>(Object::FindById(id));
    }
    T*       operator->() const { return Get(); }
    T&       operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }

    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { id = kNoObject; }

private:
    ObjectId id = kNoObject;
};

}  // namespace engine
