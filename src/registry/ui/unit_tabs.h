#pragma once

#include <QTabBar>
#include <optional>
#include <string>

namespace cenzurka {

// One tab per unit (pcJednostki), in listing order, above the classes and students grids.
class UnitTabs : public QTabBar {
 public:
  explicit UnitTabs(QWidget* parent = nullptr);

  // Lists the units again, keeping the active one when it is still there; emits no change.
  void reloadUnits();
  // Activates the tab of the unit the last work area was left on, when it has one.
  void activateStoredUnit();
  std::optional<std::string> activeUnit() const;
};

}  // namespace cenzurka
