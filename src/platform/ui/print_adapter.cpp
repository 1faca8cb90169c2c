#include "platform/ui/print_adapter.h"

#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "store/paths.h"

namespace cenzurka {

namespace {

// The print document may reach its templates' scripts and pictures, nothing on the network.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme();
    if (scheme != QLatin1String("file") && scheme != QLatin1String("qrc"))
      info.block(true);
  }
};

constexpr int kLoadTimeoutMs = 120000;
// A job of 80 pages takes the engine over a minute on a slow machine.
constexpr int kPrintTimeoutMs = 600000;

}  // namespace

Status printDocumentToPdf(const std::filesystem::path& document, const std::filesystem::path& pdf,
                          PdfPaper paper) {
  QWebEngineProfile profile;
  LocalOnly interceptor;
  profile.setUrlRequestInterceptor(&interceptor);
  QWebEnginePage page(&profile);
  page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);

  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(2); });
  bool loaded = false;
  QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
    loaded = ok;
    loop.exit(0);
  });
  timeout.start(kLoadTimeoutMs);
  page.load(QUrl::fromLocalFile(QString::fromStdString(utf8(document))));
  if (loop.exec() != 0 || !loaded) {
    return Status::failure("Nie można wczytać dokumentu wydruku " + utf8(document) + ".");
  }

  // Text running past a field's box (rows of dots) would make the engine shrink the whole page
  // to fit; a field clipped to its box is clipped the same way for layout too.
  page.runJavaScript(
      "for (const field of document.querySelectorAll('div')) {"
      "  if (field.style.clip) field.style.overflow = 'hidden';"
      "}"
      "if (document.activeElement) document.activeElement.blur();"
      "if (window.getSelection) window.getSelection().removeAllRanges();"
      "if (typeof WstawSpecialneZnaki === 'function') WstawSpecialneZnaki();"
      "true;",
      [&loop](const QVariant&) { loop.exit(0); });
  if (loop.exec() != 0) {
    return Status::failure("Nie można przygotować dokumentu wydruku " + utf8(document) + ".");
  }

  bool printed = false;
  QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &loop,
                   [&](const QString&, bool success) {
                     printed = success;
                     loop.exit(0);
                   });
  const QPageLayout layout(QPageSize(paper.a3 ? QPageSize::A3 : QPageSize::A4),
                           paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  timeout.start(kPrintTimeoutMs);
  page.printToPdf(QString::fromStdString(utf8(pdf)), layout);
  if (loop.exec() != 0 || !printed) {
    return Status::failure("Nie można zapisać pliku PDF " + utf8(pdf) + ".");
  }
  return Status::ok();
}

}  // namespace cenzurka
