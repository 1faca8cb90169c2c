/*
 * Tests how a rendered certificate or sheet page is turned into what the filling view shows, and
 * the text rules used on the way. The fixture builds a temporary data root with one unit, creates
 * students in it, binds a page to the student file, renders it and runs processPage on the result.
 * The tests then look in three places: the DOM in page_, the fields and script calls in
 * processed_, and the student and ini files on disk. Binding has to come before rendering, because
 * the renderer finds the page through the student file. Rules that need no page are checked with
 * tables of cases.
 */
#include "filling/page_processing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "filling/page_fields.h"
#include "filling/we_rule.h"
#include "store/file_functions.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "templates/page_renderer.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kClass = "4a";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";

// A student of the delivered templates shown page by page as the filling view shows them.
class PageProcessingTest : public ::testing::Test {
 protected:
  PageProcessingTest() { root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false}); }

  // Binds both templates, because a test may show either the certificate or the sheet of the same
  // student. The bindings use EXPECT, as ASSERT cannot be used in a function that returns a value.
  fs::path student(std::string_view name, std::string_view certificate = kCertificate) {
    const fs::path file = root_.makeStudent(kUnit, kClass, name);
    EXPECT_TRUE(bindCertificateTemplate(file, certificate));
    EXPECT_TRUE(bindSheetTemplate(file, kSheet));
    return file;
  }

  // Changes the file on disk only, so a page has to be shown again before the DOM has the new
  // value.
  static void setField(const fs::path& file, std::string_view path, std::string_view value) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.writeField(path, value);
    ASSERT_TRUE(document.save(file));
  }

  // Reads through a fresh parser, so a test sees what was really saved and not what the DOM shows.
  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  // Sets the lock in the file only. FillingContext has a flag of its own, so a test of a locked
  // certificate needs both this call and a context made with locked set to true.
  static void lock(const fs::path& file) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.setLocked(true);
    ASSERT_TRUE(document.save(file));
  }

  FillingContext context(const fs::path& file, bool sheetMode = false, bool locked = false) {
    return FillingContext{std::string(kUnit), std::string(kClass), file, sheetMode, locked};
  }

  // Binds the page, renders and processes it.
  void show(const FillingContext& shown, int page) {
    // An ASSERT that fails in bind() ends only bind(), so process() still runs and may report a
    // second failure that follows from the first.
    bind(shown, page);
    process(shown, page);
  }

  // Separate from process() so that a test can look at the file between the two steps, as
  // NothingToChangeSavesNothing does.
  static void bind(const FillingContext& shown, int page) {
    ASSERT_TRUE(TFileFunctions::PodepnijStrone(shown.studentFile, shown.currentTemplate(), page));
  }

  // Renders into page_, and processPage then changes that same DOM and fills processed_. Both
  // describe the page shown last, so nodes and field pointers must not be kept across calls.
  void process(const FillingContext& shown, int page) {
    const Status rendered = renderer_.render(shown.studentFile, page_);
    ASSERT_TRUE(rendered) << rendered.error();
    const Status processedOk = processPage(shown, page, page_, rozmowa_, processed_);
    ASSERT_TRUE(processedOk) << processedOk.error();
  }

  xmlNode* div(std::string_view id) {
    xmlNode* found = page_.dom.elementById(id);
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  // Searches what processPage reported, not the DOM; null means it reported no field with this id.
  const PageFieldInfo* info(std::string_view id) const {
    for (const PageFieldInfo& field : processed_.fields) {
      if (field.id == id) {
        return &field;
      }
    }
    return nullptr;
  }

  // Declared first and so destroyed last, after the members that work with files below this
  // folder.
  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
  PageRenderer renderer_;
  RenderedPage page_;
  ProcessedPage processed_;
};

