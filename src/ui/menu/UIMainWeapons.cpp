#include "ui/menu/UIMainWeapons.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/Prop_class.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "data/Strings.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Shown.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Runtime.h"
#include "platform/ui/FindNode.h"
#include "services/SDKFuc.h"
#include "ui/menu/MenuWeapons.h"

using namespace engine;

namespace {

// The same number serves as tab, chain and equip slot: 0 injector, 1 rocket, 2 bomb. kChainNames
// and Chain() must keep this order.
constexpr int         kTypes              = static_cast<int>(BaseDefine::WeaponType::Count);
constexpr const char* kChainNames[kTypes] = {"listInjectorID", "listRocketID", "listBombID"};

const Prop_class* Props() { return ReadProp::init.get(); }

// The table row of weapon `id`, or null.
const Prop_struct* RowOf(int id) {
    const Prop_class* props = Props();
    if (!props) return nullptr;
    const int row = props->Get(id);
    return row < 0 ? nullptr : &props->Prop[static_cast<size_t>(row)];
}

// Converts a weapon ID to the table row that CalculateItemPrice, BuyWeapon and EquipWeapon expect;
// -1 when the table is not loaded.
int RowIndexOf(int id) { return Props() ? Props()->Get(id) : -1; }

// Only the first price entry counts, and a weapon without entries costs 0.
int UnlockPrice(const Prop_struct& row) { return row.Price.empty() ? 0 : row.Price[0].Price; }

int Money() { return Data::init ? Data::init->GetMoney() : 0; }

// The comparison includes equality: a weapon with Unlock 5 is still locked while the current level
// is 5 and opens at 6. Without a save nothing counts as locked.
bool IsLocked(const Prop_struct& row) { return Data::init && row.Unlock >= Data::init->GetCurrentLevel(); }

bool IsOwned(int id) { return Data::init && Data::init->GetWeaponIsBuy(id); }

// The upgrades bought for `id` when it has a record.
std::optional<int> UpgradeCount(int id) {
    // No value means that there is no record, which callers treat differently from a count of 0.
    // The count is one less than the level shown: 0 upgrades is LV.1, 3 upgrades is LV.4.
    if (!Data::init || !Data::init->GetIsUpgrade(id)) return std::nullopt;
    const auto info = Data::init->GetUpgradeInfo(id);
    if (!info || info->empty()) return std::nullopt;
    return static_cast<int>((*info)[0]);
}

int UpgradePrice(int id, int level) {
    return ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetPrice(id, level) : 0;
}

int Attack(int id, int level) {
    return ReadUpgradeInfo::instance ? ReadUpgradeInfo::instance->GetAttack(id, level) : 0;
}

// What the current weapon's button (and the tab arrow) costs: the next upgrade of
// an owned weapon, the unlock price of one not owned.
int ActionPrice(const Prop_struct& row) {
    // An owned weapon without an upgrade record pays the table price for level 1; with a record
    // the price comes from UIManager, which takes the table row and not the ID.
    if (!IsOwned(row.ID)) return UnlockPrice(row);
    return UpgradeCount(row.ID) ? UIMainWeapons::CalculateItemPrice(RowIndexOf(row.ID)) : UpgradePrice(row.ID, 1);
}

// Rows with EffectType 1 show two decimals, so 12 becomes "12.00"; others show the plain integer.
std::string AttackText(const Prop_struct& row, int attack) {
    if (row.EffectType != 1) return std::to_string(attack);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(attack));
    return text;
}

// Pierce by place in the rocket chain: the 1st to 6th rocket pierce 3 to 8 zombies.
std::optional<std::string> PierceText(const std::vector<int>& rockets, int id) {
    // Index 0 gives "x3" and index 5 gives "x8". A rocket further back, or an ID outside the
    // chain, gives no value, and the callers then leave their label untouched.
    constexpr int kPierceRanks = 6;
    for (int i = 0; i < kPierceRanks && i < static_cast<int>(rockets.size()); ++i)
        if (rockets[static_cast<size_t>(i)] == id) return "x" + std::to_string(i + 3);
    return std::nullopt;
}

