/*
 * Builds a popup menu from the table of regulation pages, each item opening its own help page.
 */
#include "registry/ui/regulation_pages.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <string>

#include "store/rozmowa.h"
#include "store/ui/help_window.h"

namespace cenzurka {

QMenu* makeRegulationMenu(QWidget* parent, Rozmowa& rozmowa) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("pmWzory"));
  for (const RegulationPage& regulation : kRegulationPages) {
    QAction* item = menu->addAction(
        QString::fromUtf8(regulation.caption.data(), static_cast<int>(regulation.caption.size())));
    // The lambda copies this view, whose text is a literal and outlives the menu; rozmowa is held
    // by reference and must outlive it too.
    const std::string_view page = regulation.page;
    QObject::connect(item, &QAction::triggered, menu,
                     [parent, page, &rozmowa] { showHelpPage(parent, page, rozmowa); });
  }
  return menu;
}

}  // namespace cenzurka
