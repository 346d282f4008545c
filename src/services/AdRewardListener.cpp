/*
 * Keeps the one connected listener as a plain pointer without owning it, so a listener must
 * disconnect before it is destroyed.
 */
#include "services/AdRewardListener.h"

namespace {
AdRewardListener* connected = nullptr;
}

void AdRewardListener::Connect(AdRewardListener* listener) { connected = listener; }

void AdRewardListener::Disconnect(AdRewardListener* listener) {
    if (connected == listener) connected = nullptr;
}

AdRewardListener* AdRewardListener::Connected() { return connected; }