// Picture names are lower case, so an icon "Gun_A" leads to "art/weapons/gun_a_icon.svg". The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string IconPath(const std::string& icon) {
    std::string name = icon;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "art/weapons/" + name + "_icon.svg";
}

void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* text = ref.Get()) text->text = value;
}

void Click() {
    if (AudioHolder* audio = Expect(AudioHolder::init, "AudioHolder")) audio->ClickSound();
}

void Tip(const std::string& text) {
    if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->Tips(text);
}

// The distance between the two amounts without a sign: 120 coins against a price of 200 gives
// "80".
std::string Missing(int money, int price) { return std::to_string(money > price ? money - price : price - money); }

}  // namespace

void UIMainWeapons::Register() { ComponentRegistry::Add<UIMainWeapons>("UIMainWeapons"); }

// Reads the layout fields. The order of a chain carries meaning: its first ID is the type's base
// weapon, its last the fallback for an unusable save entry, and each ID is followed by the weapon
// offered next. The lists are cleared first because the reader appends, so configuring again does
// not double them.
void UIMainWeapons::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    const auto  chain = [&](const char* name, std::vector<int>& ids) {
        bind.Each(name, [&](const FieldValue& value, size_t) {
            const int id = value.As<int>();
            // IDs must be positive because 0 is taken: in the save it stands for the base weapon,
            // and from GetNextWeaponPropID it means that no weapon follows.
            if (id <= 0) value.Fail("a weapon ID");
            // The next weapon is looked up from the first match, so a repeated ID would cut the
            // chain short: in 1, 2, 1, 3 the weapon after 1 would be 2 each time, and 3 would not
            // be reached.
            if (std::count(ids.begin(), ids.end(), id) > 0) value.Error("weapon " + std::to_string(id) + " twice");
            ids.push_back(id);
        });
    };
    listInjectorID.clear();
    listRocketID.clear();
    listBombID.clear();
    chain("listInjectorID", listInjectorID);
    chain("listRocketID", listRocketID);
    chain("listBombID", listBombID);
    bind.Field("weaponDes", weaponDes);
    const auto pictures = [&](const char* name, std::vector<const Sprite*>& sprites) {
        sprites.clear();
        bind.Each(name, [&](const FieldValue& value, size_t) {
            const auto    path   = value.As<std::string>();
            const Sprite* sprite = RenderSystem::Assets().Textures().Load(path);
            if (!sprite) value.Error("no picture at \"" + path + "\"");
            sprites.push_back(sprite);
        });
    };
    // Position matters in both lists. In SelectBtnRes entry 0 is the plate of an unselected tab
    // and entry 1 that of the selected one; in UpgradeBtnRes entry 0 is the affordable look.
    // Either list is used only when it holds exactly two pictures.
    pictures("SelectBtnRes", SelectBtnRes);
    pictures("UpgradeBtnRes", UpgradeBtnRes);
    if (bind.Has("UpgradeBtnRes") && UpgradeBtnRes.size() != 2)
        bind.Error("UpgradeBtnRes", "expected two picture paths (affordable, not affordable)");
    bind.Finish();
}

