#pragma once
// A guard for a scene-wide service that must exist where the guard stands:
// it hands the pointer back, so the caller still returns safely when it is
// null, but a null is a fault and is logged as an error, once per place:
//
//   UIManager* ui = engine::Expect(UIManager::init, "UIManager");
//   if (!ui) return;
//   if (!engine::Expect(ReadLevel::init, "ReadLevel")) return;   // a shared table: the raw pointer
//
// The line reads "src/ui/menu/UIShop.cpp:18: Data is missing (in void UIShop::InitShop())".
// Where a service may legitimately be absent (the pet when none was taken, the
// level scene's objects seen from the menu), test the pointer itself instead.
#include <memory>
#include <source_location>
#include <string_view>

namespace engine {

// Logs `what` as missing at `where`, the first time for that place only.
void ReportMissing(std::string_view what, const std::source_location& where);

template <class T>
T* Expect(T* pointer, std::string_view what, std::source_location where = std::source_location::current()) {
    if (!pointer) ReportMissing(what, where);
    return pointer;
}

template <class T>
T* Expect(const std::shared_ptr<T>& pointer, std::string_view what,
          std::source_location where = std::source_location::current()) {
    return Expect(pointer.get(), what, where);
}

}  // namespace engine
