#pragma once
// The pets page: one card per pet with its model, skill and attack. At boot the
// controller calls InitPetUI once.
#include "platform/core/Component.h"

class UIPet : public engine::Component {
public:
    void InitPetUI();
    void SetActive(bool value);

    static void Register();
};
