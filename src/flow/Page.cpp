/*
 * Sends both start hooks through Bind, whose flag stops BindNodes from running again once it has
 * succeeded.
 */
#include "flow/Page.h"

#include "platform/core/GameObject.h"

void Page::SetActive(bool value) { gameObject()->SetActive(value); }

void Page::ResolveReferences(engine::GameObject*) { Bind(); }
void Page::Awake() { Bind(); }

void Page::Bind() {
    if (bound) return;
    BindNodes();
    bound = true;
}
