#include "lib/core_state.h"

namespace core {

// Created on first use and never destroyed: a query from a thread that outlives main's return
// (a hook or pool thread still finishing) must not meet a destroyed lock.
LockedSlot<Classifier>& installed_classifier() {
    static auto* const slot = new LockedSlot<Classifier>;
    return *slot;
}

LockedSlot<AppRules>& installed_app_rules() {
    static auto* const slot = new LockedSlot<AppRules>;
    return *slot;
}

}  // namespace core
