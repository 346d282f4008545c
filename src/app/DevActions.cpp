/*
 * Carries out a development command on the running game: it checks that the objects it needs
 * exist, changes the save through Data and redraws the menu from it. DevKeys turns a key press
 * into the same DevCommand that a script line gives, so both meet the same checks and error texts.
 * The checks of an action come before its first write, so a refused command leaves the save
 * untouched.
 */
#include "app/DevActions.h"

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadPet.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIMainWeapons.h"

namespace app {
namespace {

template <class Rows>
std::vector<int> IdsOf(const Rows& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row.ID);
    return ids;
}

// What the menu shows of the save: coins, the start button's level, the level
// select's cards, the weapon panel.
void RefreshMenu() {
    UIManager* manager = UIManager::init;
    // Without a controller there is no menu to redraw; the pages below are optional in the same
    // way, so a page that is absent is passed over.
    if (!manager) return;
    manager->RefreshMoney();
    manager->RefreshShop();
    if (UILevelPage* page = manager->uILevelPage.Get()) page->RefreshAll();
    if (UIMain* menu = manager->uIMain.Get()) {
        menu->UpdateStadgeText();
        if (UIMainWeapons* weapons = menu->uiMainWeapons.Get()) weapons->RefreshMainWeapons();
    }
}

}  // namespace

bool RunDevAction(const DevCommand& command, std::string& error) {
    if (!kDevActions) {
        error = "dev commands exist in development builds only (UV_DEV_ACTIONS)";
        return false;
    }
    Data* data = Data::init;
    if (!data) {
        error = "the save store (Data) is not running";
        return false;
    }
    switch (command.action) {
        case DevAction::OpenLevels:
            if (!ReadLevel::init) {
                error = "the level table is not loaded yet";
                return false;
            }
            // The level count comes from the loaded table, and the redraw is passed as a callback,
            // so Data::OpenAllLevel decides when it runs.
            data->OpenAllLevel(static_cast<int>(ReadLevel::init->Level.size()), RefreshMenu);
            engine::Debug::Log("dev: every level opened");
            return true;
        case DevAction::AddCoins:
            data->AddMoney(command.coins, BaseDefine::CoinReceivedPosition::System);
            RefreshMenu();
            engine::Debug::Log("dev: +" + std::to_string(command.coins) + " coins");
            return true;
        case DevAction::Wipe:
            if (!ReadLevel::init || !ReadProp::init) {
                error = "the level and weapon tables are not loaded yet";
                return false;
            }
            data->ClearSaveData();
            // The lists a fresh launch makes from the tables, so that buying,
            // winning and equipping keep working until the next launch.
            data->InitLevelList(IdsOf(ReadLevel::init->Level));
            data->InitGarageList(IdsOf(ReadProp::init->Prop));
            data->InitUpgradeList(IdsOf(ReadProp::init->Prop));
            // Pets and letters may be missing without stopping the wipe, unlike the level and
            // weapon tables tested above.
            if (ReadPet::init) data->InitPetData(IdsOf(ReadPet::init->Pet));
            if (ReadLetter::init) data->InitLetterData(IdsOf(ReadLetter::init->Letter));
            RefreshMenu();
            engine::Debug::Log("dev: the save was wiped");
            return true;
    }
    return false;
}

void DevKeys::OnPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Input) return;
    std::optional<DevCommand> command;
    // Later lines overwrite earlier ones, so one command at most runs in a frame: F1 and F3 going
    // down together give just the wipe.
    if (engine::Input::GetKeyDown(engine::KeyF1)) command = DevCommand{DevAction::OpenLevels, 0};
    if (engine::Input::GetKeyDown(engine::KeyF2)) command = DevCommand{DevAction::AddCoins, kDevKeyCoins};
    if (engine::Input::GetKeyDown(engine::KeyF3)) command = DevCommand{DevAction::Wipe, 0};
    if (!command) return;
    std::string error;
    if (!RunDevAction(*command, error)) engine::Debug::LogWarning("dev key: " + error);
}

}  // namespace app
