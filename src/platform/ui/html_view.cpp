/*
 * Shows HTML pages in a Qt WebEngine widget, limits their requests to local schemes, and lets C++
 * code read and write the fields inside them. A page is given its own URL by nextLoadUrl() and
 * started by navigate(), which lets one page load run at a time and keeps only the latest request
 * waiting; the loadingChanged handler ends a load, reports it and starts the waiting one. Field
 * data travels through a script injected into a separate script world, from where PageBridge hands
 * it to HtmlView. Calls that need an answer from the page spin a nested event loop, so other slots
 * can run while they wait.
 */
#include "platform/ui/html_view.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>
#include <utility>

namespace cenzurka {

namespace {

// Pages read their style sheet, script and pictures from local files; anything that would reach
// the network is refused.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // This is an allow list: a scheme that is not named, such as https, is blocked.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    static const QSet<QString> kLocalSchemes = {QStringLiteral("file"), QStringLiteral("qrc"),
                                                QStringLiteral("data"), QStringLiteral("about"),
                                                QStringLiteral("blob")};
    if (!kLocalSchemes.contains(info.requestUrl().scheme().toLower())) {
      info.block(true);
    }
  }
};

// Pages are ours: links and forms never take the view away from them.
class ContentPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  // Refuses by the kind of navigation, so loads started from C++ still pass, while frames inside
  // the page may navigate freely.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    Q_UNUSED(url);
    if (!isMainFrame) {
      return true;
    }
    return type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted &&
           type != NavigationTypeBackForward;
  }
};

// The data URL setHtml() builds may not exceed 2 MB; larger pages go through a file.
constexpr qsizetype kLargestInlinePage = 2 * 1024 * 1024 - 1024;

// The world our bridge script lives in: the page script cannot reach the bridge.
constexpr quint32 kBridgeWorld = QWebEngineScript::ApplicationWorld;

QString resourceText(const QString& path) {
  QFile file(path);
  // An unreadable resource gives an empty text, not an error.
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll());
}

// Connects the page to the bridge, reports clicks on fields and edits, and hands the fields over
// on request.
const char* const kBridgeScript = R"JS(
(() => {
  'use strict';
  const most = new Promise((gotowy) => {
    new QWebChannel(qt.webChannelTransport, (kanal) => gotowy(kanal.objects.cenzurkaMost));
  });
  const polePod = (cel) => (cel && cel.closest ? cel.closest('DIV[source]') : null);
  window.cenzurkaOddajPola = (numer) => {
    most.then((m) => m.fieldsCollected(numer, Array.from(document.querySelectorAll('DIV[source]'))
      .map((el) => ({ id: el.id, wartosc: el.getAttribute('wartosc') || '', innerHTML: el.innerHTML }))));
  };
  window.cenzurkaWpiszPole = (id, html) => {
    const el = document.getElementById(id);
    if (el) el.innerHTML = html;
  };
  document.addEventListener('click', (zdarzenie) => {
    const pole = polePod(zdarzenie.target);
    if (pole) most.then((m) => m.fieldClicked(pole.id));
  }, true);
  document.addEventListener('input', () => most.then((m) => m.contentEdited()), true);
})();
)JS";

QString jsString(const std::string& text) {
  QString quoted = QString::fromStdString(text);
  // Backslashes go first; later they would double the ones added by the other replacements. The
  // text it's becomes 'it\'s' with the outer quotes. Raw line breaks would end the literal, and
  // U+2028 and U+2029 count as line breaks in older JavaScript.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\''), QStringLiteral("\\'"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
      .replace(QChar(0x2028), QStringLiteral("\\u2028"))
      .replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// `html` with a BASE element right after the opening HEAD tag, so a copy of the page kept
// elsewhere resolves its references as the original would.
QByteArray withBase(const std::string& html, const std::string& baseUrl) {
  QByteArray page = QByteArray::fromStdString(html);
  const QByteArray base = "<base href=\"" + QByteArray::fromStdString(baseUrl) + "\">";
  // Lower-casing does not change the length, so positions found in the copy fit the original. In
  // "<html><head><title>" the tag starts at 6 and its ">" is at 11, so the element goes in at 12.
  const qsizetype head = page.toLower().indexOf("<head");
  const qsizetype headEnd = head < 0 ? -1 : page.indexOf('>', head);
  // Without a HEAD tag the element is put in front of the page, still ahead of every reference.
  if (headEnd < 0) {
    return base + page;
  }
  return page.insert(headEnd + 1, base);
}

// Runs a nested loop (user input held back) until `done` says so or `timeoutMs` passes.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  if (done()) {
    return true;
  }
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) {
      loop.quit();
    }
  });
  // The loop is the timer's context object, so a time-out due after the loop is gone does nothing.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  poll.start();
  // Mouse and keyboard events stay queued until the wait ends, but timers, page signals and other
  // slots still run, so the view's state may differ once this returns.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Asked once more, so an answer that came in just as the time ran out still counts.
  return done();
}

}  // namespace