// Finds the nodes and attaches the click handlers in one go. The tab lists are cleared first, but
// handlers are added on each run, so it is meant to run once for a given set of buttons.
void UIMainWeapons::BindNodes() {
    WeaponSelector.clear();
    WeaponUpgradeArrows.clear();
    WeaponIcon.clear();
    // One tab per weapon type; each has its arrow and its icon.
    for (int t = 0; t < kTypes; ++t) {
        const std::string n   = std::to_string(t);
        UiImage*          tab = FindNode<UiImage>(this, "WeaponSelector" + n);
        WeaponSelector.emplace_back(tab);
        WeaponUpgradeArrows.emplace_back(FindNode<UiImage>(this, "WeaponUpgradeArrow" + n));
        WeaponIcon.emplace_back(FindNode<UiImage>(this, "WeaponIcon" + n));
        // The handler captures t by value, so each tab keeps its own type after the loop has
        // ended.
        if (Button* button = tab->gameObject()->GetComponent<Button>())
            button->onClick.AddListener([this, t] {
                Click();
                SelectWeapon(t);
            });
    }
    SelectWeaponLevelText     = FindNode<Text>(this, "SelectWeaponLevelText");
    SelectWeaponAttackText    = FindNode<Text>(this, "SelectWeaponAttackText");
    SelectWeaponMultipleObj   = FindNode<GameObject>(this, "SelectWeaponMultipleObj");
    SelectWeaponMultipleText  = FindNode<Text>(this, "SelectWeaponMultipleText");
    SelectWeaponThroughObj    = FindNode<GameObject>(this, "SelectWeaponThroughObj");
    SelectWeaponThroughText   = FindNode<Text>(this, "SelectWeaponThroughText");
    SelectWeaponUpgradeBtn    = FindNode<Button>(this, "SelectWeaponUpgradeBtn");
    // The glow effects are the optional nodes of the layout; ShowGlow and InitMainWeapons skip
    // them when absent.
    SelectWeaponUpgradeEffect = FindOptionalNode<SkeletonGraphic>(this, "SelectWeaponUpgradeEffect");
    SelectWeaponPriceText     = FindNode<Text>(this, "SelectWeaponPriceText");
    SelectWeaponLockObj       = FindNode<GameObject>(this, "SelectWeaponLockObj");
    SelectWeaponLockLevelText = FindNode<Text>(this, "SelectWeaponLockLevelText");
    BuyNextWeaponObj          = FindNode<GameObject>(this, "BuyNextWeaponObj");
    nextWeaponIcon            = FindNode<UiImage>(this, "nextWeaponIcon");
    NextWeaponMultipleObj     = FindNode<GameObject>(this, "NextWeaponMultipleObj");
    NextWeaponMultipleText    = FindNode<Text>(this, "NextWeaponMultipleText");
    NextWeaponBomb2           = FindNode<GameObject>(this, "NextWeaponBomb2");
    NextWeaponBomb3           = FindNode<GameObject>(this, "NextWeaponBomb3");
    NextWeaponThroughObj      = FindNode<GameObject>(this, "NextWeaponThroughObj");
    NextWeaponThroughText     = FindNode<Text>(this, "NextWeaponThroughText");
    NextWeaponBuyBtn          = FindNode<Button>(this, "NextWeaponBuyBtn");
    NextWeaponBuyEffect       = FindOptionalNode<SkeletonGraphic>(this, "NextWeaponBuyEffect");
    NextWeaponPriceText       = FindNode<Text>(this, "NextWeaponPriceText");
    NextWeaponLockObj         = FindNode<GameObject>(this, "NextWeaponLockObj");
    NextWeaponLockLevelText   = FindNode<Text>(this, "NextWeaponLockLevelText");
    NextWeaponNameText        = FindNode<Text>(this, "NextWeaponNameText");
    SelectWeaponUpgradeBtn->onClick.AddListener([this] { BtnAction(0); });
    NextWeaponBuyBtn->onClick.AddListener([this] { BtnAction(1); });
}

// Enabling before InitMainWeapons has succeeded draws nothing; the first drawing is left to that
// method.
void UIMainWeapons::OnEnable() {
    // The menu comes back after a level or a page over it: coins, weapons and the
    // current level may all have changed meanwhile.
    if (initialised) RefreshMainWeapons();
}

// Makes the panel ready for use. If a chain is empty it logs an error and leaves initialised
// false, so BtnAction, RefreshMainWeapons and OnEnable keep doing nothing. An ID missing from the
// table is only logged and does not stop the start.
void UIMainWeapons::InitMainWeapons() {
    Bind();
    if (listInjectorID.empty() || listRocketID.empty() || listBombID.empty()) {
        Debug::LogError("严重Bug！没有给主界面的武器界面配置道具数据。");
        return;
    }
    // A chain naming a weapon the table lacks is a layout fault: its tab shows nothing for it.
    for (int type = 0; type < kTypes; ++type)
        for (int id : Chain(type))
            if (Props() && !RowOf(id))
                Debug::LogError("UIMainWeapons: the " + std::string(kChainNames[type]) + " chain names weapon " +
                                std::to_string(id) + ", which the weapon table lacks");
    initialised = true;
    UpdateSelectBtn();
    SelectWeapon(0);
    for (SkeletonGraphic* glow : {SelectWeaponUpgradeEffect.Get(), NextWeaponBuyEffect.Get()})
        if (glow) {
            // The starting animation and loop flag are set before Initialize, so they are in place
            // when the skeleton is set up.
            glow->startingAnimation = kGlowAnim;
            glow->startingLoop      = true;
            glow->Initialize(true);
        }
}

