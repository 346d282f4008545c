/*
 * Gathers the Register calls of the data, SDK and table-loader classes in one function, so
 * start-up code needs a single call and a further class of this kind is added here.
 */
#include "flow/GameComponents.h"

#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "services/SDKFuc.h"

void RegisterGameComponents() {
    Data::Register();
    SDKFuc::Register();
    ReadLevel::Register();
    ReadMonster::Register();
    ReadPlayer::Register();
    ReadProp::Register();
    ReadUpgradeInfo::Register();
    ReadPet::Register();
    ReadRecharge::Register();
    ReadLetter::Register();
}
