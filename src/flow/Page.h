#pragma once
// A screen or panel of the interface that the game-flow controller (UIManager)
// shows and hides. A page binds its fields to nodes below its object by name,
// once, as soon as the layout is built (ResolveReferences) or the page wakes,
// whichever comes first; a page method that may run before either calls Bind()
// itself:
//
//   class UIShop : public Page {
//   public:
//       engine::Ref<engine::Text> coinValue;
//       static void Register() { engine::ComponentRegistry::Add<UIShop>("UIShop"); }
//   private:
//       void BindNodes() override { coinValue = engine::FindNode<engine::Text>(this, "coinValue"); }
//   };
//
// A missing node throws TemplateError out of BindNodes (see FindNode); the page
// then counts as unbound and the next Bind() tries again.
#include "platform/core/Component.h"

class Page : public engine::Component {
public:
    // Shows or hides the page's object.
    virtual void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

protected:
    // Runs BindNodes the first time it succeeds; later calls do nothing.
    void Bind();
    // Looks up the page's nodes (FindNode) and wires its buttons. A page without
    // nodes of its own keeps the default.
    virtual void BindNodes() {}

private:
    bool bound = false;
};
