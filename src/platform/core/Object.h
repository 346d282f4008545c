#pragma once
// Base of everything the runtime tracks by id: game objects and components.
// Ids are never reused, so an id that no longer resolves means "destroyed"
// (see Ref<T>). The registry resolves ids while the object lives; it forgets
// them at the end-of-frame destruction, not before.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

using ObjectId                      = uint64_t;
inline constexpr ObjectId kNoObject = 0;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&)            = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return id; }

    // Resolves a live object by id; null when it was destroyed or never existed.
    static Object* FindById(ObjectId id);

    // True once Destroy() was called on it (or on an owner); it still resolves
    // until the end of the frame.
    bool IsDestroying() const { return destroying; }

private:
    friend class Runtime;
    friend class GameObject;
    ObjectId id;
    bool     destroying = false;
};

}  // namespace engine
