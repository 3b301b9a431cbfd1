#pragma once
// The core's two process-wide states. Each has its own lock; no query holds both, and an
// installation takes them one after the other.

#include "classifier/classifier.h"
#include "lib/app_rules.h"
#include "lib/locked_slot.h"

namespace core {

LockedSlot<Classifier>& installed_classifier();
LockedSlot<AppRules>& installed_app_rules();

}  // namespace core
