#pragma once

#include <string>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// Folders and files of the data root put in the place of the live ones by renames, all or none
// of them, also when the process is killed on the way. A marker file at the data root lists the
// swap before the first rename and says when the last one is done; each live item waits beside
// its place as "<name>.poprzednie" until the swap is complete. The start-up (recoverSwap) rolls
// an unfinished swap back, or a complete one forward.
struct SwapItem {
  std::string live;         // relative to the data root, "/" between parts: "świadectwa"
  std::string replacement;  // the same: "świadectwa.odtwarzane/szablony"
};

struct Swap {
  std::vector<SwapItem> items;  // done in this order, undone in the reverse
  // What a restore does once its data are in place, again after a kill: the phrase lists the
  // archive carried go to frazy as "<name>.cs_" (otherwise they are dropped), and the
  // grammatical endings of every student file are repaired.
  bool finishRestore = false;
  bool keepPhrases = false;
  // The restore repaired the endings in its work folder already, so the swap does not read every
  // student file again (a finish after a kill still repairs: it then changes nothing).
  bool endingsRepaired = false;
  // Removed with everything in it once the swap is complete (or rolled back).
  std::string workFolder;
};

// Performs the swap. A failure (a rename refused, a leftover of an earlier swap in the way)
// puts every live item back and returns why.
Status swapIntoPlace(const Swap& swap);

enum class SwapRecovery {
  Nothing,     // no swap was interrupted
  RolledBack,  // an unfinished swap was undone: the data are as before it
  Completed,   // a swap interrupted after its last rename was finished
};

// Resolves a swap that a killed process left: by its marker, or from leftover "*.poprzednie"
// items and the work folder "świadectwa.odtwarzane" when there is no marker. A "*.poprzednie"
// item is never deleted while its live place is empty.
SwapRecovery recoverSwap();

// The name an item waits under while it is being replaced.
std::string previousName(const std::string& live);

}  // namespace cenzurka
