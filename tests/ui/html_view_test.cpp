/*
 * Drives an HtmlView with real pages under a temporary data root and checks the fields, signals,
 * address and script values that come back. ShownPage joins the data root, the view and the base
 * address, and its show returns only after the load was reported or timed out, so a test can query
 * the page at once. State that settles later, such as pictures, focus and typed text, is polled
 * with waitUntil. Further tests break into a running load, and the last one checks the input watch
 * on plain widgets beside a view.
 */
#include "platform/ui/html_view.h"

#include <signal.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWheelEvent>
#include <string>

#include "store/paths.h"
#include "support/temp_data_root.h"
#include "templates/page_renderer.h"
#include "ui/web_test_support.h"

namespace cenzurka::test {

namespace {

// A page as the renderer gives one: the template's style sheet, page script and pictures are
// reached from the class folder by "../../../".
std::string pageWithFields(const std::string& extraBody = {}) {
  // The three DIVs with a source attribute come in the order imie_1, orzel_1, pesel_1, and the
  // last is empty; the tests rely on both. The extra body goes in after them, so it does not shift
  // their order.
  return "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
         "<LINK rel=\"stylesheet\" type=\"text/css\" href=\"../../../szablony/szablon.css\">"
         "<SCRIPT type=\"text/javascript\" src=\"../../../szablony/funkcjeWlasciwosci.js\">"
         "</SCRIPT></HEAD><BODY>"
         "<DIV source=\"xml\" wartosc=\"./uczen/imie_nazwisko\" class=\"szablon\" id=\"imie_1\" "
         "onClick=\"DoDblClick('imie_1')\" "
         "style=\"position:absolute;left:20mm;top:20mm;width:80mm;height:8mm;\">Żaneta Kołodziej"
         "</DIV>"
         "<DIV source=\"xsl\" wartosc=\"picture\" class=\"szablon\" id=\"orzel_1\" "
         "style=\"position:absolute;left:20mm;top:40mm;width:24mm;height:26mm;\">"
         "<IMG id=\"orzel\" src=\"../../../pictures/orzel.gif\"></DIV>"
         "<DIV source=\"xml\" wartosc=\"./uczen/pesel\" class=\"szablon\" id=\"pesel_1\" "
         "onClick=\"DoDblClick('pesel_1')\" "
         "style=\"position:absolute;left:20mm;top:80mm;width:80mm;height:8mm;\"></DIV>" +
         extraBody + "<input type=\"hidden\" value=\"K\" id=\"jakaPlec\"></BODY></HTML>";
}

// Counts the wheel events and button releases that reach it.
class CountingWidget : public QWidget {
 public:
  using QWidget::QWidget;

  // Sends one wheel notch (120 units) straight to this widget. sendEvent returns after delivery,
  // so the counter can be read on the next line, and event filters still see the event first.
  void wheel() {
    QWheelEvent event(QPointF(3, 3), mapToGlobal(QPointF(3, 3)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(this, &event);
  }

  int wheels = 0;
  QList<Qt::MouseButton> releases;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++wheels;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override { releases << event->button(); }
};

// The order of the members matters: the base address is built from root, so root has to come
// first, and the view is destroyed before root.
struct ShownPage {
  TempDataRoot root;
  HtmlView view;
  std::string baseUrl;

  ShownPage() : baseUrl(folderFileUrl(root.makeClass("Szkoła nr 1", "1a"))) {
    view.resize(900, 700);
    view.show();
  }

  // Returns false both on a reported failure and after 20 seconds without a report. The wait
  // counts only signals that arrive while it runs, so pageLoaded has to come from the event loop
  // and not from inside showHtml.
  bool show(const std::string& html) {
    QSignalSpy loaded(&view, &HtmlView::pageLoaded);
    view.showHtml(html, baseUrl);
    return loaded.wait(20000) && loaded.first().first().toBool();
  }

  // The two bracketed texts keep a page that gave no answer apart from a page without that id, so
  // a failed comparison prints which one it was. A field that exists but is empty gives an empty
  // string.
  std::string field(const std::string& id) {
    const auto fields = view.collectFields();
    if (!fields) {
      return "(no answer)";
    }
    for (const HtmlField& field : *fields) {
      if (field.id == id) {
        return field.innerHtml;
      }
    }
    return "(no field)";
  }
};

}  // namespace

// Every test builds its own view, so none depends on the page another one left behind.
class HtmlViewTest : public QObject {
  Q_OBJECT

