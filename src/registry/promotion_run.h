#pragma once

#include <string>
#include <vector>

#include "registry/promotion.h"

namespace cenzurka {

class Rozmowa;

enum class PromotionOutcome {
  Done,     // the whole run was made and reported
  Refused,  // the new names were refused; nothing was changed
  Stopped,  // no automatic archive, or an interrupted run not yet undone; nothing was changed
  Failed,   // a student document could not be read or written; the run was undone
};

// The promotion run: checks the new names, asks whether grades are cleared (unless `choices`
// says), makes the automatic archive "Promocja" behind the wait window, then advances school
// years and levels, sets apart the students not promoted ("Niepromowani z <class>"), deletes
// the leaving classes, renames the others and creates the new first classes. Every outcome is
// reported through `rozmowa`.
PromotionOutcome runPromotion(const PromotionChoices& choices, Rozmowa& rozmowa);

}  // namespace cenzurka
