#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/edit_mode.h"

namespace cenzurka {

class Rozmowa;
class Trash;

// Longest unit name the name editor takes; a longer one is refused, never cut.
inline constexpr int kMaxUnitNameLength = 100;

// One row of the units grid.
struct UnitRow {
  std::string nazwa;
  std::string rodzajSzkoly;
};

// Units with their school kinds, sorted by name (Polish order, case-insensitive).
std::vector<UnitRow> listUnits();

// Unit names in listing order: the tabs of the classes and students frames.
std::vector<std::string> unitTabs();
// Index of the tab whose caption is exactly the unit stored in the hand-over keys; none when the
// stored unit is empty or has no tab.
std::optional<std::size_t> storedUnitTab(const std::vector<std::string>& tabs);

// The edit panel of the units frame.
struct UnitForm {
  std::string nazwa;
  std::string rodzajSzkoly;
  bool autoPromocja = true;  // a new unit starts with both boxes ticked
  bool tylkoNoweWzory = true;
};

// The panel as it shows an existing unit: its name, school kind and flags.
UnitForm unitForm(std::string_view unit);

struct UnitPostResult {
  bool posted = false;       // the unit is saved; the frame returns to browse mode
  std::string nazwa;         // the cleaned name, to be put back into the name editor
  bool nameInvalid = false;  // colour the label "Nazwa jednostki" red
  bool kindInvalid = false;  // colour the label "Rodzaj jednostki" red
};

// Zatwierdź of the units frame: checks the form, creates the unit (New) or renames the unit
// `oldName` (Edit), and writes its kind and flags to its common.ini. Refusals and failures are
// shown through `rozmowa`; nothing is left half-done on disk.
UnitPostResult postUnit(EditMode mode, const UnitForm& form, std::string_view oldName,
                        Rozmowa& rozmowa);

// Skasuj of the units frame: asks, refuses a unit that holds a class, and moves the unit's
// folder to `trash`.
DeleteOutcome deleteUnit(std::string_view unit, Trash& trash, Rozmowa& rozmowa);

}  // namespace cenzurka