TEST_F(PageProcessingTest, PreparesTheBodyAndTheHandlersOfEveryField) {
  const FillingContext shown = context(student("Nowak Anna"));
  show(shown, 1);

  xmlNode* body = page_.dom.body();
  EXPECT_EQ(HtmlDocument::attribute(body, "background"), "");
  EXPECT_EQ(HtmlDocument::attribute(body, "onSelectStart"), "");
  // The page carries the student's gender in a hidden element. Nowak Anna gives K here, and Nowak
  // Jan gives M in the next test.
  xmlNode* gender = page_.dom.elementById("jakaPlec");
  ASSERT_NE(gender, nullptr);
  EXPECT_EQ(HtmlDocument::attribute(gender, "type"), "hidden");
  EXPECT_EQ(HtmlDocument::attribute(gender, "value"), "K");

  // A data field: the double click moved to the click.
  xmlNode* name = div("imienazwisko_1");
  EXPECT_EQ(HtmlDocument::attribute(name, "onClick"), "DoDblClick('imienazwisko_1')");
  EXPECT_FALSE(HtmlDocument::hasAttribute(name, "onDblClick"));
  EXPECT_EQ(HtmlDocument::attribute(name, "class"), "szablon");
  // A fixed field: read-only, no click at all.
  xmlNode* fixed = div("tekst_1");
  EXPECT_FALSE(HtmlDocument::hasAttribute(fixed, "onClick"));
  EXPECT_FALSE(HtmlDocument::hasAttribute(fixed, "onDblClick"));
  EXPECT_EQ(HtmlDocument::attribute(fixed, "class"), "nieedytowalny");
  ASSERT_NE(info("tekst_1"), nullptr);
  EXPECT_TRUE(info("tekst_1")->readOnly);
  EXPECT_FALSE(info("imienazwisko_1")->readOnly);
}

TEST_F(PageProcessingTest, BoyGetsM) {
  show(context(student("Nowak Jan")), 1);
  EXPECT_EQ(HtmlDocument::attribute(div("jakaPlec"), "value"), "M");
}

// A fixed field (source xsl) is read-only in either mode. A data field is read-only only under a
// lock, except for values below arkusz_ocen in sheet mode: ocena1 is closed on the locked
// certificate but open on the locked sheet, while pesel is closed on both.
TEST(ReadOnlyField, FollowsTheLockAndTheMode) {
  struct Case {
    bool sheetMode;
    bool locked;
    std::string_view source;
    std::string_view wartosc;
    bool readOnly;
  };
  const Case cases[] = {
      {false, false, "xsl", "text", true},
      {false, false, "xml", "./uczen/pesel", false},
      {false, true, "xml", "./uczen/pesel", true},
      {false, true, "xml", "./uczen/arkusz_ocen/semestr1/ocena1", true},
      {true, true, "xml", "./uczen/arkusz_ocen/semestr1/ocena1", false},
      {true, true, "xml", "./uczen/pesel", true},
      {true, true, "xsl", "text", true},
      {true, false, "xml", "./uczen/pesel", false},
  };
  for (const Case& c : cases) {
    // No file exists at this path; the expected answers follow from the two flags, the source and
    // the value's path.
    const FillingContext context{"J", "K", "/x/Nowak Jan.xml", c.sheetMode, c.locked};
    EXPECT_EQ(isReadOnlyField(context, c.source, c.wartosc), c.readOnly)
        << c.sheetMode << c.locked << c.source << c.wartosc;
  }
}

TEST_F(PageProcessingTest, LockedCertificateIsReadOnlyAndOnlyTheSheetStaysEditable) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/pesel", "12345678901");
  lock(file);

  show(context(file, false, true), 1);
  for (const PageFieldInfo& field : processed_.fields) {
    EXPECT_TRUE(field.readOnly) << field.id;
    EXPECT_EQ(HtmlDocument::attribute(div(field.id), "class"), "nieedytowalny") << field.id;
  }

  show(context(file, true, true), 2);
  int editable = 0;
  for (const PageFieldInfo& field : processed_.fields) {
    const bool sheetField = field.isData() && field.wartosc.starts_with("./uczen/arkusz_ocen/");
    EXPECT_EQ(field.readOnly, !sheetField) << field.id;
    editable += sheetField ? 1 : 0;
  }
  // Without this check the loop would also pass on a page that has no sheet field at all.
  EXPECT_GT(editable, 0);
}

