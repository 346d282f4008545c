#pragma once
// Shows or hides what a reference points at, and does nothing when it points at
// nothing: a node a reduced layout leaves out, an object already destroyed.
//
//   engine::SetShown(pausePanel, true);   // a Ref<GameObject>
//   engine::SetShown(buyButton, false);   // a Ref<Button>: the object it sits on
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

template <class C>
void SetShown(const Ref<C>& part, bool shown) {
    if (C* c = part.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace engine
