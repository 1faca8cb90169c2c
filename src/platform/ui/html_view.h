#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTemporaryDir;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace cenzurka {

// One field of the shown page (a DIV with a `source` attribute) as the page holds it now.
struct HtmlField {
  std::string id;
  std::string wartosc;
  std::string innerHtml;
};

// The profile every HTML view shares: nothing kept on disk, no cache, pages may read local files
// but never reach the network, and the page script may use the clipboard.
QWebEngineProfile& htmlViewProfile();

class PageBridge;

// Shows rendered HTML pages in Qt WebEngine and talks to them: page script calls, the fields the
// page holds, clicks and edits the page reports through a QWebChannel bridge.
class HtmlView : public QWidget {
  Q_OBJECT

 public:
  explicit HtmlView(QWidget* parent = nullptr);
  ~HtmlView() override;

  // Shows a page (UTF-8) whose relative references resolve from `baseUrl`, a folder's file URL
  // with a trailing "/". pageLoaded() follows.
  void showHtml(const std::string& html, const std::string& baseUrl);
  // Shows a page file by its file URL. pageLoaded() follows.
  void showFile(const QUrl& fileUrl);
  // "about:blank": nothing shown; reports no pageLoaded().
  void showBlank();

  bool isBlank() const { return blank_; }
  bool isLoading() const { return loading_; }
  // The address of the page shown ("about:blank" when blank).
  QUrl location() const;

  // Runs a call of the page script in the page window. Calls run in the order they are made.
  void runPageScript(const QString& call);
  // The same, waiting (up to `timeoutMs`) for the call's result; nothing when the page did not
  // answer in time.
  std::optional<QVariant> runPageScriptAndWait(const QString& call, int timeoutMs = 5000);

  // The page's fields in document order, as the page holds them now; nothing when no page is
  // shown or the page did not answer in time.
  std::optional<std::vector<HtmlField>> collectFields(int timeoutMs = 5000);
  // Replaces a field's content on the shown page.
  void setFieldHtml(const std::string& id, const std::string& html);

  // Keyboard focus into the page.
  void focusPage();

  QWebEngineView& webView() const { return *view_; }

 signals:
  // A page shown by showHtml() or showFile() finished loading (`ok` false when it failed).
  void pageLoaded(bool ok);
  // The user clicked the field with this id.
  void fieldClicked(const QString& id);
  // The user changed the content of the page (typed, pasted, deleted).
  void contentEdited();

 private:
  QUrl nextLoadUrl(const QUrl& url);
  // Starts `navigation` now, or once the page load under way has reported: the engine may drop a
  // load asked for while an earlier one commits, and never report it.
  void navigate(std::function<void()> navigation);
  void onLoadFinished(bool ok);
  void onFieldsCollected(int request, const QVariantList& fields);

  QWebEngineView* view_;
  QWebChannel* channel_;
  PageBridge* bridge_;
  std::unique_ptr<QTemporaryDir> largePageFolder_;
  bool blank_ = true;
  bool loading_ = false;
  int loadNumber_ = 0;
  QUrl expectedUrl_;
  bool pageLoadUnderWay_ = false;
  std::function<void()> waitingNavigation_;  // the latest one asked for meanwhile
  int lastFieldsRequest_ = 0;
  int fieldsAnswered_ = 0;
  std::vector<HtmlField> answeredFields_;

  friend class PageBridge;
};

// While it exists, the whole application loses mouse-wheel events and right-button releases
// (the wheel would scroll the form page, the context menu would offer the browser's commands),
// and a left-button press over the view, except within 18 pixels of its right edge (the scroll
// bar), calls `onPagePressed`.
class HtmlViewInputWatch : public QObject {
  Q_OBJECT

 public:
  HtmlViewInputWatch(HtmlView& view, std::function<void()> onPagePressed);
  ~HtmlViewInputWatch() override;

  // Width of the strip at the right edge that is the scroll bar.
  static constexpr int kScrollBarStrip = 18;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HtmlView& view_;
  std::function<void()> onPagePressed_;
};

}  // namespace cenzurka
