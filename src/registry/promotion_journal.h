#pragma once

#include <filesystem>
#include <string>

#include "store/status.h"

namespace cenzurka {

// A promotion is done whole or not at all. Once its automatic archive is on disk and before the
// first student file changes, a marker at the data root names that archive; it goes after the
// last change. A marker found later means the run was interrupted: the świadectwa tree is then
// put back from the archive (the promotion changes nothing else), so that the user runs the
// promotion again on the data it was meant for and never promotes anyone twice.

Status beginPromotionJournal(const std::filesystem::path& archive);
void endPromotionJournal();

// Puts the świadectwa tree back as `archive` holds it, in one journaled swap.
Status rollBackPromotion(const std::filesystem::path& archive);

struct PromotionRecovery {
  enum Outcome { Nothing, RolledBack, Impossible } outcome = Nothing;
  std::filesystem::path archive;
  std::string reason;  // why it was impossible
};

// Rolls back a promotion that a killed process left unfinished. When the rollback fails while
// the archive is there, the marker stays and the next start tries again.
PromotionRecovery recoverPromotion();

// Whether an interrupted promotion is still waiting to be rolled back.
bool promotionInterrupted();

}  // namespace cenzurka
