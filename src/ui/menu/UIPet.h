#pragma once
// The pets page: one card per pet with its model, skill and attack. At boot the
// controller calls InitPetUI once.
#include "flow/Page.h"

class UIPet : public Page {
public:
    void InitPetUI();

    static void Register();
};