// Makes a tab current and redraws everything that depends on it. SelectBtnIndex has to be set
// first, because UpdateSelectBtn reads it to hide the arrow of the selected tab.
void UIMainWeapons::SelectWeapon(int type) {
    Bind();
    SelectBtnIndex = type;
    if (type >= 0 && type < static_cast<int>(WeaponIcon.size()))
        for (size_t i = 0; i < WeaponIcon.size(); ++i)
            if (UiImage* icon = WeaponIcon[i].Get()) icon->color.a = static_cast<int>(i) == type ? 1 : kDimmedIcon;
    // The tab plates follow the selection when the layout gives both looks.
    if (SelectBtnRes.size() == 2)
        for (size_t i = 0; i < WeaponSelector.size(); ++i)
            if (UiImage* tab = WeaponSelector[i].Get()) tab->sprite = SelectBtnRes[static_cast<int>(i) == type ? 1 : 0];
    UpdateInfoArea(type);
    UpdateSelectBtn();
}

// 0 is the button of the weapon shown, 1 the button of the next weapon in the chain. Clicks before
// a successful InitMainWeapons are dropped.
void UIMainWeapons::BtnAction(int type) {
    if (!initialised) return;
    if (type == 0) ActiveSelectWeapon();
    if (type == 1) ActiveNextWeapon();
}

void UIMainWeapons::RefreshMainWeapons() {
    if (!initialised) return;
    UpdateSelectBtn();
    UpdateInfoArea(SelectBtnIndex);
}

// Decides for each tab whether its arrow announces something affordable: an upgrade of the current
// weapon, or its purchase if it is not owned yet. An unknown or locked weapon gets no arrow.
void UIMainWeapons::UpdateSelectBtn() {
    Bind();
    for (size_t t = 0; t < WeaponSelector.size() && t < WeaponUpgradeArrows.size(); ++t) {
        UiImage* arrow = WeaponUpgradeArrows[t].Get();
        if (!arrow) continue;
        bool               shown = false;
        const Prop_struct* row   = RowOf(GetCurrentWeaponPropID(static_cast<int>(t)));
        if (row && !IsLocked(*row) && Money() >= ActionPrice(*row)) {
            // With LvUp 5, a count of 4 is the top level (4 + 1 >= 5) and hides the arrow, while 3
            // still shows it. A weapon not owned, or owned without a record, has no count and
            // passes.
            const std::optional<int> u = IsOwned(row->ID) ? UpgradeCount(row->ID) : std::nullopt;
            shown                      = !(u && *u + 1 >= row->LvUp);
        }
        // The selected tab needs no arrow, as its offer is already shown on the panel's own
        // button.
        if (static_cast<int>(t) == SelectBtnIndex) shown = false;
        arrow->gameObject()->SetActive(shown);
    }
}

void UIMainWeapons::UpdateInfoArea(int index) {
    Bind();
    const int          id  = GetCurrentWeaponPropID(index);
    const Prop_struct* row = RowOf(id);
    if (!row) return;
    SetText(SelectWeaponAttackText, std::to_string(Attack(id, 1)));
    SetShown(SelectWeaponMultipleObj, row->AtkFrequency > 1);
    if (row->AtkFrequency > 1) SetText(SelectWeaponMultipleText, "x" + std::to_string(row->AtkFrequency));
    SetShown(SelectWeaponThroughObj, index == 1);
    if (index == 1)
        if (auto pierce = PierceText(listRocketID, id)) SetText(SelectWeaponThroughText, *pierce);
    if (IsOwned(id)) {
        UpgradeWeaponInfoWithLV(RowIndexOf(id), id);
        UpdateNextWeaponInfo(index);
        return;
    }
    SetSelectWeaponLV(1, row->LvUp);
    const bool locked = IsLocked(*row);
    SetShown(SelectWeaponUpgradeBtn, !locked);
    SetShown(SelectWeaponLockObj, locked);
    if (locked) {
        SetText(SelectWeaponLockLevelText, std::to_string(row->Unlock));
        ShowGlow(SelectWeaponUpgradeEffect.Get(), false);
    } else {
        SetText(SelectWeaponPriceText, UIManager::Convert(UnlockPrice(*row)));
        ApplyLook(SelectWeaponUpgradeBtn.Get(), SelectWeaponUpgradeEffect.Get(), SelectWeaponPriceText.Get(),
                  UnlockPrice(*row));
    }
    SetShown(BuyNextWeaponObj, false);
}

