/*
 * Keeps one tab per unit, with the unit's name as the tab's caption. No separate list is stored,
 * so activeUnit() reads the choice back from the caption.
 */
#include "registry/ui/unit_tabs.h"

#include <vector>

#include "registry/units.h"

namespace cenzurka {

UnitTabs::UnitTabs(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("pcJednostki"));
  setExpanding(false);
  setUsesScrollButtons(true);
  setElideMode(Qt::ElideNone);
}

void UnitTabs::reloadUnits() {
  const std::optional<std::string> active = activeUnit();
  // Clearing and refilling move the current index several times; listeners must not react to these
  // passing states.
  const QSignalBlocker blocker(this);
  while (count() > 0) {
    removeTab(0);
  }
  int activeTab = 0;
  for (const std::string& unit : unitTabs()) {
    if (unit == active) {
      // count() is read before addTab(), so it is the index this unit is about to get.
      activeTab = count();
    }
    addTab(QString::fromStdString(unit));
  }
  setCurrentIndex(count() > 0 ? activeTab : -1);
}

void UnitTabs::activateStoredUnit() {
  const std::vector<std::string> tabs = unitTabs();
  if (const std::optional<std::size_t> stored = storedUnitTab(tabs)) {
    setCurrentIndex(static_cast<int>(*stored));
  }
}

std::optional<std::string> UnitTabs::activeUnit() const {
  const int tab = currentIndex();
  if (tab < 0) {
    return std::nullopt;
  }
  return tabText(tab).toStdString();
}

}  // namespace cenzurka
