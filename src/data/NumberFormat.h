#pragma once
// The game's number texts, for every page and the level's HUD:
//
//   label->text = Convert(Data::init->GetMoney());   // "123.4K", "1.2M"
//   const int coins = DeConvert(label->text);        // and back
//
// UIManager::Convert, Convert_Normal, DeConvert and Month forward here.
#include <string>
#include <string_view>

// Coin amounts for display: from 100000 "123.4K", from 1000000 "1.2M" (rounded
// down, in 32-bit floats); Convert_Normal starts "K" at 1000. DeConvert reads
// such a text back (a text that is no number reads as 0, with a warning).
std::string Convert(int num);
std::string Convert_Normal(int num);
int         DeConvert(std::string_view numText);
// The month of an English short name, 0-based ("Jan" 0 ... "Sept" 8 ... "Dec" 11); 0 for any other text.
int Month(std::string_view month);