// The C++ side of the page's bridge.
class PageBridge : public QObject {
  Q_OBJECT

 public:
  explicit PageBridge(HtmlView& view) : QObject(&view), view_(view) {}

  // The bridge script calls these methods by name through the web channel, so renaming one here
  // means renaming it in kBridgeScript too.
  Q_INVOKABLE void fieldsCollected(int request, const QVariantList& fields) {
    view_.onFieldsCollected(request, fields);
  }
  Q_INVOKABLE void fieldClicked(const QString& id) { emit view_.fieldClicked(id); }
  Q_INVOKABLE void contentEdited() { emit view_.contentEdited(); }

 private:
  HtmlView& view_;
};

// One profile serves every view and is created on first use. It belongs to the application object,
// which therefore has to exist by then; the pages belong to their views, since a page must be
// deleted before its profile.
QWebEngineProfile& htmlViewProfile() {
  static QWebEngineProfile* profile = [] {
    // Off the record: no cookies, storage or cache on disk.
    auto* made = new QWebEngineProfile(QCoreApplication::instance());
    made->setHttpCacheType(QWebEngineProfile::NoCache);
    made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    made->setUrlRequestInterceptor(new LocalOnlyInterceptor(made));
    QWebEngineSettings* settings = made->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A page opened from disk, or shown with a file base URL, needs this to load its neighbouring
    // files.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Pasting from script works only together with the clipboard attribute on the next line.
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Otherwise a file dropped on the view would replace the page.
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    return made;
  }();
  return *profile;
}

HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent),
      view_(new QWebEngineView(this)),
      channel_(new QWebChannel(this)),
      bridge_(new PageBridge(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  auto* page = new ContentPage(&htmlViewProfile(), view_);
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::NoContextMenu);

  // The script looks the bridge up as channel.objects under exactly this name.
  channel_->registerObject(QStringLiteral("cenzurkaMost"), bridge_);
  page->setWebChannel(channel_, kBridgeWorld);

  QWebEngineScript channelLibrary;
  channelLibrary.setName(QStringLiteral("qwebchannel"));
  channelLibrary.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")));
  channelLibrary.setInjectionPoint(QWebEngineScript::DocumentCreation);
  channelLibrary.setWorldId(kBridgeWorld);
  channelLibrary.setRunsOnSubFrames(false);
  // Both scripts run at document creation, and the bridge script creates a QWebChannel at once, so
  // the library is inserted before it.
  page->scripts().insert(channelLibrary);

  QWebEngineScript bridgeScript;
  bridgeScript.setName(QStringLiteral("cenzurkaMost"));
  bridgeScript.setSourceCode(QString::fromUtf8(kBridgeScript));
  bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
  bridgeScript.setWorldId(kBridgeWorld);
  bridgeScript.setRunsOnSubFrames(false);
  page->scripts().insert(bridgeScript);

  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
        info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
      // The end of a blank page does not free the slot, because a page load may have started after
      // it.
      if (info.url() != QUrl(QStringLiteral("about:blank"))) {
        pageLoadUnderWay_ = false;
      }
      // A load that was replaced, or followed by showBlank(), no longer matches: it frees the slot
      // but emits no pageLoaded.
      if (!blank_ && info.url() == expectedUrl_) {
        onLoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
      }
      // Checked after the report above, since a slot on pageLoaded may already have started
      // another load. The exchange empties the member before the call, so a request made during
      // the navigation is not wiped.
      if (!pageLoadUnderWay_ && waitingNavigation_) {
        std::exchange(waitingNavigation_, nullptr)();
      }
    }
  });
  setFocusProxy(view_);
  view_->setUrl(QUrl(QStringLiteral("about:blank")));
}