void UIMainWeapons::UpgradeWeaponInfoWithLV(int propIndex, int propID) {
    Bind();
    if (!Props() || propIndex < 0 || propIndex >= static_cast<int>(Props()->Prop.size())) return;
    const Prop_struct& row = Props()->Prop[static_cast<size_t>(propIndex)];
    const int          id  = propID == 0 ? row.ID : propID;
    SetShown(SelectWeaponLockObj, false);
    if (const std::optional<int> u = UpgradeCount(id)) {
        SetSelectWeaponLV(*u + 1, row.LvUp);
        const bool belowTop = *u < row.LvUp - 1;
        SetShown(SelectWeaponUpgradeBtn, belowTop);
        if (belowTop) {
            const int price = CalculateItemPrice(propIndex);
            SetText(SelectWeaponPriceText, UIManager::Convert(price));
            ApplyLook(SelectWeaponUpgradeBtn.Get(), SelectWeaponUpgradeEffect.Get(), SelectWeaponPriceText.Get(),
                      price);
        } else {
            ShowGlow(SelectWeaponUpgradeEffect.Get(), false);
        }
        SetText(SelectWeaponAttackText, AttackText(row, Attack(id, *u + 1)));
        return;
    }
    SetSelectWeaponLV(1, row.LvUp);
    SetShown(SelectWeaponUpgradeBtn, true);
    const int price = UpgradePrice(id, 1);
    SetText(SelectWeaponPriceText, UIManager::Convert(price));
    ApplyLook(SelectWeaponUpgradeBtn.Get(), SelectWeaponUpgradeEffect.Get(), SelectWeaponPriceText.Get(), price);
}

void UIMainWeapons::UpdateNextWeaponInfo(int type) {
    Bind();
    const int          id  = GetNextWeaponPropID(type);
    const Prop_struct* row = id == 0 ? nullptr : RowOf(id);
    if (!row) {
        SetShown(BuyNextWeaponObj, false);
        return;
    }
    SetShown(BuyNextWeaponObj, true);
    // A missing picture keeps the icon shown before.
    if (UiImage* icon = nextWeaponIcon.Get(); icon && !row->Icon.empty()) icon->SetSprite(IconPath(row->Icon));
    const int rowIndex = RowIndexOf(id);
    // The descriptions are the layout's, keyed by their place in its list.
    SetText(NextWeaponNameText, rowIndex < static_cast<int>(weaponDes.size())
                                    ? Strings::Text("UI/UIMainWeapons:weaponDes[" + std::to_string(rowIndex) + "]",
                                                    weaponDes[static_cast<size_t>(rowIndex)])
                                    : Strings::Content("Prop", row->ID, "Name", row->Name));
    SetShown(NextWeaponMultipleObj, row->AtkFrequency > 1);
    if (row->AtkFrequency > 1) SetText(NextWeaponMultipleText, "x" + std::to_string(row->AtkFrequency));
    if (type == 2) {
        if (listBombID.size() > 1 && listBombID[1] == id) SetShown(NextWeaponBomb2, true);
        if (listBombID.size() > 2 && listBombID[2] == id) SetShown(NextWeaponBomb3, true);
    } else {
        SetShown(NextWeaponBomb2, false);
        SetShown(NextWeaponBomb3, false);
    }
    SetShown(NextWeaponThroughObj, type == 1);
    if (type == 1)
        if (auto pierce = PierceText(listRocketID, id)) SetText(NextWeaponThroughText, *pierce);
    const bool locked = IsLocked(*row);
    SetShown(NextWeaponBuyBtn, !locked);
    SetShown(NextWeaponLockObj, locked);
    if (locked) {
        SetText(NextWeaponLockLevelText, std::to_string(row->Unlock));
        ShowGlow(NextWeaponBuyEffect.Get(), false);
        return;
    }
    SetText(NextWeaponPriceText, UIManager::Convert(UnlockPrice(*row)));
    ApplyLook(NextWeaponBuyBtn.Get(), NextWeaponBuyEffect.Get(), NextWeaponPriceText.Get(), UnlockPrice(*row));
}

