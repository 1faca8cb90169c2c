/*
 * Runs the template designer's page script in a live web view and reads the result back from the
 * page as inline styles and attributes. Every test builds its own pages, so nothing it moves or
 * deletes reaches the next test. Script calls go through run and are compared at once. Keys and
 * mouse events go to the view's input widget and may reach the script later, so those tests poll
 * before they compare.
 */
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "store/paths.h"
#include "support/temp_data_root.h"
#include "templates/page_renderer.h"
#include "ui/web_test_support.h"

namespace cenzurka::test {

namespace {

// Lengths are plain numbers in millimetres. The clip rectangle repeats width and height in CSS
// order top, right, bottom, left, so a 40 by 10 field gets rect(0mm 40mm 10mm 0mm) and is shown
// whole. The id is also written into the three handlers and the text.
std::string field(const std::string& id, const std::string& source, const std::string& left,
                  const std::string& top, const std::string& width, const std::string& height) {
  return "<DIV source=\"" + source + "\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole\" " +
         "drukTylkoNaGilosz=\"tak\" contenteditable=\"false\" id=\"" + id +
         "\" class=\"szablon\" onClick=\"DoClick('" + id + "')\" onMouseDown=\"DoMouseDown('" + id +
         "')\" onDblClick=\"DoDblClick('" + id + "')\" style=\"position:absolute;left:" + left +
         "mm;top:" + top + "mm;width:" + width + "mm;height:" + height +
         "mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;" +
         "clip:rect(0mm " + width + "mm " + height + "mm 0mm);\">" + id + "</DIV>";
}

// A template page as the designer shows it: no "jakaPlec" input, so the script is in design
// mode. Three fields of different sizes, one of them a data field.
std::string designedPage() {
  // The links climb three folders, so they resolve only against the class folder URL given to
  // showHtml. Field order matters as well: selected() lists ids in this order and Tab walks it.
  return "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
         "<LINK rel=\"stylesheet\" type=\"text/css\" href=\"../../../szablony/szablon.css\">"
         "<SCRIPT type=\"text/javascript\" src=\"../../../szablony/funkcjeWlasciwosci.js\">"
         "</SCRIPT></HEAD><BODY style=\"width:210mm;height:297mm\">" +
         field("tekst_1", "xsl", "20", "20", "40", "10") +
         field("tekst_3", "xsl", "60", "50", "30", "6") +
         field("imie_1", "xml", "30", "100", "60", "8") + "</BODY></HTML>";
}

// root comes before view because members are destroyed in reverse order: the view goes first,
// while root still holds the folder its page links to.
struct DesignerPage {
  TempDataRoot root;
  HtmlView view;

  DesignerPage() {
    view.resize(1000, 800);
    view.show();
    // The spy must exist before showHtml, or a load signal sent early would be missed. wait runs
    // the event loop for up to 20 seconds.
    QSignalSpy loaded(&view, &HtmlView::pageLoaded);
    view.showHtml(designedPage(), folderFileUrl(root.makeClass("Szkoła", "1a")));
    loaded.wait(20000);
  }

  QString run(const QString& call) { return pageValue(view, call).toString(); }
  // Reads the inline style, not the computed one, in the browser's own spelling: a clip written
  // with spaces comes back with commas. A property not set inline gives an empty string.
  QString style(const QString& id, const QString& property) {
    return run(QStringLiteral("document.getElementById('%1').style.%2").arg(id, property));
  }
  // A missing element is replaced by an object that answers 'brak' to any name, so reading "id"
  // tells whether a field still exists without a script error.
  QString attribute(const QString& id, const QString& name) {
    return run(QStringLiteral("(document.getElementById('%1') || {getAttribute: () => 'brak'})"
                              ".getAttribute('%2')")
                   .arg(id, name));
  }
  // Ids come in document order, not in the order of selection, joined by commas without spaces; no
  // selection gives an empty string.
  QString selected() {
    return run(QStringLiteral(
        "Array.from(document.querySelectorAll('DIV[selected=\"true\"]')).map(e => e.id).join()"));
  }
  QString box(const QString& id) {
    return style(id, "left") + " " + style(id, "top") + " " + style(id, "width") + " " +
           style(id, "height");
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(pageInput(view), key, modifiers);
  }
  bool waitFor(const std::function<QString()>& value, const QString& expected) {
    return waitUntil([&] { return value() == expected; });
  }
};

}  // namespace

class DesignerPageScriptTest : public QObject {
  Q_OBJECT

