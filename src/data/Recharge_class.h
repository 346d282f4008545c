#pragma once
// The coin packs, as loaded from "Recharge.json" (ReadRecharge::init); the row index
// is the pack index. No lookups.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Recharge_struct.h"

class Recharge_class {
public:
    std::vector<Recharge_struct> Recharge;

    static Recharge_class FromJson(const nlohmann::json& document, const std::string& file);
};
