/*
 * Tests whether Qt WebEngine really works by loading a tiny page and reading its text back through
 * JavaScript. engineStarts judges a child process by its exit code and error output before running
 * the page test itself, and stops at the first failure. Both tests wait in a local event loop
 * ended by a result or a single-shot timer, so callers get a plain return value while events are
 * still handled.
 */
#include "app/ui/engine_check.h"

#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <string>

#include "store/rozmowa.h"

namespace cenzurka {

namespace {

using namespace std::chrono_literals;

// The last line the engine wrote, without the log prefix ("[pid:tid:time:ERROR:file(line)] ").
QString lastWords(const QByteArray& errorOutput) {
  const QStringList lines = QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'));
  // Searches from the end and skips lines that are empty once the prefix is gone:
  // "[1:2:ERROR:a(5)] No display" gives "No display".
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    QString text = line->trimmed();
    text.remove(QRegularExpression(QStringLiteral("^\\[[^\\]]*\\]\\s*")));
    if (!text.isEmpty())
      return text;
  }
  return {};
}

// Empty when the child started the engine; otherwise why not, for the message.
QString probeProblem(const QString& program, const QStringList& arguments,
                     std::chrono::milliseconds timeout) {
  QProcess child;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  // A program that fails to start emits no finished signal, so this must end the wait. After a
  // crash finished still comes.
  QObject::connect(&child, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      loop.quit();
  });
  // If the start fails at once, quit is called before the loop runs and has no effect. The state
  // test below avoids waiting out the whole deadline then.
  child.start(program, arguments);
  deadline.start(timeout);
  // The splash window stays painted while the child works.
  if (child.state() != QProcess::NotRunning)
    loop.exec();
  if (child.error() == QProcess::FailedToStart)
    return QStringLiteral("Nie można uruchomić programu %1.").arg(program);
  // Still running means the deadline ended the loop. The child is killed and waited for, up to 5
  // seconds, before its QProcess is destroyed.
  if (child.state() != QProcess::NotRunning) {
    child.kill();
    child.waitForFinished(5000);
    return QStringLiteral("Qt WebEngine nie odpowiedział w ciągu %1 s.")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
  }
  // The exit code means something only after a normal exit, so a crash counts as a failure
  // whatever the code.
  if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
    return {};
  const QString words = lastWords(child.readAllStandardError());
  return words.isEmpty() ? QStringLiteral("Qt WebEngine zakończył pracę bez komunikatu.") : words;
}

}  // namespace

bool webEngineWorks(std::chrono::milliseconds timeout) {
  QWebEngineProfile profile;  // off the record: the check leaves nothing on disk
  // Declared after the profile so that it is destroyed first, as a profile must outlive its pages.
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
                         // Only the exact text counts. A script that fails gives an empty value,
                         // and works stays false, as it does after the deadline.
                         works = text.toString() == QStringLiteral("Cenzurka");
                         loop.quit();
                       });
  });
  deadline.start(timeout);
  page.setHtml(QStringLiteral("<html><body><p id=\"proba\">Cenzurka</p></body></html>"));
  loop.exec();
  return works;
}

int runEngineProbe() {
  // A cold machine takes a few seconds; the parent's own deadline is longer.
  return webEngineWorks(30s) ? 0 : 1;
}

bool engineStarts(Rozmowa& rozmowa, const QString& program, const QStringList& arguments,
                  std::chrono::milliseconds timeout) {
  const QString problem = probeProblem(program, arguments, timeout);
  if (!problem.isEmpty()) {
    rozmowa.message(
        "Nie udało się uruchomić programu Qt WebEngine, który wyświetla i drukuje świadectwa "
        "oraz arkusze ocen.\r\nKomunikat: " +
            problem.toStdString() + "\r\nAplikacja Cenzurka zostanie zamknięta.",
        kEngineFailedCaption, Icon::Error);
    return false;
  }
  // The child's success says nothing about this process, so the engine is tried here as well.
  if (!webEngineWorks(timeout)) {
    rozmowa.message(kEngineMissingText, kEngineMissingCaption, Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace cenzurka