 private slots:
  void addedFieldIsTheOnlySelectedOneAndTakesStylePlaceAndOptions();
  void pictureFieldShowsItsFile();
  void keysMoveResizeSelectAndDelete();
  void copiesArePastedUnderNextFreeIds();
  void selectionIsAlignedSizedAndSpread();
  void mouseDragsTheSelectionAndResizesAtTheEdge();
};

// tekst_1 is selected first to show that AddObject drops the old selection. The calls after it act
// on the selection, so the new field has to be the only one in it.
void DesignerPageScriptTest::addedFieldIsTheOnlySelectedOneAndTakesStylePlaceAndOptions() {
  DesignerPage page;
  page.run("ZaznaczObiekt('tekst_1', 'false', 'false')");
  page.run(
      "AddObject('imienazwisko_1', 'xml', './uczen/imie_nazwisko', 'Imię i nazwisko', "
      "'Jan Kowalski')");
  QCOMPARE(page.selected(), QStringLiteral("imienazwisko_1"));
  QCOMPARE(page.attribute("imienazwisko_1", "source"), QStringLiteral("xml"));
  QCOMPARE(page.attribute("imienazwisko_1", "wartosc"), QStringLiteral("./uczen/imie_nazwisko"));
  QCOMPARE(page.attribute("imienazwisko_1", "opis"), QStringLiteral("Imię i nazwisko"));
  QCOMPARE(page.attribute("imienazwisko_1", "wspolne"), QStringLiteral("nie"));
  QCOMPARE(page.attribute("imienazwisko_1", "onMouseDown"),
           QStringLiteral("DoMouseDown('imienazwisko_1')"));
  QCOMPARE(page.run("document.getElementById('imienazwisko_1').textContent"),
           QStringLiteral("Jan Kowalski"));

  // Places in order: font, size, alignment, indent, one left empty here, line height, bold,
  // italic, underline.
  page.run("UstawStyleZaznaczonym('Arial','12.5pt','center','2mm','','14pt','True','True','True')");
  QCOMPARE(page.style("imienazwisko_1", "fontFamily"), QStringLiteral("Arial"));
  QCOMPARE(page.style("imienazwisko_1", "fontSize"), QStringLiteral("12.5pt"));
  QCOMPARE(page.style("imienazwisko_1", "textAlign"), QStringLiteral("center"));
  QCOMPARE(page.style("imienazwisko_1", "textIndent"), QStringLiteral("2mm"));
  QCOMPARE(page.style("imienazwisko_1", "lineHeight"), QStringLiteral("14pt"));
  QCOMPARE(page.style("imienazwisko_1", "fontWeight"), QStringLiteral("bold"));
  QCOMPARE(page.style("imienazwisko_1", "fontStyle"), QStringLiteral("italic"));
  QCOMPARE(page.style("imienazwisko_1", "textDecoration"), QStringLiteral("underline"));
  // Empty places keep what the field has; "False" takes the style off.
  page.run("UstawStyleZaznaczonym('','','','','','','False','','')");
  QCOMPARE(page.style("imienazwisko_1", "fontWeight"), QString());
  QCOMPARE(page.style("imienazwisko_1", "fontSize"), QStringLiteral("12.5pt"));

  // The arguments are top, left, width, height, while box() prints left first: '20.5','30' reads
  // back as 30mm 20.5mm. The clip has to follow the new size, or a larger field would be cut off.
  page.run("UstawZaznaczone('20.5','30','40','6')");
  QCOMPARE(page.box("imienazwisko_1"), QStringLiteral("30mm 20.5mm 40mm 6mm"));
  QCOMPARE(page.style("imienazwisko_1", "clip"), QStringLiteral("rect(0mm, 40mm, 6mm, 0mm)"));
  page.run("UstawZaznaczone('','','44','')");
  QCOMPARE(page.box("imienazwisko_1"), QStringLiteral("30mm 20.5mm 44mm 6mm"));

  const QString wspolne[] = {"nie", "klasa", "jednostka"};
  for (int i : {1, 2, 0}) {
    page.run(QStringLiteral("UstawPolaJakoWspolne(%1)").arg(i));
    QCOMPARE(page.attribute("imienazwisko_1", "wspolne"), wspolne[i]);
  }
  page.run("UstawPolaTylkoNaGilosz('tak')");
  QCOMPARE(page.attribute("imienazwisko_1", "drukTylkoNaGilosz"), QStringLiteral("tak"));
  // Only the selection changes.
  QCOMPARE(page.attribute("tekst_1", "wspolne"), QStringLiteral("nie"));
  QCOMPARE(page.box("tekst_1"), QStringLiteral("20mm 20mm 40mm 10mm"));

  page.run("UsunZaznaczone()");
  QCOMPARE(page.attribute("imienazwisko_1", "id"), QStringLiteral("brak"));
}

void DesignerPageScriptTest::pictureFieldShowsItsFile() {
  DesignerPage page;
  page.run("AddPicture('orzel_1', '../../../pictures/orzel.gif')");
  QCOMPARE(page.selected(), QStringLiteral("orzel_1"));
  QCOMPARE(page.attribute("orzel_1", "wartosc"), QStringLiteral("picture"));
  // The image loads after the call returns. naturalWidth stays 0 until then, and also when the
  // path does not lead to a picture.
  QVERIFY(waitUntil([&] {
    return page.run("document.querySelector('#orzel_1 IMG').naturalWidth > 0 ? 'tak' : 'nie'") ==
           "tak";
  }));
}

void DesignerPageScriptTest::keysMoveResizeSelectAndDelete() {
  DesignerPage page;
  clickElement(page.view, "tekst_1");
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_1"));
  page.view.focusPage();

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString box;
  };
  // Each box builds on the one before. A plain arrow moves by 1 mm, with Ctrl by 0.1 and with Alt
  // by 10; Shift changes width or height instead of place. So left goes from 20 to 21, then to 11
  // after Alt+Left.
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, "21mm 20mm 40mm 10mm"},
      {Qt::Key_Down, Qt::ControlModifier, "21mm 20.1mm 40mm 10mm"},
      {Qt::Key_Left, Qt::AltModifier, "11mm 20.1mm 40mm 10mm"},
      {Qt::Key_Up, Qt::NoModifier, "11mm 19.1mm 40mm 10mm"},
      {Qt::Key_Right, Qt::ShiftModifier, "11mm 19.1mm 41mm 10mm"},
      {Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier, "11mm 19.1mm 41mm 20mm"},
      {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, "11mm 19.1mm 40.9mm 20mm"},
  };
  for (const Step& step : steps) {
    page.key(step.key, step.modifiers);
    QVERIFY2(page.waitFor([&] { return page.box("tekst_1"); }, step.box),
             qPrintable(page.box("tekst_1") + " != " + step.box));
  }
  QCOMPARE(page.style("tekst_1", "clip"), QStringLiteral("rect(0mm, 40.9mm, 20mm, 0mm)"));

  // Tab and Ctrl+D both go on to the next field in page order. With all three selected, Tab leaves
  // just tekst_1, so Delete must spare the others.
  page.key(Qt::Key_Tab);
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_3"));
  page.key(Qt::Key_D, Qt::ControlModifier);
  QVERIFY(page.waitFor([&] { return page.selected(); }, "imie_1"));
  page.key(Qt::Key_A, Qt::ControlModifier);
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_1,tekst_3,imie_1"));
  page.key(Qt::Key_Tab);
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_1"));
  page.key(Qt::Key_Delete);
  QVERIFY(page.waitFor([&] { return page.attribute("tekst_1", "id"); }, "brak"));
  QCOMPARE(page.attribute("tekst_3", "id"), QStringLiteral("tekst_3"));
}

