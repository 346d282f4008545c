/*
 * Keeps a non-owning pointer to the current reporter, null until one connects.
 */
#include "data/EventReport.h"

namespace {
EventReport* connected = nullptr;
}  // namespace

void EventReport::Connect(EventReport* reporter) { connected = reporter; }

void EventReport::Disconnect(EventReport* reporter) {
    // After Connect(A), Connect(B), a late Disconnect(A) leaves B connected.
    if (connected == reporter) connected = nullptr;
}

EventReport* EventReport::Connected() { return connected; }