void UIMainWeapons::SetSelectWeaponLV(int num, int maxNum) {
    SetText(SelectWeaponLevelText, num >= maxNum ? Strings::Text("weapon.level_max", "LV.MAX")
                                                 : Strings::Format("weapon.level", "LV.{0}", {std::to_string(num)}));
}

// Gives a button the look that matches the coins held: picture, clickability, glow and price
// colour change together. Having exactly the cost counts as affordable. A missing picture leaves
// the old one in place, and a colour that cannot be parsed becomes white.
void UIMainWeapons::ApplyLook(Button* button, SkeletonGraphic* glow, Text* price, int cost) {
    const bool affordable = Money() >= cost;
    if (button) {
        if (UiImage* image = button->gameObject()->GetComponent<UiImage>();
            image && UpgradeBtnRes.size() == 2 && UpgradeBtnRes[affordable ? 0 : 1])
            image->sprite = UpgradeBtnRes[affordable ? 0 : 1];
        button->interactable = affordable;
    }
    ShowGlow(glow, affordable);
    if (price) price->color = HtmlColor::Parse(affordable ? kPriceWhite : kPriceRed).value_or(Color::White());
}

void UIMainWeapons::ShowGlow(SkeletonGraphic* glow, bool show) {
    if (!glow) return;
    // The state is read before SetActive changes it. The animation starts only when the glow goes
    // from hidden to visible, so repeated refreshes do not make a running loop jump back to its
    // start.
    const bool wasShown = glow->gameObject()->ActiveSelf();
    glow->gameObject()->SetActive(show);
    if (show && !wasShown)
        if (AnimationState* state = glow->GetAnimationState()) state->SetAnimation(0, kGlowAnim, true);
}

// ---- chains -----------------------------------------------------------------------

const std::vector<int>& UIMainWeapons::Chain(int type) const {
    // The function returns a reference, so the empty list for an unknown type must be static to
    // outlive the call.
    static const std::vector<int> none;
    switch (type) {
        case 0: return listInjectorID;
        case 1: return listRocketID;
        case 2: return listBombID;
        default: return none;
    }
}

// -1 stands for an empty chain. The first ID is the weapon a slot shows while its save entry is
// "0".
int UIMainWeapons::GetBaseWeaponPropID(int type) const {
    const std::vector<int>& chain = Chain(type);
    return chain.empty() ? -1 : chain.front();
}

int UIMainWeapons::GetMaxWeaponPropID(int type) const {
    const std::vector<int>& chain = Chain(type);
    return chain.empty() ? -1 : chain.back();
}

// Turns the save entry of a slot into a weapon ID. "0" means nothing was chosen yet and gives the
// base weapon without writing it. An entry that is no number, or names a weapon the table lacks,
// is replaced by the last in the chain and saved, so this lookup can change the save. An invalid
// type or empty chain gives 0.
int UIMainWeapons::GetCurrentWeaponPropID(int type) {
    if (type < 0 || type >= kTypes || Chain(type).empty() || !Expect(Data::init, "Data")) return 0;
    const std::string stored = Data::init->GetEquipList(type)[1];
    int               id     = 0;
    const auto [end, ec]     = std::from_chars(stored.data(), stored.data() + stored.size(), id);
    // The whole text has to be consumed: "12x" parses as 12 but stops at the x, so it does not
    // count as a number.
    const bool number        = ec == std::errc() && end == stored.data() + stored.size();
    if (number && id == 0) return GetBaseWeaponPropID(type);
    if (!number || !RowOf(id)) {
        id = GetMaxWeaponPropID(type);
        Data::init->UpdateEquipInfo(type, "true", id);
    }
    return id;
}