void DesignerPageScriptTest::copiesArePastedUnderNextFreeIds() {
  DesignerPage page;
  page.run("ZaznaczObiekt('tekst_1','false','false'); ZaznaczObiekt('imie_1','true','false')");
  page.view.focusPage();
  page.key(Qt::Key_C, Qt::ControlModifier);
  page.key(Qt::Key_V, Qt::ControlModifier);
  // tekst_1 and tekst_3 exist: the copy is tekst_4.
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_4,imie_2"));
  // Copies keep their size and land 5 mm right and down: 20, 20 becomes 25, 25. The free number 2
  // is skipped: numbering goes on past tekst_3 instead of filling the gap.
  QCOMPARE(page.box("tekst_4"), QStringLiteral("25mm 25mm 40mm 10mm"));
  QCOMPARE(page.box("imie_2"), QStringLiteral("35mm 105mm 60mm 8mm"));
  QCOMPARE(page.attribute("tekst_4", "onClick"), QStringLiteral("DoClick('tekst_4')"));
  QCOMPARE(page.run("document.getElementById('tekst_4').textContent"), QStringLiteral("tekst_1"));
  QCOMPARE(page.box("tekst_1"), QStringLiteral("20mm 20mm 40mm 10mm"));
}

void DesignerPageScriptTest::selectionIsAlignedSizedAndSpread() {
  struct Case {
    QString call;
    QString boxes;  // tekst_1 | tekst_3 | imie_1
  };
  // Right edges are 60, 90 and 90, so 'right' puts each at 90 and the lefts become 90 - 40 = 50,
  // 60 and 30. Bottoms are 30, 56 and 108, which gives tops of 98, 102 and 100. Shrinking takes
  // the smallest size, growing the largest, and neither moves a field. Spreading keeps the outer
  // two and puts the middle one at 20 + 10 + 32 = 62.
  const Case cases[] = {
      {"AlignZaznaczone('left')", "20mm 20mm 40mm 10mm|20mm 50mm 30mm 6mm|20mm 100mm 60mm 8mm"},
      {"AlignZaznaczone('right')", "50mm 20mm 40mm 10mm|60mm 50mm 30mm 6mm|30mm 100mm 60mm 8mm"},
      {"AlignZaznaczone('top')", "20mm 20mm 40mm 10mm|60mm 20mm 30mm 6mm|30mm 20mm 60mm 8mm"},
      {"AlignZaznaczone('bottom')", "20mm 98mm 40mm 10mm|60mm 102mm 30mm 6mm|30mm 100mm 60mm 8mm"},
      {"AlignSizeZaznaczone('shrink_width')",
       "20mm 20mm 30mm 10mm|60mm 50mm 30mm 6mm|30mm 100mm 30mm 8mm"},
      {"AlignSizeZaznaczone('grow_width')",
       "20mm 20mm 60mm 10mm|60mm 50mm 60mm 6mm|30mm 100mm 60mm 8mm"},
      {"AlignSizeZaznaczone('shrink_height')",
       "20mm 20mm 40mm 6mm|60mm 50mm 30mm 6mm|30mm 100mm 60mm 6mm"},
      {"AlignSizeZaznaczone('grow_height')",
       "20mm 20mm 40mm 10mm|60mm 50mm 30mm 10mm|30mm 100mm 60mm 10mm"},
      // From 20 to 108 mm, 24 mm of fields: gaps of 32 mm.
      {"SpaceEquallyZaznaczone()", "20mm 20mm 40mm 10mm|60mm 62mm 30mm 6mm|30mm 100mm 60mm 8mm"},
  };
  for (const Case& c : cases) {
    // A fresh page per case, since every call changes the boxes the next one would start from. The
    // selection is kept in the selected attribute, so setting it directly is enough.
    DesignerPage page;
    page.run("pola().forEach(e => e.setAttribute('selected', 'true'))");
    page.run(c.call);
    QCOMPARE(page.box("tekst_1") + "|" + page.box("tekst_3") + "|" + page.box("imie_1"), c.boxes);
  }
}

