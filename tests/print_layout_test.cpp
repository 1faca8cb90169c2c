// Layouts of printed pages with the slot counter, the corrections of rendered fields for print
// and the print typography.
#include "printing/print_layout.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <string>
#include <vector>

#include "printing/field_corrections.h"
#include "printing/print_typography.h"

namespace cenzurka {
namespace {

// Sets a4 as the opposite of a3, so a test names only one of them; the remaining options keep
// their defaults.
PrintOptions paper(bool a3, bool landscape) {
  PrintOptions options;
  options.a3 = a3;
  options.a4 = !a3;
  options.drukWPoziomie = landscape;
  return options;
}

TEST(PrintLayout, PaperSizesFollowTheTable) {
  struct Case {
    bool a3, landscape;
    double w, h;
  };
  // Sizes are compared without tolerance, so they must be the very same doubles. Landscape A4
  // comes out as 210 by 210, not as portrait with its sides swapped; on A3 the sides do swap.
  for (const Case& c : {Case{false, false, 210.0, 296.86}, Case{false, true, 210.0, 210.0},
                        Case{true, true, 420.0, 296.86}, Case{true, false, 296.86, 420.0}}) {
    const PaperSize size = paperSize(paper(c.a3, c.landscape));
    EXPECT_EQ(size.w, c.w);
    EXPECT_EQ(size.h, c.h);
  }
}

TEST(PrintLayout, LayoutIsChosenByPaperFormatKindAndFlag) {
  struct Case {
    bool a3, landscape;
    const char* format;
    PrintKind kind;
    int flag;
    bool stamped;
    PrintLayout expected;
  };
  // Neighbouring rows differ in few inputs to show which one decides. On landscape A3 an A4 sheet
  // becomes a flagged or a plain booklet by its flag alone. On portrait A3 only a stamped sheet is
  // stacked: the same sheet unstamped, or a stamped certificate, falls back to a single page. An
  // A3 template on A3 paper is a single page even when flagged and stamped.
  const Case cases[] = {
      {false, false, "A3", PrintKind::Certificate, 0, false, PrintLayout::SplitA3},
      {false, true, "A4", PrintKind::Sheet, 0, true, PrintLayout::SinglePage},
      {true, true, "A4", PrintKind::Certificate, 0, false, PrintLayout::TwoUp},
      {true, true, "A4", PrintKind::Sheet, 1, false, PrintLayout::FlaggedBooklet},
      {true, true, "A4", PrintKind::Sheet, 0, false, PrintLayout::Booklet},
      {true, false, "A4", PrintKind::Sheet, 0, true, PrintLayout::StackedSheet},
      {true, false, "A4", PrintKind::Sheet, 0, false, PrintLayout::SinglePage},
      {true, false, "A4", PrintKind::Certificate, 0, true, PrintLayout::SinglePage},
      {true, true, "A3", PrintKind::Sheet, 1, true, PrintLayout::SinglePage},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosePrintLayout(paper(c.a3, c.landscape), c.format, c.kind, c.flag, c.stamped),
              c.expected)
        << c.a3 << c.landscape << c.format << c.flag;
  }
}

// The letter stands for a student's file; a change of letter between neighbours marks where one
// student ends and the next begins.
struct Entry {
  char file;
  int page;
  PrintLayout layout;
};
struct Placed {
  double x, y;
};

// Places a field at (x0, y0) on every entry as the job does, giving each entry's position.
std::vector<Placed> place(const std::vector<Entry>& entries, PaperSize size, int range, double x0,
                          double y0, int& k) {
  // One counter serves the whole list, because an entry's position depends on all the entries
  // before it.
  SlotCounter slots(size);
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // At the ends of the list an entry stands in for its missing neighbour, so the first entry
    // never counts as a change of file.
    const char previous = i == 0 ? entries[0].file : entries[i - 1].file;
    const char next = i + 1 < entries.size() ? entries[i + 1].file : entries[i].file;
    const EntryPlace where{static_cast<int>(i), entries[i].page, entries[i].file != previous,
                           previous == next, range};
    // The order begin, move, end matters: the counter may advance before or after an entry is
    // placed, and a layout relies on both steps. All three calls get the same place. Moving works
    // on copies of x0 and y0, so each entry starts from the same field position.
    slots.begin(entries[i].layout, where);
    double x = x0;
    double y = y0;
    slots.move(entries[i].layout, where, x, y);
    slots.end(entries[i].layout, where);
    placed.push_back({x, y});
  }
  // Read after the last end call, so it includes the advance made by the final entry.
  k = slots.k();
  return placed;
}