// In a chain 11, 12, 13 the current weapon 12 gives 13, while 13 gives 0 because nothing follows.
// A current weapon outside the chain gives 0 too. The bound is written as i + 1 so that the last
// entry is not read past.
int UIMainWeapons::GetNextWeaponPropID(int type) {
    const std::vector<int>& chain = Chain(type);
    if (chain.empty()) return 0;
    const int current = GetCurrentWeaponPropID(type);
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        if (chain[i] == current) return chain[i + 1];
    return 0;
}

// Brings the owned weapons of a chain to one shared upgrade count, with lv as the minimum. The
// first pass finds the highest count, the second raises those below it. With lv 0 and owned
// weapons at 3, 1 and no record, all three end at 3. Weapons not owned are left alone.
void UIMainWeapons::SynchronizeWeaponLV(int type, int lv) {
    if (!Data::init) return;
    const std::vector<int>& chain = Chain(type);
    for (int id : chain)
        if (IsOwned(id))
            if (const std::optional<int> u = UpgradeCount(id)) lv = std::max(lv, *u);
    for (int id : chain) {
        if (!IsOwned(id)) continue;
        const std::optional<int> u = UpgradeCount(id);
        if (!u || *u < lv) Data::init->WeaponUpgrade(id, static_cast<float>(lv), 0, 0, 0);
    }
}

// ---- buying, upgrading, equipping -------------------------------------------------

int UIMainWeapons::CalculateItemPrice(int i) {
    UIManager* manager = Expect(UIManager::init, "UIManager");
    return manager ? manager->CalculateItemPrice(i) : 0;
}

// Passes the purchase on to UIManager. Both callers have already taken the coins and recorded the
// weapon in the save by this point.
void UIMainWeapons::BuyWeapon(int row) {
    // Both weapon lists, the coin labels and the remembered in-level slot follow the purchase.
    if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->BuyWeapon(row);
}

void UIMainWeapons::ActiveSelectWeapon() {
    const int          id  = GetCurrentWeaponPropID(SelectBtnIndex);
    const Prop_struct* row = RowOf(id);
    if (!row || !Expect(Data::init, "Data")) return;
    const int rowIndex = RowIndexOf(id);
    const int money    = Money();
    if (IsOwned(id)) {
        const std::optional<int> u = UpgradeCount(id);
        // The button is hidden at the top level; nothing is sold beyond it.
        if (u && *u + 1 >= row->LvUp) return;
        const int price = ActionPrice(*row);
        if (money < price) {
            Tip(Strings::Format("tip.still_need", "Still need {0}", {Missing(money, price)}));
            Click();
            RefreshMainWeapons();  // the look follows the coins the save holds now
            return;
        }
        const int bought = u ? *u + 1 : 1;
        if (!menu_weapons::PayForWeapon(id, menu_weapons::WeaponPurchase::Upgrade, price, bought)) return;
        if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->RefreshMoney();
        if (AudioHolder* audio = Expect(AudioHolder::init, "AudioHolder")) audio->PlaySound(audio->upgradeClip);
        SynchronizeWeaponLV(SelectBtnIndex, 0);
        UpgradeWeaponInfoWithLV(rowIndex, id);
        // The menu's slot card beside the panel, the lists and the shop show the new level too.
        if (UIManager* manager = Expect(UIManager::init, "UIManager")) manager->RefreshShop();
        try {
            DeviceId* device = Runtime::Current().Service<DeviceId>();
            if (SDKFuc::instance && device)
                SDKFuc::instance->LogEvent(
                    "UpgradeWeapon:" + row->Name,
                    {{"UserID", device->Value()}, {"WeaponName", row->Name}, {"WeaponLV", std::to_string(bought + 1)}});
        } catch (const std::exception& ex) {
            Debug::LogWarning(std::string("UIMainWeapons: the upgrade report failed: ") + ex.what());
        } catch (...) {
            Debug::LogWarning("UIMainWeapons: the upgrade report failed");
        }
    } else {
        // A locked weapon has no button; it cannot be bought before its level is cleared.
        if (IsLocked(*row)) return;
        Click();
        const int price = UnlockPrice(*row);
        if (money < price) {
            Tip(Strings::Format("tip.no_coins", "You don't have enough coins! Still need {0}",
                                {Missing(money, price)}));
            Click();
            RefreshMainWeapons();  // the look follows the coins the save holds now
            return;
        }
        if (!menu_weapons::PayForWeapon(id, menu_weapons::WeaponPurchase::Buy, price)) return;
        BuyWeapon(rowIndex);
        SynchronizeWeaponLV(SelectBtnIndex, 0);
        // A slot may already store the weapon it shows (one the table lacked was
        // replaced by the chain's last); it is in place then, not "already equipped".
        if (Data::init->GetEquipList(SelectBtnIndex)[1] == std::to_string(id))
            UpdateInfoArea(SelectBtnIndex);
        else
            EquipWeapon(rowIndex);
        UpdateNextWeaponInfo(SelectBtnIndex);
    }
    UpdateSelectBtn();
}

