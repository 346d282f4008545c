#pragma once
// The interface controls. A page is a tree of objects under a Canvas, each
// placed by a RectTransform and drawn by its graphics:
//
//   Canvas, CanvasScaler          the root and its scale (Canvas.h, CanvasScaler.h)
//   RectTransform                 anchors, pivot, position, size (RectTransform.h)
//   Image (UiImage), Text         what is drawn (UiImage.h, Text.h, RichText.h)
//   Button                        clicks (Button.h, ClickEvent.h)
//   ScrollRect, RectMask2D        scrolling lists (ScrollRect.h, RectMask2D.h)
//   HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
//   ContentSizeFitter             automatic placement (LayoutGroup.h and the others)
//   CanvasGroup                   fading and switching off whole subtrees
//   Animator                      property animations in states (Animator.h)
//
// The EventSystem (EventSystem.h) routes fingers to them; pages bind their
// fields with FindNode (FindNode.h); scripts tap and read nodes through
// UiScript (UiScript.h); UiLayout loads a layout file.
//
// The host, once per process, before any layout is built:
//   RegisterUiComponents();
// and per runtime, after the InputSystem:
//   runtime.AddSystem(std::make_unique<EventSystem>());
namespace engine {

// Registers every component above with the ComponentRegistry under its
// layout type name ("Canvas", "Image", "Text", "Button", ...).
void RegisterUiComponents();

}  // namespace engine
