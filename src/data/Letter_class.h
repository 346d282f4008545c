#pragma once
// The letter table, as loaded from "Letter.json" (ReadLetter::init).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Letter_struct.h"

class Letter_class {
public:
    std::vector<Letter_struct> Letter;

    // Index of the LAST row whose LevelID equals `levelID`; -1 when none.
    int GetLetterIndexByLevelID(int levelID) const;

    static Letter_class FromJson(const nlohmann::json& document, const std::string& file);
};