HtmlView::~HtmlView() = default;

QUrl HtmlView::nextLoadUrl(const QUrl& url) {
  // Each load is told apart by its fragment: a load replaced by a later one never reports as it.
  QUrl marked = url;
  marked.setFragment(QStringLiteral("widok%1").arg(++loadNumber_));
  // The state changes when a load is requested, not when it starts, so a load still running is
  // outdated from this point on.
  expectedUrl_ = marked;
  blank_ = false;
  loading_ = true;
  return marked;
}

// Runs the navigation now, or keeps it until the current page load ends. There is one waiting
// place: with A loading, a request for B and then C drops B and runs C after A.
void HtmlView::navigate(std::function<void()> navigation) {
  if (pageLoadUnderWay_) {
    waitingNavigation_ = std::move(navigation);
    return;
  }
  // A request can still be waiting here when a pageLoaded slot asks for another page; the newer
  // one takes its place.
  waitingNavigation_ = nullptr;
  navigation();
}

void HtmlView::showHtml(const std::string& html, const std::string& baseUrl) {
  const QUrl base(QString::fromStdString(baseUrl));
  const QByteArray bytes = QByteArray::fromStdString(html);
  // setContent() sends the page percent-encoded, so that size is the one measured: a two-byte
  // Polish letter takes six characters, for example %C4%85.
  if (bytes.toPercentEncoding().size() < kLargestInlinePage) {
    navigate([this, bytes, url = nextLoadUrl(base)] {
      pageLoadUnderWay_ = true;
      view_->page()->setContent(bytes, QStringLiteral("text/html;charset=UTF-8"), url);
    });
    return;
  }
  // Replacing the folder deletes the previous large page's file. The folder is a member because
  // the page is read from it after this method has returned.
  largePageFolder_ = std::make_unique<QTemporaryDir>();
  const QString file = largePageFolder_->filePath(QStringLiteral("strona.html"));
  QSaveFile out(file);
  if (!largePageFolder_->isValid() || !out.open(QIODevice::WriteOnly) ||
      out.write(withBase(html, baseUrl)) < 0 || !out.commit()) {
    // No load was started, so the failure is reported from here, before showHtml() returns.
    blank_ = false;
    loading_ = false;
    emit pageLoaded(false);
    return;
  }
  showFile(QUrl::fromLocalFile(file));
}

void HtmlView::showFile(const QUrl& fileUrl) {
  navigate([this, url = nextLoadUrl(fileUrl)] {
    // Set inside the navigation, because it may run much later than showFile() itself.
    pageLoadUnderWay_ = true;
    view_->setUrl(url);
  });
}

// Takes effect for callers at once, even if the view has to finish a page load first. The cleared
// URL keeps that load from being reported, and pageLoadUnderWay_ is left alone, so a page
// requested next need not wait for the blank one.
void HtmlView::showBlank() {
  blank_ = true;
  loading_ = false;
  expectedUrl_.clear();
  navigate([this] { view_->setUrl(QUrl(QStringLiteral("about:blank"))); });
}

QUrl HtmlView::location() const {
  if (blank_) {
    return QUrl(QStringLiteral("about:blank"));
  }
  // Removes the fragment added by nextLoadUrl(). For a page too large to show inline this is the
  // temporary file, not the base URL it was given with.
  return expectedUrl_.adjusted(QUrl::RemoveFragment);
}

void HtmlView::onLoadFinished(bool ok) {
  // Cleared before the signal, so a slot on pageLoaded can already call collectFields().
  loading_ = false;
  view_->page()->history()->clear();
  emit pageLoaded(ok);
}

void HtmlView::runPageScript(const QString& call) {
  if (!blank_) {
    view_->page()->runJavaScript(call, QWebEngineScript::MainWorld);
  }
}