struct SlotCase {
  const char* name;
  std::vector<Entry> entries;
  PaperSize size;
  int range;
  double x0;
  std::vector<Placed> expected;
  // Counter value after the last entry: three single pages leave 3, four two-up certificates leave
  // 2.
  int k;
};

class SlotCounterTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotCounterTest, PlacesEveryEntryInItsSlot) {
  const SlotCase& c = GetParam();
  int k = 0;
  // The field sits 20 mm from the top of its page, so on 296.86 mm high paper the expected y is 20
  // + n * 296.86: 20, 316.86, 613.72, 910.58.
  const std::vector<Placed> placed = place(c.entries, c.size, c.range, c.x0, 20.0, k);
  // Must hold before the loop, which indexes both vectors by the same i.
  ASSERT_EQ(placed.size(), c.expected.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // The tolerance absorbs rounding in sums such as 20 + 2 * 296.86.
    EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-9) << "entry " << i;
    EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-9) << "entry " << i;
  }
  EXPECT_EQ(k, c.k);
}

constexpr PaperSize kA4{210.0, 296.86};
constexpr PaperSize kA3Landscape{420.0, 296.86};
constexpr PaperSize kA3Portrait{296.86, 420.0};
constexpr auto kSingle = PrintLayout::SinglePage;
constexpr auto kSplit = PrintLayout::SplitA3;
constexpr auto kTwoUp = PrintLayout::TwoUp;
constexpr auto kBooklet = PrintLayout::Booklet;
constexpr auto kFlagged = PrintLayout::FlaggedBooklet;
constexpr auto kStacked = PrintLayout::StackedSheet;

// A split A3 entry takes two A4 pages: x = 250 lies past 210, so it becomes 40 on the following
// page, and the next entry starts two pages on, giving y = 20 + 3 * 296.86 = 910.58. On landscape
// A3 the right half adds 210 to x. A booklet starts with its flagged last page on the left beside
// page 1, then pages 2 and 3 share the other side. Stacked sheets put page 1 in the lower half, 20
// + 210 = 230, and page 2 at the top of the next sheet, 20 + 420 = 440.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SlotCounterTest,
    ::testing::Values(
        SlotCase{"SinglePage",
                 {{'a', 1, kSingle}, {'a', 2, kSingle}, {'b', 1, kSingle}},
                 kA4,
                 2,
                 10.0,
                 {{10, 20}, {10, 316.86}, {10, 613.72}},
                 3},
        SlotCase{"SplitA3RightHalfGoesToTheNextPage",
                 {{'a', 1, kSplit}, {'b', 1, kSplit}},
                 kA4,
                 1,
                 250.0,
                 {{40, 316.86}, {40, 910.58}},
                 4},
        SlotCase{"SplitA3LeftHalfStays", {{'a', 1, kSplit}}, kA4, 1, 10.0, {{10, 20}}, 2},
        SlotCase{"TwoUpCertificates",
                 {{'a', 1, kTwoUp}, {'a', 2, kTwoUp}, {'b', 1, kTwoUp}, {'b', 2, kTwoUp}},
                 kA3Landscape,
                 2,
                 10.0,
                 {{10, 20}, {220, 20}, {10, 316.86}, {220, 316.86}},
                 2},
        SlotCase{"BookletFourThenOneAndTwoThenThree",
                 {{'a', 4, kFlagged}, {'a', 1, kBooklet}, {'a', 2, kBooklet}, {'a', 3, kBooklet}},
                 kA3Landscape,
                 4,
                 10.0,
                 {{10, 20}, {220, 20}, {10, 316.86}, {220, 316.86}},
                 2},
        SlotCase{"TwoBookletsTakeFourSides",
                 {{'a', 4, kFlagged},
                  {'a', 1, kBooklet},
                  {'a', 2, kBooklet},
                  {'a', 3, kBooklet},
                  {'b', 4, kFlagged},
                  {'b', 1, kBooklet},
                  {'b', 2, kBooklet},
                  {'b', 3, kBooklet}},
                 kA3Landscape,
                 4,
                 10.0,
                 {{10, 20},
                  {220, 20},
                  {10, 316.86},
                  {220, 316.86},
                  {10, 613.72},
                  {220, 613.72},
                  {10, 910.58},
                  {220, 910.58}},
                 4},
        SlotCase{"StackedSheet",
                 {{'a', 1, kStacked}, {'a', 2, kStacked}},
                 kA3Portrait,
                 2,
                 10.0,
                 {{10, 230}, {10, 440}},
                 2}),
    [](const ::testing::TestParamInfo<SlotCase>& test) { return std::string(test.param.name); });

