#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEngineView>
#include <QWidget>
#include <functional>

#include "platform/ui/html_view.h"

namespace cenzurka::test {

// Typed keys and script calls reach the page by different ways: tests wait for what they expect.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) {
      return false;
    }
    QTest::qWait(20);
  }
  return true;
}

// The value of a script expression on the shown page (an invalid QVariant when it gave none).
inline QVariant pageValue(HtmlView& view, const QString& expression) {
  return view.runPageScriptAndWait(expression).value_or(QVariant());
}

// The widget that takes the page's mouse and key events.
inline QWidget* pageInput(HtmlView& view) {
  return view.webView().focusProxy();
}

// The centre of a page element, in the view's coordinates.
inline QPoint elementCentre(HtmlView& view, const QString& id) {
  const QVariantList box =
      pageValue(view, QStringLiteral("(() => { const r = document.getElementById('%1')"
                                     ".getBoundingClientRect(); return [r.left + r.width / 2, "
                                     "r.top + r.height / 2]; })()")
                          .arg(id))
          .toList();
  if (box.size() != 2) {
    return {};
  }
  return QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
}

// A real left click on a page element.
inline void clickElement(HtmlView& view, const QString& id) {
  QTest::mouseClick(pageInput(view), Qt::LeftButton, Qt::NoModifier, elementCentre(view, id));
}

// Real key events for `text`, Polish letters included.
inline void typeText(HtmlView& view, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, pageInput(view), Qt::Key_unknown, QString(character),
                        Qt::NoModifier);
  }
}

// Sets what Qt WebEngine needs before the application object exists: a shared GL context, and,
// when the test runs without ctest's environment, no sandbox (tests run as root) and the
// offscreen platform.
inline void prepareWebEngineTest() {
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace cenzurka::test

// QTEST_MAIN for tests that show web pages.
#define CENZURKA_WEB_TEST_MAIN(TestObject)  \
  int main(int argc, char** argv) {         \
    cenzurka::test::prepareWebEngineTest(); \
    QApplication app(argc, argv);           \
    TestObject test;                        \
    return QTest::qExec(&test, argc, argv); \
  }
