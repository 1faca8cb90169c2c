/*
 * Refuses a missing page before any window is made, then loads the page into a web view that is
 * built on first use and found again by its object name on later calls.
 */
#include "store/ui/help_window.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>
#include <filesystem>
#include <string>
#include <system_error>

#include "store/ui/screen_fit.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

constexpr std::string_view kHelpFolder = "pomoc";

// `window` turns null by itself once closing has deleted the window, so the next call builds a
// fresh one. While it stays open it keeps its first parent, whatever `owner` a later call passes.
QWebEngineView* helpView(QWidget* owner) {
  static QPointer<QWidget> window;
  if (window == nullptr) {
    window = new QWidget(owner != nullptr ? owner->window() : nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Pomoc – Cenzurka"));
    resizeWithinScreen(*window, QSize(900, 700));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QWebEngineView(window);
    view->setObjectName(QStringLiteral("pomoc"));
    // Help pages are local files; they never reach out.
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    layout->addWidget(view);
  }
  return window->findChild<QWebEngineView*>(QStringLiteral("pomoc"));
}

}  // namespace

void showHelpPage(QWidget* owner, std::string_view page, Rozmowa& rozmowa) {
  const std::filesystem::path file = dataRoot() / fsPath(kHelpFolder) / fsPath(page);
  std::error_code error;
  // The overload with `error` doesn't throw: a path that can't be examined ends in the same
  // message as a missing file.
  if (!std::filesystem::is_regular_file(file, error)) {
    rozmowa.message("Nie znaleziono pliku pomocy:\r\n" + utf8(file), "Pomoc", Icon::Warning);
    return;
  }
  QWebEngineView* view = helpView(owner);
  view->load(QUrl::fromLocalFile(QString::fromStdString(utf8(file))));
  QWidget* window = view->window();
  window->show();
  // Brings forward a window that was already open behind others.
  window->raise();
  window->activateWindow();
}

}  // namespace cenzurka
