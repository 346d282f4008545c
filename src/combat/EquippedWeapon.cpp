/*
 * Fills and shows one weapon slot from a row of the weapon table. Bind looks up the slot's child
 * nodes once, and the fill and show methods then work through those references, skipping an icon
 * or text that is not there. Binding therefore has to come before a fill, or the slot gets its
 * weaponID but no picture or count.
 */
#include "combat/EquippedWeapon.h"

#include <cctype>

#include "data/ReadProp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/ui/FindNode.h"

using namespace engine;

void EquippedWeapon::Register() { ComponentRegistry::Add<EquippedWeapon>("EquippedWeapon"); }

void EquippedWeapon::Bind() {
    // Awake and ResolveReferences both call this, so whichever runs first does the lookup and the
    // other returns here.
    if (bound) return;
    equippedImage = FindNode<UiImage>(this, "equippedImage");
    equippedText  = FindNode<Text>(this, "equippedText");
    // Only the shop's and main menu's slots have a remove button.
    if (gameObject()->transform()->Find("equippedX")) equippedX = FindNode<GameObject>(this, "equippedX");
    bgImage = gameObject()->GetComponent<UiImage>();
    bound   = true;
}

void EquippedWeapon::Awake() { Bind(); }
void EquippedWeapon::ResolveReferences(GameObject*) { Bind(); }

void EquippedWeapon::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("ID", ID).In(0, 2, "a slot number");
    bind.Finish();
}

void EquippedWeapon::InitEquippedWeapon_UILevel(int index) {
    // An empty table rejects every index, and the return comes before any change to the slot.
    if (!ReadProp::init || index < 0 || index >= static_cast<int>(ReadProp::init->Prop.size())) {
        Debug::LogError("EquippedWeapon.InitEquippedWeapon_UILevel: slot " + std::to_string(ID) +
                        " has no weapon row " + std::to_string(index));
        return;
    }
    const Prop_struct& row = ReadProp::init->Prop[static_cast<size_t>(index)];
    ActiveUI(true);
    if (UiImage* icon = equippedImage.Get()) icon->SetSprite(IconPath(row.Icon));
    weaponID = row.ID;
    if (Text* text = equippedText.Get()) {
        // Only the first limit entry is read. A missing list is treated like -1 and shows no text,
        // while a limit of 0 shows "0".
        const int basis = row.NumLimit.empty() ? -1 : row.NumLimit[0].BasisNum;
        text->text      = basis == -1 ? "" : std::to_string(basis);
        text->color     = HtmlColor::Parse(kLimitColor).value_or(Color::White());
    }
}

std::string EquippedWeapon::IconPath(const std::string& icon) {
    std::string name = icon;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "art/weapons/" + name + "_icon.svg";
}

void EquippedWeapon::ActiveUI(bool bActive) {
    gameObject()->SetActive(bActive);
    if (UiImage* icon = equippedImage.Get()) icon->gameObject()->SetActive(bActive);
}
