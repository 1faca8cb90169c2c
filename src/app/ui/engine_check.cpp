#include "app/ui/engine_check.h"

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace cenzurka {

bool webEngineWorks(std::chrono::milliseconds timeout) {
  QWebEngineProfile profile;  // off the record: the check leaves nothing on disk
  QWebEnginePage page(&profile);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);

  bool works = false;
  QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool loaded) {
    if (!loaded) {
      loop.quit();
      return;
    }
    page.runJavaScript(QStringLiteral("document.getElementById('proba').textContent"),
                       [&](const QVariant& text) {
                         works = text.toString() == QStringLiteral("Cenzurka");
                         loop.quit();
                       });
  });
  deadline.start(timeout);
  page.setHtml(QStringLiteral("<html><body><p id=\"proba\">Cenzurka</p></body></html>"));
  loop.exec();
  return works;
}

}  // namespace cenzurka
