#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "filling/filling_context.h"
#include "filling/page_fields.h"

namespace cenzurka {

class Rozmowa;

inline constexpr std::string_view kLockQuestion =
    "Czy chcesz zablokować możliwość edycji świadectwa ucznia?";
inline constexpr std::string_view kUnlockQuestion =
    "Czy chcesz odblokować możliwość edycji świadectwa ucznia?";
inline constexpr std::string_view kLockCaption = "Blokada edycji";

// Caption of the lock button for a certificate that is (not) locked.
std::string_view lockButtonCaption(bool locked);

enum class LockOutcome { Changed, Declined, Failed };

// The "Gotowe" button: asks whether to lock (or unlock) the shown student's certificate; on Yes
// saves the shown page without asking, then writes the new `czyGotowe` and updates
// `context.locked`. The frame then updates the caption and the list and shows the student again.
LockOutcome toggleLock(FillingContext& context, bool pageShown,
                       const std::vector<PageFieldInfo>& fields,
                       const std::vector<FieldValue>& values, Rozmowa& rozmowa);

// Locks or unlocks a student file after the same question (no page shown). Changed also when
// the file already was in that state (nothing written then).
LockOutcome setLock(const std::filesystem::path& studentFile, bool lock, Rozmowa& rozmowa);

}  // namespace cenzurka