 private slots:
  void pageReachesTemplateFilesFromTheClassFolder();
  void fieldsComeBackInDocumentOrder();
  void typedPolishTextReachesTheFieldAndIsReported();
  void largePageIsShownThroughAFile();
  void pageFileIsShownByItsAddress();
  void remoteAddressesAreRefused();
  void blankViewHasNoFields();
  void pageAskedForWhileAnotherLoadsIsShownAndReported();
  void pageIsShownAfterThePageProcessDiedWhileLoading();
  void inputWatchSwallowsWheelAndRightButtonAndWatchesLeftPresses();
};

void HtmlViewTest::pageReachesTemplateFilesFromTheClassFolder() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  // The function is defined by no script in the page itself, so its presence shows that the
  // relative script address was resolved and loaded.
  QCOMPARE(pageValue(page.view, QStringLiteral("typeof DoDblClick")).toString(),
           QStringLiteral("function"));
  // naturalWidth stays 0 until the picture has been loaded and decoded, hence the polling.
  QVERIFY(waitUntil([&] {
    return pageValue(page.view, QStringLiteral("document.getElementById('orzel').naturalWidth"))
               .toInt() > 0;
  }));
  // A body is "static" by default and the page sets no position on it, so "relative" has to come
  // from the linked style sheet.
  QCOMPARE(
      pageValue(page.view, QStringLiteral("getComputedStyle(document.body).position")).toString(),
      QStringLiteral("relative"));
  // Both sides lose a trailing slash, so only the folder itself is compared.
  QCOMPARE(page.view.location().adjusted(QUrl::StripTrailingSlash),
           QUrl(QString::fromStdString(page.baseUrl)).adjusted(QUrl::StripTrailingSlash));
}

void HtmlViewTest::fieldsComeBackInDocumentOrder() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  const auto fields = page.view.collectFields();
  QVERIFY(fields.has_value());
  // The hidden jakaPlec input is not among the fields; only the three DIVs are.
  QCOMPARE(fields->size(), 3U);
  QCOMPARE((*fields)[0].id, std::string("imie_1"));
  QCOMPARE((*fields)[0].wartosc, std::string("./uczen/imie_nazwisko"));
  QCOMPARE((*fields)[0].innerHtml, std::string("Żaneta Kołodziej"));
  QCOMPARE((*fields)[1].wartosc, std::string("picture"));
  QCOMPARE((*fields)[2].innerHtml, std::string());

  // Both kinds of quote and a tag are in the text, so a value pasted unescaped into a script would
  // break it or arrive changed. The field must give back exactly what was set.
  page.view.setFieldHtml("pesel_1", "1'2\"3<br>4");
  QVERIFY(waitUntil([&] { return page.field("pesel_1") == "1'2\"3<br>4"; }));
}

void HtmlViewTest::typedPolishTextReachesTheFieldAndIsReported() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  // The spies are attached before the click, otherwise an early signal would be missed.
  QSignalSpy clicked(&page.view, &HtmlView::fieldClicked);
  QSignalSpy edited(&page.view, &HtmlView::contentEdited);

  clickElement(page.view, QStringLiteral("pesel_1"));
  // Keys go to the focused element, so typing has to wait until the click has moved the focus into
  // the field.
  QVERIFY(waitUntil([&] {
    return pageValue(page.view, QStringLiteral("document.activeElement.id")).toString() ==
           QStringLiteral("pesel_1");
  }));
  typeText(page.view, QStringLiteral("Łódź ąę"));
  QVERIFY(waitUntil([&] { return page.field("pesel_1") == "Łódź ąę"; }));
  // The signals are awaited separately, as they need not arrive together with the changed text.
  QVERIFY(waitUntil([&] { return !clicked.isEmpty() && !edited.isEmpty(); }));
  QCOMPARE(clicked.first().first().toString(), QStringLiteral("pesel_1"));
}

