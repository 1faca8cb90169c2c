#pragma once

namespace cenzurka {

class Rozmowa;

// Checks the main window runs before a command opens its dialog; each tells the user why the
// command cannot go on.

// An export needs at least one class in some unit.
bool checkExportPrecondition(Rozmowa& rozmowa);
// The promotion needs at least one student in some class.
bool checkPromotionPrecondition(Rozmowa& rozmowa);

}  // namespace cenzurka
