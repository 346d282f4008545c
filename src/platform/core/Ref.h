#pragma once
// A handle to an object or component that may be destroyed while it is held.
// Holds the id, never a pointer: Get() is null once the end-of-frame
// destruction has removed the target. Hold Ref<T> across frames; hold raw
// pointers only within one call.
//
// -> and * are for a target that must be alive: using them on a handle whose
// object is gone (or that was never set) is a programmer error, asserted with
// the handle's type and id. Checked() does the same and also names the line
// that called it. Where the object may legitimately be gone, test Get().
#include <cstddef>
#include <source_location>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

namespace engine {

// Writes "Ref<type>: ..." to stderr and the log, then aborts (see Ref.cpp).
[[noreturn]] void DeadRef(std::string_view type, ObjectId id, const std::source_location* where);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                // NOLINT: reads like a pointer
    Ref(T* target) : id(target ? target->GetInstanceID() : kNoObject) {}  // NOLINT

    T* Get() const {
        // Ids are never reused, so the object behind a live id is the one this
        // handle was made from and therefore a T.
        return id == kNoObject ? nullptr : static_cast<T*>(Object::FindById(id));
    }
    T*       operator->() const { return Check(nullptr); }
    T&       operator*() const { return *Check(nullptr); }
    T*       Checked(std::source_location where = std::source_location::current()) const { return Check(&where); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }

    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { id = kNoObject; }

private:
    T* Check([[maybe_unused]] const std::source_location* where) const {
        T* target = Get();
#ifndef NDEBUG
        if (!target) DeadRef(TypeName<T>(), id, where);
#endif
        return target;
    }

    ObjectId id = kNoObject;
};

}  // namespace engine