// The page already prints the preposition w, so the rule puts "e " in front of the value and the
// two read as "we Wrocławiu".
TEST(WeRule, PrefixesWhereTheTemplatesWNeedsAnE) {
  struct Case {
    std::string_view text;
    std::string_view result;
    bool prefixed;
  };
  // In these cases a leading w gets the prefix before a consonant or when it stands alone, but not
  // before a vowel, and ą and ę count as vowels. Lwów and lwowie get it as well, while the longer
  // Lwówku does not.
  const Case cases[] = {
      {"Wrocławiu", "e Wrocławiu", true},
      {"Warszawie", "Warszawie", false},
      {"Frankfurcie", "e Frankfurcie", true},
      {"lwowie", "e lwowie", true},
      {"Lwów", "e Lwów", true},
      {"Lwówku", "Lwówku", false},
      {"Włocławku", "e Włocławku", true},
      {"wąchocku", "wąchocku", false},
      {"Węgorzewie", "Węgorzewie", false},
      {"W", "e W", true},
      {"", "", false},
      {"e Wrocławiu", "e Wrocławiu", false},
      {"Gdańsku", "Gdańsku", false},
  };
  for (const Case& c : cases) {
    // The flag tells whether this call added the prefix. "e Wrocławiu" comes back unchanged with
    // false, so applying the rule again adds no second e.
    const WeRuleResult result = applyWeRule(c.text);
    EXPECT_EQ(result.text, c.result) << c.text;
    EXPECT_EQ(result.prefixed, c.prefixed) << c.text;
  }
}

TEST_F(PageProcessingTest, WeRuleAlignsLeftAndSavesAtOnce) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/miejscowosc_urodzenia", "Wrocławiu");
  // The school's town is the same in the student file and in the unit's shared file, so the shared
  // value changes nothing. Warszawie is also a word the rule leaves alone, which keeps this field
  // centred.
  setField(file, "./jednostka/miejscowosc", "Warszawie");
  ASSERT_TRUE(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/miejscowosc", "Warszawie"));

  show(context(file), 1);

  EXPECT_EQ(HtmlDocument::innerHtml(div("miejscowoscurodzenia_1")), "e Wrocławiu");
  EXPECT_EQ(HtmlDocument::styleProperty(div("miejscowoscurodzenia_1"), "text-align"), "left");
  EXPECT_EQ(HtmlDocument::styleProperty(div("miejscowoscszkoly_1"), "text-align"), "center");
  // The prefixed text is written to the student file during processing, without a question to the
  // user.
  EXPECT_TRUE(processed_.saved);
  EXPECT_EQ(field(file, "./uczen/miejscowosc_urodzenia"), "e Wrocławiu");
  EXPECT_TRUE(rozmowa_.questions.empty());

  // Shown again: already prefixed, still left-aligned, the text stays.
  show(context(file), 1);
  EXPECT_EQ(HtmlDocument::innerHtml(div("miejscowoscurodzenia_1")), "e Wrocławiu");
  // For this text applyWeRule reports prefixed as false, so the alignment cannot depend on that
  // flag alone.
  EXPECT_EQ(HtmlDocument::styleProperty(div("miejscowoscurodzenia_1"), "text-align"), "left");
  EXPECT_EQ(field(file, "./uczen/miejscowosc_urodzenia"), "e Wrocławiu");
}

TEST_F(PageProcessingTest, NothingToChangeSavesNothing) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/miejscowosc_urodzenia", "Gdańsku");
  // The page is bound before the write time is read, so a write made by the binding is not taken
  // for one made by the processing. This is why show() is not used here.
  bind(context(file), 1);
  const auto before = fs::last_write_time(file);
  process(context(file), 1);
  EXPECT_FALSE(processed_.saved);
  EXPECT_EQ(fs::last_write_time(file), before);
}

TEST(PeselRule, BoxesOnTheSheetAndPlainElsewhere) {
  struct Case {
    std::string_view text;
    bool sheet;
    std::string_view result;
  };
  // On the sheet eleven digits get a space after each digit, the last one included, which makes 22
  // characters; text already in that form stays. Ten digits are left as they are. Elsewhere the
  // spaces are taken out, whatever the length.
  const Case cases[] = {
      {"12345678901", true, "1 2 3 4 5 6 7 8 9 0 1 "},
      {"1 2 3 4 5 6 7 8 9 0 1 ", true, "1 2 3 4 5 6 7 8 9 0 1 "},
      {"1 2 3 4 5 6 7 8 9 0 1 ", false, "12345678901"},
      {"12345678901", false, "12345678901"},
      {"1234567890", true, "1234567890"},
      {"123 456", false, "123456"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(applyPeselRule(c.text, c.sheet), c.result) << c.text << c.sheet;
  }
}

TEST_F(PageProcessingTest, PeselInBoxesOnTheSheetOnly) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/pesel", "12345678901");
  show(context(file, true), 1);
  EXPECT_EQ(HtmlDocument::innerHtml(div("pesel_1")), "1 2 3 4 5 6 7 8 9 0 1 ");
  // The same file after the sheet was shown: the certificate has to give plain digits even if the
  // spaced form had been stored.
  show(context(file, false), 1);
  EXPECT_EQ(HtmlDocument::innerHtml(div("pesel_1")), "12345678901");
}

