#include "platform/core/Object.h"

namespace engine {
namespace {

struct Registry {
    ObjectId                              next = 1;
    std::unordered_map<ObjectId, Object*> live;
};

// The one table that maps ids to live objects. Ids count up for the whole
// process, so an id is never handed out twice even across runtimes in tests.
Registry& Objects() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : id(Objects().next++) { Objects().live.emplace(id, this); }

Object::~Object() { Objects().live.erase(id); }

Object* Object::FindById(ObjectId objectId) {
    auto& live = Objects().live;
    auto  it   = live.find(objectId);
    return it == live.end() ? nullptr : it->second;
}

}  // namespace engine