HtmlDocument parse(const std::string& body) {
  const std::string html = "<html><body>" + body + "</body></html>";
  // The encoding is passed in because the markup declares none and the texts hold Polish letters.
  // The two flags keep the parser from printing complaints about the unknown attributes and loose
  // markup.
  return HtmlDocument(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
}

// Builds template text, as opposed to student data. The tests count on its box of 50 by 6 mm at
// left 100, top 40; the extra argument adds attributes to the tag.
std::string fixedText(const std::string& id, const std::string& align, const std::string& text,
                      const std::string& extra = "") {
  return "<DIV source=\"xsl\" wartosc=\"text\" id=\"" + id + "\" " + extra +
         " style=\"position:absolute;left:100mm;top:40mm;width:50mm;height:6mm;text-align:" +
         align + ";\">" + text + "</DIV>";
}

// Builds a field filled from student data, where wartosc holds the path of the value. Its box
// starts at left 10 mm, so results are not to be mixed up with those of fixedText.
std::string dataField(const std::string& id, const std::string& wartosc, const std::string& text,
                      const std::string& align = "left") {
  return "<DIV source=\"xml\" wartosc=\"" + wartosc + "\" id=\"" + id +
         "\" style=\"position:absolute;left:10mm;top:40mm;width:50mm;height:6mm;text-align:" +
         align + ";\">" + text + "</DIV>";
}

// Keeps the corrected document together with the status, so a test can look at both after the
// call.
struct Corrected {
  HtmlDocument dom;
  Status status = Status::ok();
  std::string style(const char* id, const char* property) const {
    return HtmlDocument::styleProperty(dom.elementById(id), property);
  }
  std::string html(const char* id) const { return HtmlDocument::innerHtml(dom.elementById(id)); }
  // Looks only at the element's own visibility style; a field hidden through its parent would not
  // count.
  bool hidden(const char* id) const { return style(id, "visibility") == "hidden"; }
};

Corrected corrected(const std::string& body, const FieldCorrectionContext& context) {
  Corrected result{parse(body)};
  // A fresh counter adds no page offset, so any change of position comes from the corrections
  // themselves.
  const SlotCounter slots(kA4);
  result.status = correctFields(result.dom, context, slots);
  return result;
}

TEST(FieldCorrections, AlignedFixedTextGrowsByATenthAndJustifiedStays) {
  const Corrected page =
      corrected(fixedText("r", "right", "Dyrektor") + fixedText("c", "center", "Środek") +
                    fixedText("l", "left", "Lewy") + fixedText("j", "justify", "Wyjustowany"),
                {});
  ASSERT_TRUE(page.status) << page.status.error();
  // A tenth of 50 mm is 5 mm. Right-aligned text takes it all on the left, 100 - 5 = 95, and
  // centred text half of it, 100 - 2.5 = 97.5, so the letters stay where they were. Left-aligned
  // text keeps its left edge.
  EXPECT_EQ(page.style("r", "left"), "95mm");
  EXPECT_EQ(page.style("r", "width"), "55mm");
  EXPECT_EQ(page.style("r", "clip"), "rect(0mm 55mm 6mm 0mm)");
  EXPECT_EQ(page.style("c", "left"), "97.5mm");
  EXPECT_EQ(page.style("c", "width"), "55mm");
  EXPECT_EQ(page.style("l", "left"), "100mm");
  EXPECT_EQ(page.style("l", "width"), "55mm");
  EXPECT_EQ(page.style("j", "left"), "100mm");
  EXPECT_EQ(page.style("j", "width"), "50mm");
  // The input has no clip, so an empty value shows that justified text was not given one.
  EXPECT_EQ(page.style("j", "clip"), "");
}

TEST(FieldCorrections, ShiftSlotAndSpansApplyToEveryField) {
  FieldCorrectionContext context;
  context.options.przesuniecieLeft = -2.5;
  context.options.przesuniecieTop = 1.25;
  Corrected page{parse(fixedText("j", "justify", "<SPAN id=\"s\">x</SPAN>tekst"))};
  SlotCounter slots(kA4);
  // Ending one single page before the correction moves the counter on by 296.86 mm, as if this
  // field stood on the second page.
  slots.end(PrintLayout::SinglePage, {});
  ASSERT_TRUE(correctFields(page.dom, context, slots));
  EXPECT_EQ(page.style("j", "left"), "97.5mm");
  // Template position, user shift and page offset add up: 40 + 1.25 + 296.86 = 338.11.
  EXPECT_EQ(page.style("j", "top"), "338.11mm");
  EXPECT_TRUE(page.hidden("s"));
  EXPECT_EQ(page.style("s", "height"), "0px");
}

TEST(FieldCorrections, OptionsHideGuillocheDotsStampsAndSignatureCaptions) {
  const std::string body = fixedText("duplikat", "left", "DUPLIKAT", "drukTylkoNaGilosz=\"tak\"") +
                           fixedText("kropki_1", "left", "......") +
                           "<DIV source=\"xsl\" wartosc=\"picture\" id=\"pieczec_1\" "
                           "style=\"left:1mm;top:1mm;width:1mm;\"></DIV>" +
                           fixedText("podpis", "center", "(pieczęć i podpis dyrektora)") +
                           fixedText("inny", "center", "Dyrektor szkoły");
  FieldCorrectionContext context;
  // The body is parsed anew on each call, so corrections from one set of options cannot leak into
  // the next check.
  const Corrected plain = corrected(body, context);
  ASSERT_TRUE(plain.status);
  for (const char* id : {"duplikat", "kropki_1", "pieczec_1", "podpis", "inny"}) {
    EXPECT_FALSE(plain.hidden(id)) << id;
  }
  EXPECT_EQ(plain.style("kropki_1", "color"), "#777777");
  // Dots are exempt from the widening by a tenth, although this field is left-aligned text.
  EXPECT_EQ(plain.style("kropki_1", "width"), "50mm");

  context.options.drukujGilosz = false;
  context.options.kropkiJasniejsze = false;
  context.options.nieDrukujKropek = true;
  context.options.nieDrukujPodpisow = true;
  const Corrected certificate = corrected(body, context);
  for (const char* id : {"duplikat", "kropki_1", "pieczec_1", "podpis"}) {
    EXPECT_TRUE(certificate.hidden(id)) << id;
  }
  // A centred text that is no signature caption has to stay, so alignment alone must not hide a
  // field.
  EXPECT_FALSE(certificate.hidden("inny"));
  EXPECT_EQ(certificate.style("kropki_1", "color"), "");

  // With the same options a record sheet loses only the field marked drukTylkoNaGilosz; dots,
  // stamp and signature caption stay visible.
  context.kind = PrintKind::Sheet;
  const Corrected sheet = corrected(body, context);
  EXPECT_TRUE(sheet.hidden("duplikat"));
  for (const char* id : {"kropki_1", "pieczec_1", "podpis"})
    EXPECT_FALSE(sheet.hidden(id)) << id;
}

TEST(FieldCorrections, DataFieldsGetDashesByTheirKind) {
  const std::string body =
      dataField("imie_1", "./uczen/imie", "Jan") + dataField("pusty_1", "./uczen/x", "") +
      dataField("ocena_1", "./arkusz_ocen/semestr2/ocena1", "") +
      dataField("uwagi_1", "./arkusz_ocen/uwagi", "") +
      dataField("przedmiotrozszerzony_1", "./uczen/p", "") +
      dataField("praktyki_1", "./uczen/praktyki", "") +
      dataField("szczegolneosiagniecia_1", "./uczen/osiagniecia", "Olimpiada") +
      dataField("opisowe_1", "./uczen/opisowe", "Dobrze");
  FieldCorrectionContext context;
  // With this off, an empty grade, remark, extended subject or practice field stays blank, while
  // an ordinary empty field still gets its dashes.
  context.options.kreskujPuste = false;
  const Corrected page = corrected(body, context);
  ASSERT_TRUE(page.status);
  const std::string& dashes = dashLine();
  EXPECT_EQ(page.html("imie_1"), "Jan<br>" + dashes);
  // The dash line has one length for boxes of different widths; hiding the overflow cuts off what
  // does not fit.
  EXPECT_EQ(page.style("imie_1", "overflow"), "hidden");
  EXPECT_EQ(page.html("pusty_1"), dashes);
  EXPECT_EQ(page.html("ocena_1"), "");
  EXPECT_EQ(page.style("ocena_1", "overflow"), "hidden");
  EXPECT_EQ(page.html("uwagi_1"), "");
  EXPECT_EQ(page.html("przedmiotrozszerzony_1"), "");
  EXPECT_EQ(page.html("praktyki_1"), "");
  // Achievements and descriptive fields get dashes twice: straight after the text to fill its
  // line, and again below it. An ordinary field such as the name starts its dashes on a new line.
  EXPECT_EQ(page.html("szczegolneosiagniecia_1"), "Olimpiada" + dashes + "<br>" + dashes);
  EXPECT_EQ(page.html("opisowe_1"), "Dobrze" + dashes + "<br>" + dashes);

  context.options.kreskujPuste = true;
  // Two inputs change together here: dashing of empty fields is on and the entry is no longer the
  // first. The empty grade now gets dashes, and the descriptive text loses the run on its own line
  // but keeps the one below.
  context.place.index = 1;
  const Corrected later = corrected(body, context);
  EXPECT_EQ(later.html("ocena_1"), dashes);
  EXPECT_EQ(later.html("opisowe_1"), "Dobrze<br>" + dashes);
}

TEST(FieldCorrections, DashRunsFitTheirBoxAndFallBackToTheWholeLine) {
  struct Case {
    double width;
    double height;
    const char* fontSize;
    std::size_t expected;
  };
  // 12pt = 4.2333 mm: 40 mm hold at most ceil(40 / 1.0583) + 2 = 40 dashes a line, 6 mm at most
  // ceil(6 / 3.81) + 2 = 4 lines.
  const Case cases[] = {{40, 6, "12pt", 160},  {40, 6, "16px", 160},  {40, 6, "4.2333mm", 160},
                        {40, 6, "", 3000},     {40, 6, "1em", 3000},  {40, 6, "large", 3000},
                        {40, 0, "12pt", 3000}, {40, 6, "-2pt", 3000}, {400, 400, "8pt", 3000}};
  // The first three rows spell one font size in different units, for 16px is 12pt at 96 pixels an
  // inch, and give 40 * 4 = 160 dashes. Relative, named, missing or negative sizes and a zero
  // height cannot be calculated with and yield 3000. That number is also the cap: 400 by 400 mm at
  // 8pt would need 569 * 160 = 91040 dashes.
  for (const Case& c : cases) {
    EXPECT_EQ(dashesToFill(c.width, c.height, c.fontSize), c.expected)
        << c.width << "x" << c.height << " " << c.fontSize;
  }
}

TEST(FieldCorrections, PeselColumnFilterAlignmentFontAndJustifiedData) {
  const std::string body =
      dataField("pesel_1", "./uczen/pesel", "12345678901") +
      dataField("s3", "./arkusz_ocen/semestr3/ocena1", "5") +
      dataField("s12", "./arkusz_ocen/semestr12/ocena1", "4") +
      dataField("s2", "./arkusz_ocen/semestr2/ocena1", "3") +
      dataField("miejscowoscurodzenia_1", "./uczen/m", "e Wrocławiu", "right") +
      dataField("j", "./uczen/j", "a", "justify");
  FieldCorrectionContext context;
  context.kind = PrintKind::Sheet;
  context.sheetTemplate = true;
  context.place.page = 2;
  context.font = {true, "Arial", true, true};
  const Corrected sheet = corrected(body, context);
  ASSERT_TRUE(sheet.status);
  // Eleven digits, each followed by a space, make 22 characters; the cut leaves out whatever
  // follows the number.
  EXPECT_EQ(sheet.html("pesel_1").substr(0, 22), "1 2 3 4 5 6 7 8 9 0 1 ");
  // This field arrives right-aligned and is the one here whose alignment gets rewritten.
  EXPECT_EQ(sheet.style("miejscowoscurodzenia_1", "text-align"), "left");
  // Justified data grows from 50 to 51 mm and its clip follows, unlike justified template text,
  // which keeps its width.
  EXPECT_EQ(sheet.style("j", "width"), "51mm");
  EXPECT_EQ(sheet.style("j", "clip"), "rect(0mm 51mm 6mm 0mm)");
  EXPECT_EQ(sheet.style("j", "font-family"), "Arial");
  EXPECT_EQ(sheet.style("j", "font-weight"), "bold");
  EXPECT_EQ(sheet.style("j", "font-style"), "italic");

  // Only the chosen column is printed on the later pages; "semestr12" holds "semestr1".
  context.column = 1;
  // The place is still page 2, where the filter also hides fields that belong to no column, such
  // as the PESEL number.
  const Corrected column = corrected(body, context);
  for (const char* id : {"pesel_1", "s3", "s2", "j"})
    EXPECT_TRUE(column.hidden(id)) << id;
  EXPECT_FALSE(column.hidden("s12"));
  // On page 1 the chosen column hides nothing, so the grade of another semester shows again.
  context.place.page = 1;
  EXPECT_FALSE(corrected(body, context).hidden("s2"));

  FieldCorrectionContext certificate;
  // A default context works the other way round: spaces already present in the number are taken
  // out.
  const Corrected spaced =
      corrected(dataField("pesel_1", "./uczen/pesel", "1 2 3 4 5 6 7 8 9 0 1"), certificate);
  EXPECT_EQ(spaced.html("pesel_1").substr(0, 11), "12345678901");
}

TEST(FieldCorrections, APositionThatIsNoNumberEndsTheJob) {
  // The three styles hold letters instead of a number, no top at all, and a decimal comma. The
  // last must fail as well, not be read as 1 mm.
  for (const char* style :
       {"left:abc;top:1mm;width:1mm;", "left:1mm;width:1mm;", "left:1mm;top:1,5mm;width:1mm;"}) {
    const Corrected page =
        corrected(std::string("<DIV id=\"zly\" source=\"xsl\" wartosc=\"text\" style=\"") + style +
                      "\">x</DIV>",
                  {});
    ASSERT_FALSE(page.status) << style;
    // The error has to name the id, so that the bad field can be found in its template.
    EXPECT_NE(page.status.error().find("zly"), std::string::npos);
  }
}

TEST(PrintTypography, JoinsShortWordsAndFixesEntities) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A short word is tied to the next one only when a space precedes it, so "Między" is joined in
  // "o Między nami" but not at the start of a text. A hyphen is tied on both sides. Existing
  // &nbsp; entities first turn into plain spaces, then the rule runs afresh: "a&nbsp;i b" ends as
  // "a i&nbsp;b". The "^*" mark is dropped.
  const Case cases[] = {
      {"szkoła w Krakowie", "szkoła w&nbsp;Krakowie"},
      {"A - B", "A&nbsp;-&nbsp;B"},
      {"Jan i Maria z domu", "Jan i&nbsp;Maria z&nbsp;domu"},
      {"&quot;x&quot; &amp; y^*", "\"x\" & y"},
      {"a&nbsp;i b", "a i&nbsp;b"},
      {"Między nami", "Między nami"},
      {"o Między nami", "o Między&nbsp;nami"},
      {"&apos;", "'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printTypography(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace cenzurka