TEST(FieldHtmlForView, LineBreaksSpacesEntitiesAndTypography) {
  struct Case {
    std::string_view innerHtml;
    std::string_view shown;
  };
  // The input is inner HTML, so a stored line break arrives escaped; only the upper-case form
  // becomes a real one. The one-letter words w and i are tied to the next word with a hard space.
  // Entities that were escaped twice lose one level, and the characters ^ and * disappear.
  const Case cases[] = {
      {"Jan&lt;BR&gt;Maria", "Jan<BR>Maria"},
      {"Jan&lt;br&gt;Maria", "Jan&lt;br&gt;Maria"},
      {"szkoła w Gdańsku", "szkoła w&nbsp;Gdańsku"},
      {"a&nbsp;b i c", "a b i&nbsp;c"},
      {"x &amp;nbsp;y", "x &#160;y"},
      {"x&amp;#160;y", "x y"},
      {"R&amp;D", "R&D"},
      {"&amp;quot;tak&amp;quot;", "&quot;tak&quot;"},
      {"a^b*c", "abc"},
      {"O&amp;apos;Neil", "O'Neil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fieldHtmlForView(c.innerHtml), c.shown) << c.innerHtml;
  }
}

TEST_F(PageProcessingTest, StoredLineBreaksAndTypographyAreShown) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/oceny/szczegolne_osiagniecia", "konkurs<BR>olimpiada i turniej");
  show(context(file), 2);
  const std::string shown =
      normalizeLineBreaks(HtmlDocument::innerHtml(div("szczegolneosiagniecia_1")));
  EXPECT_EQ(shown, "konkurs<BR>olimpiada i&nbsp;turniej");
}

TEST_F(PageProcessingTest, LockedValuesAreShownWithTheirLineBreaksToo) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/oceny/szczegolne_osiagniecia", "konkurs<BR>olimpiada");
  lock(file);
  // A lock makes the field read-only, but the escaped line break still has to be converted for
  // display.
  show(context(file, false, true), 2);
  EXPECT_EQ(normalizeLineBreaks(HtmlDocument::innerHtml(div("szczegolneosiagniecia_1"))),
            "konkurs<BR>olimpiada");
}

TEST_F(PageProcessingTest, SharedValuesAreRememberedOnceAndPulledIntoEmptyFields) {
  const fs::path first = student("Nowak Jan");
  const fs::path second = student("Kowalska Ewa");
  setField(first, "./jednostka/nazwa_placowki1", "Szkoła Podstawowa nr 1");
  setField(first, "./uczen/imie_nazwisko", "Jan Nowak");

  // The first student has to be shown before the second, since showing the page is what stores the
  // values. The school's name goes to the unit's file and the pupil's name to the file of recent
  // values.
  show(context(first), 1);
  EXPECT_EQ(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1"),
            "Szkoła Podstawowa nr 1");
  EXPECT_EQ(readSharedValue(recentIniPath(), "./uczen/imie_nazwisko"), "Jan Nowak");

  show(context(second), 1);
  EXPECT_EQ(HtmlDocument::innerHtml(div("nazwaplacowki_1")), "Szkoła Podstawowa nr 1");
  EXPECT_TRUE(processed_.saved);
  EXPECT_EQ(field(second, "./jednostka/nazwa_placowki1"), "Szkoła Podstawowa nr 1");

  // A later change in one student does not change the value shared by the others.
  setField(second, "./jednostka/nazwa_placowki1", "Inna szkoła");
  show(context(second), 1);
  EXPECT_EQ(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1"),
            "Szkoła Podstawowa nr 1");
  // A shared value goes only into an empty field, so this student keeps the name typed for them.
  EXPECT_EQ(HtmlDocument::innerHtml(div("nazwaplacowki_1")), "Inna szkoła");
}

