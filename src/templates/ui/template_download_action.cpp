#include "templates/ui/template_download_action.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <vector>

#include "store/ui/busy_cursor.h"
#include "store/ui/main_window_services.h"
#include "templates/template_download.h"

namespace cenzurka {

namespace {

// Disables what the user could act on inside the main window. The window itself stays enabled:
// the messages of the download are shown over it and would be disabled with it.
class MainWindowInputOff {
 public:
  explicit MainWindowInputOff(QWidget* parent) {
    auto* window = qobject_cast<QMainWindow*>(parent);
    if (window == nullptr) {
      return;
    }
    add(window->menuWidget());
    add(window->centralWidget());
    for (QToolBar* toolBar : window->findChildren<QToolBar*>()) {
      add(toolBar);
    }
  }
  ~MainWindowInputOff() {
    for (const QPointer<QWidget>& widget : disabled_) {
      if (widget) {
        widget->setEnabled(true);
      }
    }
  }
  MainWindowInputOff(const MainWindowInputOff&) = delete;
  MainWindowInputOff& operator=(const MainWindowInputOff&) = delete;

 private:
  void add(QWidget* widget) {
    if (widget != nullptr && widget->isEnabled()) {
      widget->setEnabled(false);
      disabled_.emplace_back(widget);
    }
  }

  std::vector<QPointer<QWidget>> disabled_;
};

}  // namespace

bool runTemplateDownload(MainWindowServices& services, QWidget* parent) {
  const MainWindowInputOff inputOff(parent);
  const BusyCursor busy;
  pobierzWzoryZInternetu(services.rozmowa());
  return true;
}

}  // namespace cenzurka
