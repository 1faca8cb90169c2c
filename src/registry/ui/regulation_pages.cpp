#include "registry/ui/regulation_pages.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/rozmowa.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

constexpr std::string_view kHelpFolder = "pomoc";
constexpr std::string_view kHelpCaption = "Pomoc";

}  // namespace

void openRegulationPage(std::string_view page, Rozmowa& rozmowa) {
  const std::filesystem::path file = dataRoot() / fsPath(kHelpFolder) / fsPath(page);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    rozmowa.message("Nie znaleziono pliku pomocy:\r\n" + utf8(file), std::string(kHelpCaption),
                    Icon::Warning);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(utf8(file))))) {
    rozmowa.message("Nie udało się otworzyć pomocy w przeglądarce.", std::string(kHelpCaption),
                    Icon::Warning);
  }
}

QMenu* makeRegulationMenu(QWidget* parent, Rozmowa& rozmowa) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("pmWzory"));
  for (const RegulationPage& regulation : kRegulationPages) {
    QAction* item = menu->addAction(
        QString::fromUtf8(regulation.caption.data(), static_cast<int>(regulation.caption.size())));
    const std::string_view page = regulation.page;
    QObject::connect(item, &QAction::triggered, menu,
                     [page, &rozmowa] { openRegulationPage(page, rozmowa); });
  }
  return menu;
}

}  // namespace cenzurka