TEST_F(PageProcessingTest, LockedCertificateNeitherRemembersNorPulls) {
  const fs::path file = student("Nowak Jan");
  setField(file, "./uczen/imie_nazwisko", "Jan Nowak");
  // Gives the empty field something it could pull, so that its staying empty proves the lock
  // prevented it.
  ASSERT_TRUE(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1", "SP 1"));
  lock(file);
  show(context(file, false, true), 1);
  EXPECT_EQ(HtmlDocument::innerHtml(div("nazwaplacowki_1")), "");
  EXPECT_FALSE(processed_.saved);
  EXPECT_EQ(readSharedValue(recentIniPath(), "./uczen/imie_nazwisko"), "");
}

TEST(RecentValueCall, EscapesTheValueAsAJavaScriptString) {
  struct Case {
    std::string_view value;
    std::string_view call;
  };
  // Backslash and quote each get a backslash of their own, so a\'b becomes a\\\'b. The opening
  // angle bracket is written as \x3C so that a closing script tag inside a value cannot end the
  // script block. U+2028 is escaped because older JavaScript treats it as a line end inside a
  // string.
  const Case cases[] = {
      {"Jan", "WypelnijTabliceRecent('./p','Jan')"},
      {"O'Neil", "WypelnijTabliceRecent('./p','O\\'Neil')"},
      {"a\\'b", "WypelnijTabliceRecent('./p','a\\\\\\'b')"},
      {"a\nb", "WypelnijTabliceRecent('./p','a\\nb')"},
      {"a<BR>b</script>", "WypelnijTabliceRecent('./p','a\\x3CBR>b\\x3C/script>')"},
      {"a\xE2\x80\xA8z", "WypelnijTabliceRecent('./p','a\\u2028z')"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recentValueCall("./p", c.value), c.call) << c.value;
  }
}

TEST_F(PageProcessingTest, OffersRecentValuesInFileOrder) {
  // The year is written first although its path sorts after the name's, so the calls below prove
  // file order and not alphabetical order.
  ASSERT_TRUE(writeSharedValue(recentIniPath(), "./uczen/rok_urodzenia", "2012"));
  ASSERT_TRUE(writeSharedValue(recentIniPath(), "./uczen/imie_nazwisko", "Jan O'Neil"));
  show(context(student("Nowak Jan")), 2);
  ASSERT_EQ(processed_.scriptCalls.size(), 2u);
  EXPECT_EQ(processed_.scriptCalls[0], "WypelnijTabliceRecent('./uczen/rok_urodzenia','2012')");
  EXPECT_EQ(processed_.scriptCalls[1],
            "WypelnijTabliceRecent('./uczen/imie_nazwisko','Jan O\\'Neil')");
}

TEST_F(PageProcessingTest, FirstPageOfAnA3CertificateScrollsToItsRightHalf) {
  const fs::path file = student("Nowak Jan", "SP/3 świadectwo ukończenia A3");
  show(context(file), 1);
  ASSERT_FALSE(processed_.scriptCalls.empty());
  EXPECT_EQ(processed_.scriptCalls.back(), kScrollToRightHalfCall);
  show(context(file), 2);
  // back() on an empty vector is undefined, so the empty list is accepted before the last call is
  // compared.
  EXPECT_TRUE(processed_.scriptCalls.empty() ||
              processed_.scriptCalls.back() != kScrollToRightHalfCall);
  show(context(student("Kowalski Adam")), 1);
  EXPECT_TRUE(processed_.scriptCalls.empty() ||
              processed_.scriptCalls.back() != kScrollToRightHalfCall);
}

TEST(NormalizeLineBreaks, EveryFormBecomesTheStoredOne) {
  EXPECT_EQ(normalizeLineBreaks("a<br>b<BR/>c<br />d<Br>e"), "a<BR>b<BR>c<BR>d<BR>e");
  // A tag whose name merely begins with br has to stay as it is.
  EXPECT_EQ(normalizeLineBreaks("<bra>x<b>"), "<bra>x<b>");
}

TEST(FieldPath, OnlyPlainChildStepsAreFields) {
  // A field path is "./" followed by one or more names joined by single slashes. A trailing slash,
  // a predicate, a ".." step or a leading "//" rules it out, and so do the words text and picture,
  // which fixed fields carry in wartosc.
  EXPECT_TRUE(isFieldPath("./uczen/oceny/ocena1"));
  EXPECT_TRUE(isFieldPath("./klasa/PKE_w"));
  for (const std::string_view bad :
       {".", "./", "//uczen", "./uczen/", "./uczen[1]", "text", "./uczen/../x", "picture", ""}) {
    EXPECT_FALSE(isFieldPath(bad)) << bad;
  }
}

}  // namespace
}  // namespace cenzurka