void HtmlViewTest::largePageIsShownThroughAFile() {
  ShownPage page;
  std::string filler = "<DIV id=\"wypelniacz\" style=\"display:none\">";
  // The filler is 3,145,728 characters, above the 2 MB that QWebEnginePage::setHtml can show. The
  // checks after it prove that the page still arrives and still reaches its script and picture.
  filler += std::string(3 * 1024 * 1024, 'x');
  filler += "</DIV>";
  QVERIFY(page.show(pageWithFields(filler)));
  QCOMPARE(pageValue(page.view, QStringLiteral("typeof DoDblClick")).toString(),
           QStringLiteral("function"));
  QCOMPARE(page.field("imie_1"), std::string("Żaneta Kołodziej"));
  QVERIFY(waitUntil([&] {
    return pageValue(page.view, QStringLiteral("document.getElementById('orzel').naturalWidth"))
               .toInt() > 0;
  }));
}

void HtmlViewTest::pageFileIsShownByItsAddress() {
  ShownPage page;
  // The file lies three folders below the data root, so "../../../" in the page leads back to the
  // root, where the templates and pictures are.
  const std::filesystem::path file =
      page.root.writeFile("świadectwa/Szkoła nr 1/1a/strona.html", pageWithFields());
  QSignalSpy loaded(&page.view, &HtmlView::pageLoaded);
  page.view.showFile(QUrl::fromLocalFile(QString::fromStdString(utf8(file))));
  QVERIFY(loaded.wait(20000));
  QVERIFY(loaded.first().first().toBool());
  // Here the location is the file itself, whereas a page given as text reports its base folder.
  QCOMPARE(page.view.location(), QUrl::fromLocalFile(QString::fromStdString(utf8(file))));
  QCOMPARE(page.field("imie_1"), std::string("Żaneta Kołodziej"));
  QCOMPARE(pageValue(page.view, QStringLiteral("typeof DoDblClick")).toString(),
           QStringLiteral("function"));
}

void HtmlViewTest::remoteAddressesAreRefused() {
  QTcpServer server;
  // No port is given, so the system picks a free one and the page is built with that number.
  QVERIFY(server.listen(QHostAddress::LocalHost));
  const std::string address = "http://127.0.0.1:" + std::to_string(server.serverPort());
  ShownPage page;
  // The page tries three routes to the server: a picture, a script request and a frame. The catch
  // absorbs the refused request, and the page as a whole must still report a successful load.
  QVERIFY(page.show(pageWithFields("<IMG src=\"" + address +
                                   "/obrazek.png\">"
                                   "<SCRIPT>fetch('" +
                                   address +
                                   "/dane').catch(() => {});"
                                   "</SCRIPT><IFRAME src=\"" +
                                   address + "/ramka\"></IFRAME>")));
  QVERIFY(!server.waitForNewConnection(1500));
}

void HtmlViewTest::blankViewHasNoFields() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  page.view.showBlank();
  QVERIFY(page.view.isBlank());
  QCOMPARE(page.view.location(), QUrl(QStringLiteral("about:blank")));
  // A blank view gives no value at all, which differs from a page with an empty list of fields.
  QVERIFY(!page.view.collectFields().has_value());
}

