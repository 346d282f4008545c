// The faults of the layout rules that are meant, each with its reason, and the
// ones known and not yet mended. Add to the first list only what a player is
// meant to see that way; the second list only shrinks.
#include "layout/LayoutRules.h"

namespace layout_check {

namespace {
constexpr const char* kVictory = "Canvas/UILevel/level_SettlementGB/level_settlement_promptBox_victoryObj/";
}

const std::vector<Exception>& Exceptions() {
    static const std::string            box     = kVictory;
    static const std::string            coin    = box + "level_settlement_promptBox_victory_reward_coinText";
    static const std::string            petName = box + "petItem/Name", next = box + "level_NextBtn";
    static const std::string            nextLabel = next + "/level_NextBtnLabel", petLabel = box + "PetBtn/PetBtnLabel";
    static const std::string            petBtn = box + "PetBtn";
    static const std::vector<Exception> list   = {
          // A won pet's card is opaque and stands in front of the reward line until its button closes it.
        {"text.overlap", "*", "*", coin.c_str(), petName.c_str(),
           "the pet card stands in front of the reward line while it is read"},
        // While the pet card waits, its button takes the place of NEXT; NEXT is back when the card closes.
        {"covered", "*", "*", next.c_str(), petBtn.c_str(), "the pet card's button stands in for NEXT while it waits"},
        {"text.overlap", "*", "*", nextLabel.c_str(), petLabel.c_str(),
           "the pet card's button stands in for NEXT while it waits"},
    };
    return list;
}

const std::vector<Exception>& StillOpen() {
    static const std::vector<Exception> list = {
        // The main menu's weapon slots: a slot's "+" picture stays active under the small card that covers it
        // once a weapon is equipped; the slot code does not hide it yet.
        {"text.image", "*", "*", "", "/equippedImage", "the slot's + picture stays under its weapon card"},
    };
    return list;
}

}  // namespace layout_check