void DesignerPageScriptTest::mouseDragsTheSelectionAndResizesAtTheEdge() {
  DesignerPage page;
  QWidget* input = pageInput(page.view);
  // CSS counts 96 px to 25.4 mm, about 3.78 px per mm. The 10 mm drag becomes 38 px, or 10.05 mm,
  // which is why the checks allow 0.2 mm.
  const double pxPerMm = 96 / 25.4;
  const QPoint start = elementCentre(page.view, "tekst_3");
  QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, start);
  QVERIFY(page.waitFor([&] { return page.selected(); }, "tekst_3"));
  const QPoint end = start + QPoint(qRound(10 * pxPerMm), qRound(5 * pxPerMm));
  QTest::mouseMove(input, start + QPoint(5, 5));
  QTest::mouseMove(input, end);
  QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier, end);
  QVERIFY(waitUntil(
      [&] { return qAbs(page.style("tekst_3", "left").remove("mm").toDouble() - 70) < 0.2; }));
  QVERIFY(qAbs(page.style("tekst_3", "top").remove("mm").toDouble() - 55) < 0.2);
  QCOMPARE(page.style("tekst_3", "width"), QStringLiteral("30mm"));

  // Pressed at its bottom-right corner, the field grows instead of moving.
  const QVariantList corner = pageValue(page.view,
                                        "(() => { const r = document.getElementById('tekst_3')"
                                        ".getBoundingClientRect(); return [r.right - 2, "
                                        "r.bottom - 2]; })()")
                                  .toList();
  // Measured after the first drag, because the field has moved. Two pixels inside and rounded
  // down, the point still hits the field.
  const QPoint edge(qFloor(corner[0].toDouble()), qFloor(corner[1].toDouble()));
  QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, edge);
  QTest::mouseMove(input, edge + QPoint(qRound(4 * pxPerMm), qRound(2 * pxPerMm)));
  QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier,
                      edge + QPoint(qRound(4 * pxPerMm), qRound(2 * pxPerMm)));
  // 4 mm is 15 px or 3.97 mm, and 2 mm is 8 px or 2.12 mm, so 30 by 6 grows to about 34 by 8. The
  // left edge must stay at 70.
  QVERIFY(waitUntil(
      [&] { return qAbs(page.style("tekst_3", "width").remove("mm").toDouble() - 34) < 0.2; }));
  QVERIFY(qAbs(page.style("tekst_3", "height").remove("mm").toDouble() - 8) < 0.2);
  QVERIFY(qAbs(page.style("tekst_3", "left").remove("mm").toDouble() - 70) < 0.2);
}

}  // namespace cenzurka::test

CENZURKA_WEB_TEST_MAIN(cenzurka::test::DesignerPageScriptTest)
#include "designer_page_script_test.moc"