// The filling view shows a student again while the page it asked for a moment ago still loads (a
// dialog came up meanwhile): the later page is the one shown and reported, every time.
void HtmlViewTest::pageAskedForWhileAnotherLoadsIsShownAndReported() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  for (int round = 1; round <= 16; ++round) {
    // The round number is the mark of the wanted page, while the page given up says "stara", so
    // the text read at the end tells which one is shown.
    const std::string second = "<DIV id=\"runda\">" + std::to_string(round) + "</DIV>";
    QSignalSpy started(page.view.webView().page(), &QWebEnginePage::loadStarted);
    page.view.showHtml(pageWithFields("<DIV id=\"runda\">stara</DIV>"), page.baseUrl);
    // Waiting for loadStarted makes sure that the first load is really under way. The pause after
    // it grows from 0 ms in round 1 to 60 ms in round 16.
    QVERIFY(started.wait(20000));
    // The later request falls at a different moment of the load each round.
    QTest::qWait(4 * (round - 1));
    page.view.showBlank();
    // This spy is created after the first request and the blank page, so it collects only what is
    // reported from here on.
    QSignalSpy loaded(&page.view, &HtmlView::pageLoaded);
    page.view.showHtml(pageWithFields(second), page.baseUrl);
    // waitUntil looks at the collected signals, so a report that has already come is accepted too.
    QVERIFY2(waitUntil([&] { return !loaded.isEmpty(); }, 20000),
             qPrintable(QStringLiteral("runda %1").arg(round)));
    // Exactly one report is allowed at this point; a second would mean that the abandoned load or
    // the blank page was announced as well.
    QCOMPARE(loaded.size(), 1);
    QVERIFY(loaded.first().first().toBool());
    QVERIFY(!page.view.isLoading());
    QCOMPARE(pageValue(page.view, QStringLiteral("document.getElementById('runda').textContent"))
                 .toString(),
             QString::number(round));
  }
}

// The engine's page process dies while a page loads: the next page asked for is still shown.
void HtmlViewTest::pageIsShownAfterThePageProcessDiedWhileLoading() {
  ShownPage page;
  QVERIFY(page.show(pageWithFields()));
  QWebEnginePage* engine = page.view.webView().page();
  QSignalSpy started(engine, &QWebEnginePage::loadStarted);
  QSignalSpy died(engine, &QWebEnginePage::renderProcessTerminated);
  // showHtml is called directly because show would wait for the end of the load, and the process
  // has to die before that.
  page.view.showHtml(pageWithFields("<DIV id=\"runda\">stara</DIV>"), page.baseUrl);
  QVERIFY(started.wait(20000));
  // A pid of 0 would make kill signal the whole process group of the test, so the number is
  // checked first.
  QVERIFY(engine->renderProcessPid() > 0);
  ::kill(static_cast<pid_t>(engine->renderProcessPid()), SIGKILL);
  // The next page is asked for only once the engine has noticed the death, so the request surely
  // meets a terminated process.
  QVERIFY(died.wait(20000));
  QVERIFY(page.show(pageWithFields("<DIV id=\"runda\">nowa</DIV>")));
  QCOMPARE(pageValue(page.view, QStringLiteral("document.getElementById('runda').textContent"))
               .toString(),
           QStringLiteral("nowa"));
}

void HtmlViewTest::inputWatchSwallowsWheelAndRightButtonAndWatchesLeftPresses() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* other = new CountingWidget(&window);
  auto* view = new HtmlView(&window);
  layout->addWidget(other);
  layout->addWidget(view);
  window.resize(600, 500);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  int presses = 0;
  {
    // The watch lives only in this block. Its end removes the watch, and the same events are then
    // sent again for comparison.
    HtmlViewInputWatch watch(*view, [&] { ++presses; });
    other->wheel();
    QTest::mouseClick(other, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The wheel and the right button are swallowed even on a widget that is not the watched view,
    // while the left click passes through.
    QCOMPARE(other->wheels, 0);
    QCOMPARE(other->releases, QList<Qt::MouseButton>{Qt::LeftButton});

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // The count is 1 and not 2, because the earlier left click on the other widget is not a press
    // on the view.
    QCOMPARE(presses, 1);
    // Two pixels inside the strip at the right edge: with a width of 580 and a strip of 20, x
    // would be 562. A press there is not counted.
    const int scrollBar = view->width() - HtmlViewInputWatch::kScrollBarStrip + 2;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(scrollBar, 50));
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(presses, 1);
  }
  other->wheel();
  QTest::mouseClick(other, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
  QCOMPARE(other->wheels, 1);
  // The extra parentheses keep the comma between the braces from splitting the macro's arguments.
  QCOMPARE(other->releases, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));
}

}  // namespace cenzurka::test

CENZURKA_WEB_TEST_MAIN(cenzurka::test::HtmlViewTest)
#include "html_view_test.moc"