void UIMainWeapons::ActiveNextWeapon() {
    const int id = GetNextWeaponPropID(SelectBtnIndex);
    if (id == 0) return;
    const Prop_struct* row = RowOf(id);
    if (!row || !Expect(Data::init, "Data")) return;
    if (!IsLocked(*row)) {
        Click();
        const int money = Money();
        const int price = UnlockPrice(*row);
        if (money < price) {
            Tip(Strings::Format("tip.still_need", "Still need {0}", {Missing(money, price)}));
            Click();
            RefreshMainWeapons();  // the look follows the coins the save holds now
            return;
        }
        if (!menu_weapons::PayForWeapon(id, menu_weapons::WeaponPurchase::Buy, price)) return;
        BuyWeapon(RowIndexOf(id));
        SynchronizeWeaponLV(SelectBtnIndex, 0);
        EquipWeapon(RowIndexOf(id));
        UpdateNextWeaponInfo(SelectBtnIndex);
    }
    UpdateSelectBtn();
}

void UIMainWeapons::EquipWeapon(int propIndex) {
    Click();
    if (!Props() || propIndex < 0 || propIndex >= static_cast<int>(Props()->Prop.size()) || !Expect(Data::init, "Data"))
        return;
    const int id = Props()->Prop[static_cast<size_t>(propIndex)].ID;
    if (!IsOwned(id)) {
        Tip(Strings::Text("tip.not_purchased", "Not purchased!"));
        return;
    }
    if (HasEquiped(id)) {
        Tip(Strings::Text("tip.already_equipped", BaseDefine::Tips_Shop_Eqipped));
        return;
    }
    if (SelectBtnIndex < 0 || SelectBtnIndex >= kTypes) return;
    Data::init->UpdateEquipInfo(SelectBtnIndex, "true", id);
    UpdateInfoArea(SelectBtnIndex);
}

// Compares the stored text in all slots. A slot still at "0" shows its base weapon but does not
// match that weapon's ID, so a base weapon can still be equipped explicitly.
bool UIMainWeapons::HasEquiped(int id) {
    if (!Expect(Data::init, "Data")) return false;
    const std::string text = std::to_string(id);
    for (int slot = 0; slot < kTypes; ++slot)
        if (Data::init->GetEquipList(slot)[1] == text) return true;
    return false;
}

// Hands out a free starting weapon: it records it as owned and equips it without taking coins or
// redrawing. weaponIndex is a table row. The result is true only if a slot was filled.
bool UIMainWeapons::AutoEquipWeapon(int weaponIndex) {
    if (!Props() || weaponIndex < 0 || weaponIndex >= static_cast<int>(Props()->Prop.size()) ||
        !Expect(Data::init, "Data"))
        return false;
    const Prop_struct& row = Props()->Prop[static_cast<size_t>(weaponIndex)];
    for (int slot = 0; slot < kTypes; ++slot) {
        // Three conditions must hold together: the slot still stores "0", the weapon is first in
        // that slot's chain, and its unlock price is 0. A slot with a chosen weapon is therefore
        // not overwritten.
        if (Data::init->GetEquipList(slot)[1] != "0" || GetBaseWeaponPropID(slot) != row.ID || UnlockPrice(row) != 0)
            continue;
        Data::init->WeaponBuy(row.ID);
        Data::init->UpdateEquipInfo(slot, "true", row.ID);
        return true;
    }
    return false;
}