std::optional<QVariant> HtmlView::runPageScriptAndWait(const QString& call, int timeoutMs) {
  if (blank_) {
    return std::nullopt;
  }
  struct Answer {
    bool done = false;
    QVariant value;
  };
  // Shared with the callback because the answer may arrive after the time-out, when this
  // function's locals are gone.
  auto answer = std::make_shared<Answer>();
  view_->page()->runJavaScript(call, QWebEngineScript::MainWorld, [answer](const QVariant& value) {
    answer->value = value;
    answer->done = true;
  });
  if (!waitFor([&] { return answer->done; }, timeoutMs)) {
    return std::nullopt;
  }
  return answer->value;
}

// Asks the bridge script for the fields; the answer returns through PageBridge to
// onFieldsCollected(), which fills the members read here. Gives nothing for a blank page, during a
// load or after the time-out, which differs from an empty list: a page without fields.
std::optional<std::vector<HtmlField>> HtmlView::collectFields(int timeoutMs) {
  if (blank_ || loading_) {
    return std::nullopt;
  }
  const int request = ++lastFieldsRequest_;
  view_->page()->runJavaScript(QStringLiteral("cenzurkaOddajPola(%1)").arg(request), kBridgeWorld);
  if (!waitFor([&] { return fieldsAnswered_ == request; }, timeoutMs)) {
    return std::nullopt;
  }
  return answeredFields_;
}

void HtmlView::onFieldsCollected(int request, const QVariantList& fields) {
  // A late answer is dropped: if request 4 timed out and 5 is now pending, the answer numbered 4
  // must not pass for the new one.
  if (request != lastFieldsRequest_) {
    return;
  }
  answeredFields_.clear();
  answeredFields_.reserve(fields.size());
  for (const QVariant& field : fields) {
    // The keys are the property names of the objects built in the bridge script.
    const QVariantMap values = field.toMap();
    answeredFields_.push_back({values.value(QStringLiteral("id")).toString().toStdString(),
                               values.value(QStringLiteral("wartosc")).toString().toStdString(),
                               values.value(QStringLiteral("innerHTML")).toString().toStdString()});
  }
  // This number ends the wait in collectFields().
  fieldsAnswered_ = request;
}

void HtmlView::setFieldHtml(const std::string& id, const std::string& html) {
  if (!blank_) {
    // Does not wait for the page, and the script ignores an id it cannot find. The two-argument
    // arg() fills both places in one pass, so a "%2" inside the id stays plain text.
    view_->page()->runJavaScript(
        QStringLiteral("cenzurkaWpiszPole(%1,%2)").arg(jsString(id), jsString(html)), kBridgeWorld);
  }
}

void HtmlView::focusPage() {
  view_->setFocus(Qt::OtherFocusReason);
}

HtmlViewInputWatch::HtmlViewInputWatch(HtmlView& view, std::function<void()> onPagePressed)
    : QObject(&view), view_(view), onPagePressed_(std::move(onPagePressed)) {
  // Installed on the application because mouse events go to a child widget inside the web view,
  // which a filter on the view itself would not see. It therefore receives the events of every
  // other widget too.
  QCoreApplication::instance()->installEventFilter(this);
}

HtmlViewInputWatch::~HtmlViewInputWatch() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool HtmlViewInputWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel:
      // Swallows the wheel wherever it is turned in the application, for as long as this object
      // lives; the release of the right button is treated the same way.
      return true;
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      // Null when the receiver is not a widget, such as the native window that gets the same press
      // first.
      auto* widget = qobject_cast<QWidget*>(watched);
      if (press->button() == Qt::LeftButton && widget != nullptr &&
          (widget == &view_ || view_.isAncestorOf(widget))) {
        // The receiver may be a child with its own coordinates, so the global position is mapped
        // to the view. Presses in the strip at the right edge are left out, as they are meant for
        // the scroll bar.
        const QPoint at = view_.mapFromGlobal(press->globalPosition().toPoint());
        if (view_.rect().contains(at) && at.x() < view_.width() - kScrollBarStrip) {
          onPagePressed_();
        }
      }
      // The press is only observed: it still reaches the page.
      return false;
    }
    default:
      return false;
  }
}

}  // namespace cenzurka

#include "html_view.moc"
