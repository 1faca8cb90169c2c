/*
 * Tests how a student file is rendered through the XSL page named in its stylesheet line into an
 * HTML DOM, and the helpers that read and change that DOM. Two functions build the text of a page
 * and of a student; the fixture writes pages to szablony and students three folders deep, so
 * "../../../" in a reference leads back to the data root. Each test renders with the fixture's one
 * renderer and checks the DOM, the serialized text, the error message or the number of compiled
 * pages. Several tests fix the limits of a page: which files it may read, that it writes none, and
 * that external entities stay unread.
 */
#include "templates/page_renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// A page in Windows-1250: a data field, a fixed field with a non-breaking space, a line break
// and Polish letters, and a picture.
std::string pageXsl(std::string_view extraFields = {}, std::string_view marker = "imi\xEA") {
  // Letters outside ASCII are written as Windows-1250 bytes to match the declared encoding, so
  // marker and extraFields need that encoding too. Both are pasted in unescaped, extraFields as
  // the last content of BODY. The literal is split after \xF1 because the following c is a hex
  // digit and would otherwise become part of the escape. Several tests insert text at
  // "Transform\">" or before the xsl:output element, so those strings have to stay findable.
  return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
         "<xsl:output method=\"html\" encoding=\"windows-1250\"/>\r\n"
         "<xsl:template match=\"/*\">\r\n"
         "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1250\"/><SCRIPT language=\"JavaScript\" "
         "src=\"../../../szablony/funkcjeWlasciwosci.js\"></SCRIPT></HEAD>\r\n"
         "<BODY background=\"\" onSelectStart=\"return false\">\r\n"
         "<DIV source=\"xml\" wartosc=\"./uczen/imie_nazwisko\" wspolne=\"nie\" opis=\"" +
         std::string(marker) +
         "\" drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"imienazwisko_1\" "
         "class=\"szablon\" onClick=\"DoClick('imienazwisko_1')\" "
         "onMouseDown=\"DoMouseDown('imienazwisko_1')\" "
         "onDblClick=\"DoDblClick('imienazwisko_1')\" style=\"position:absolute;left:30.5mm;"
         "top:40mm;width:120mm;height:6.5mm;font-family:Times New Roman;font-size:12pt;"
         "text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;"
         "clip:rect(0mm 120mm 6.5mm 0mm);\">\r\n"
         "<xsl:value-of select=\"./uczen/imie_nazwisko\"/>\r\n"
         "</DIV>\r\n"
         "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole tekstowe\" "
         "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"tytul_1\" class=\"szablon\" "
         "onClick=\"DoClick('tytul_1')\" onMouseDown=\"DoMouseDown('tytul_1')\" "
         "onDblClick=\"DoDblClick('tytul_1')\" style=\"position:absolute;left:20mm;top:10mm;"
         "width:90mm;height:14mm;font-family:Arial;font-size:16pt;text-align:left;"
         "text-indent:0mm;text-decoration:;font-weight:;font-style:;"
         "clip:rect(0mm 90mm 14mm 0mm);\">\r\n"
         "\x8Cwiadectwo&#160;uko\xF1"
         "czenia<BR/>szko\xB3y\r\n"
         "</DIV>\r\n"
         "<DIV source=\"xsl\" wartosc=\"picture\" wspolne=\"nie\" opis=\"godlo\" "
         "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"godlo_1\" class=\"szablon\" "
         "onClick=\"DoClick('godlo_1')\" onMouseDown=\"DoMouseDown('godlo_1')\" "
         "onDblClick=\"DoDblClick('godlo_1')\" style=\"position:absolute;left:95mm;top:5mm;"
         "width:20mm;height:22mm;font-family:Arial;font-size:10pt;text-align:left;"
         "text-indent:0mm;text-decoration:;font-weight:;font-style:;"
         "clip:rect(0mm 20mm 22mm 0mm);\">\r\n"
         "<IMG src=\"../../../pictures/godlo.gif\">\r\n"
         "</IMG>\r\n"
         "</DIV>\r\n" +
         std::string(extraFields) +
         "        </BODY>\r\n"
         "</HTML>\r\n"
         "</xsl:template>\r\n"
         "</xsl:stylesheet>\r\n";
}

// Both arguments go in unescaped. A caller can therefore pass an entity reference as the name, but
// has to escape an ordinary ampersand or angle bracket itself.
std::string studentXml(std::string_view href, std::string_view name) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<?xml-stylesheet type=\"text/xsl\" href=\"" +
         std::string(href) +
         "\" ?>\r\n"
         "<swiadectwo wzor=\"Wzór\" wzorArkusza=\"\" czyGotowe=\"False\">"
         "<uczen><imie_nazwisko>" +
         std::string(name) + "</imie_nazwisko></uczen></swiadectwo>\r\n";
}

// Ends with a slash because file names are appended to it directly.
constexpr std::string_view kClass = "świadectwa/Szkoła nr 1/1a/";

class PageRendererTest : public ::testing::Test {
 protected:
  // Returns the full path, so that a test can compare it with the stylesheet the renderer reports.
  fs::path writePage(std::string_view name, const std::string& text) {
    return root_.writeFile("szablony/" + std::string(name), text);
  }
  fs::path writeStudent(std::string_view file, std::string_view href, std::string_view name) {
    return root_.writeFile(std::string(kClass) + std::string(file), studentXml(href, name));
  }
  // Uses the fixture's renderer, so compiled pages and their count carry over from one call to the
  // next within a test. Another test gets a new fixture and starts afresh.
  Status render(const fs::path& student, RenderedPage& page) {
    return renderer_.render(student, page);
  }

  test::TempDataRoot root_;
  PageRenderer renderer_;
};

TEST_F(PageRendererTest, ShowsTheDocumentInTheFieldsOfItsPage) {
  const fs::path xsl = writePage("wzor_1.xsl", pageXsl());
  const fs::path student =
      writeStudent("Nowak Anna.xml", "../../../szablony/wzor_1.xsl", "Anna Łucja Nowak");
  RenderedPage page;
  const Status status = render(student, page);
  ASSERT_TRUE(status) << status.error();

  EXPECT_EQ(page.stylesheet, xsl);
  EXPECT_EQ(page.studentFile, student);
  xmlNode* field = page.dom.elementById("imienazwisko_1");
  ASSERT_NE(field, nullptr);
  // The line breaks around xsl:value-of in the page do not show up here, because XSLT drops text
  // nodes of a stylesheet that hold only white space. Those around the fixed text below stay,
  // since they belong to a node that also has letters, and XML parsing turns each CR LF into a
  // single LF.
  EXPECT_EQ(HtmlDocument::innerHtml(field), "Anna Łucja Nowak");
  EXPECT_EQ(HtmlDocument::attribute(field, "wartosc"), "./uczen/imie_nazwisko");
  EXPECT_EQ(HtmlDocument::attribute(field, "opis"), "imię");  // decoded from Windows-1250
  EXPECT_EQ(HtmlDocument::styleProperty(field, "left"), "30.5mm");

  // The fixed field: Polish letters in UTF-8, the non-breaking space and line break as a
  // browser's innerHTML has them.
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("tytul_1")),
            "\nŚwiadectwo&nbsp;ukończenia<BR>szkoły\n");
  // IMG has no content or end tag in HTML, so the end tag written in the page is gone.
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("godlo_1")),
            "<IMG src=\"../../../pictures/godlo.gif\">");

  // The HTML text is UTF-8, says so, keeps relative references and matches the DOM.
  const std::string html = page.dom.serialize();
  std::ostringstream written;
  EXPECT_TRUE(page.dom.write(written));
  EXPECT_EQ(written.str(), html);
  EXPECT_NE(html.find("charset=UTF-8"), std::string::npos);
  // The META element of the page names windows-1250. It has to be changed together with the text,
  // or a browser would decode the UTF-8 bytes wrongly.
  EXPECT_EQ(html.find("windows-1250"), std::string::npos);
  EXPECT_NE(html.find(">Anna Łucja Nowak</DIV>"), std::string::npos);
  EXPECT_NE(html.find("src=\"../../../szablony/funkcjeWlasciwosci.js\""), std::string::npos);
  EXPECT_NE(html.find("src=\"../../../pictures/godlo.gif\""), std::string::npos);

  // The base URL is the class folder, so "../../../" reaches the data root.
  EXPECT_EQ(page.baseUrl, folderFileUrl(student.parent_path()));
  EXPECT_TRUE(page.baseUrl.starts_with("file:///"));
  // Non-ASCII letters are percent-encoded by their UTF-8 bytes, so ś becomes %C5%9B, and a space
  // becomes %20. The slash at the end matters: without it a browser would take 1a for a file name,
  // and "../../../" would climb one folder too high.
  EXPECT_TRUE(page.baseUrl.ends_with("/%C5%9Bwiadectwa/Szko%C5%82a%20nr%201/1a/"));
}

TEST_F(PageRendererTest, EscapesMarkupCharactersOfValues) {
  writePage("wzor_1.xsl", pageXsl());
  const fs::path student = writeStudent("Nowak Anna.xml", "../../../szablony/wzor_1.xsl",
                                        "Kowalski &amp; Syn &lt;b&gt;&quot;x&quot;");
  RenderedPage page;
  ASSERT_TRUE(render(student, page));
  // The parsed value is Kowalski & Syn, a b tag as plain text and a quoted x. The ampersand and
  // the angle brackets have to be escaped again in the output, while quotes need no escaping
  // inside text.
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("imienazwisko_1")),
            "Kowalski &amp; Syn &lt;b&gt;\"x\"");
  const std::string html = page.dom.serialize();
  EXPECT_NE(html.find(">Kowalski &amp; Syn &lt;b&gt;\"x\"</DIV>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST_F(PageRendererTest, ReusesACompiledPageUntilItsFileChanges) {
  const fs::path xsl = writePage("wzor_1.xsl", pageXsl());
  const fs::path first = writeStudent("A.xml", "../../../szablony/wzor_1.xsl", "Pierwszy");
  const fs::path second = writeStudent("B.xml", "../../../szablony/wzor_1.xsl", "Drugi");
  RenderedPage page;
  ASSERT_TRUE(render(first, page));
  ASSERT_TRUE(render(second, page));
  ASSERT_TRUE(render(first, page));
  // Three renders of two students need one compilation, because the compiled page is kept for the
  // stylesheet and does not depend on the student.
  EXPECT_EQ(renderer_.compilations(), 1);

  // The designer saves the page: another compile, and the new text shows.
  const auto before = fs::last_write_time(xsl);
  writePage("wzor_1.xsl", pageXsl({}, "zmienione"));
  // Two writes close together could leave the same time stamp, so the time is set two seconds past
  // the old one to make the change visible.
  fs::last_write_time(xsl, before + std::chrono::seconds(2));
  ASSERT_TRUE(render(second, page));
  EXPECT_EQ(renderer_.compilations(), 2);
  // opis shows which text of the page was used, and the field below shows which student was
  // rendered.
  EXPECT_EQ(HtmlDocument::attribute(page.dom.elementById("imienazwisko_1"), "opis"), "zmienione");
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("imienazwisko_1")), "Drugi");
  ASSERT_TRUE(render(first, page));
  // Going back to the first student does not bring back the old page or compile the new one again.
  EXPECT_EQ(renderer_.compilations(), 2);

  // A page of the same age and size but another path is compiled on its own.
  writePage("wzor_2.xsl", pageXsl());
  const fs::path other = writeStudent("C.xml", "../../../szablony/wzor_2.xsl", "Trzeci");
  ASSERT_TRUE(render(other, page));
  EXPECT_EQ(renderer_.compilations(), 3);
}

TEST_F(PageRendererTest, FailuresNameTheFile) {
  // The first 400 characters end long before the closing tags, so this page is not even
  // well-formed XML.
  writePage("niepelny.xsl", pageXsl().substr(0, 400));
  // Well-formed XML, but the XPath expression has an unclosed bracket, so the page fails when it
  // is compiled.
  writePage("bledny.xsl", pageXsl("<xsl:value-of select=\"./uczen/[\"/>\r\n"));
  // This one compiles. The message with terminate="yes" stops the transformation while it runs,
  // which is why its expected error begins differently from the other two.
  writePage("przerwany.xsl", pageXsl("<xsl:message terminate=\"yes\">stop</xsl:message>\r\n"));
  struct Case {
    std::string studentFile;
    std::string studentText;
    std::string expected;  // the start of the message
    std::string named;     // a file the message names
  };
  // The first four students are sound and fail because of their page, so the message names the
  // page. The last two are at fault themselves, one without a stylesheet line and one with an
  // unclosed root element, so the message names the student file.
  const Case cases[] = {
      {"Brak.xml", studentXml("../../../szablony/nie_ma.xsl", "x"), "Brak strony szablonu ",
       "nie_ma.xsl"},
      {"Niepelny.xml", studentXml("../../../szablony/niepelny.xsl", "x"), "Strona szablonu ",
       "niepelny.xsl"},
      {"Bledny.xml", studentXml("../../../szablony/bledny.xsl", "x"), "Strona szablonu ",
       "bledny.xsl"},
      {"Przerwany.xml", studentXml("../../../szablony/przerwany.xsl", "x"),
       "Nie udało się wyświetlić strony szablonu ", "przerwany.xsl"},
      {"BezStrony.xml", "<?xml version=\"1.0\"?>\r\n<swiadectwo/>\r\n", "Plik ucznia ",
       "BezStrony.xml"},
      {"Uszkodzony.xml", "<?xml version=\"1.0\"?>\r\n<swiadectwo>", "Plik ucznia ",
       "Uszkodzony.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.studentFile);
    const fs::path student = root_.writeFile(std::string(kClass) + c.studentFile, c.studentText);
    RenderedPage page;
    const Status status = render(student, page);
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().starts_with(c.expected)) << status.error();
    EXPECT_NE(status.error().find(c.named), std::string::npos) << status.error();
    // After a failure the page has no DOM, which lets a caller test for it before looking up
    // fields.
    EXPECT_FALSE(page.dom);
  }
  RenderedPage page;
  // A student file that does not exist also gives an error naming it, instead of an exception.
  const Status missing = render(root_.path() / "nie_ma_ucznia.xml", page);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("nie_ma_ucznia.xml"), std::string::npos);
  EXPECT_EQ(renderer_.compilations(), 1);  // only the page that failed at run time compiled
}

TEST_F(PageRendererTest, PageCannotWriteFilesButMayReadThem) {
  const fs::path target = root_.path() / "wyciek.txt";
  const std::string writer =
      "<exsl:document href=\"" + utf8(target) +
      "\" method=\"text\"><xsl:value-of select=\"./uczen/imie_nazwisko\"/></exsl:document>\r\n";
  std::string writing = pageXsl(writer);
  // exsl:document works as an instruction only if its prefix is declared and listed as an
  // extension prefix; otherwise it would be copied to the output as an ordinary element and the
  // test would prove nothing. The 11 is the length of the replaced text, from the T to the angle
  // bracket.
  writing.replace(writing.find("Transform\">"), 11,
                  "Transform\" xmlns:exsl=\"http://exslt.org/common\" "
                  "extension-element-prefixes=\"exsl\">");
  writePage("zapis.xsl", writing);
  const fs::path student = writeStudent("A.xml", "../../../szablony/zapis.xsl", "Tajne");
  RenderedPage page;
  const Status status = render(student, page);
  // The attempt to write fails the whole render, and the message names the page that made it.
  ASSERT_FALSE(status);
  EXPECT_NE(status.error().find("zapis.xsl"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));

  // document() reads a local file next to the page.
  root_.writeFile("szablony/dane.xml", "<dane><tekst>z pliku</tekst></dane>");
  writePage("odczyt.xsl", pageXsl("<DIV id=\"dane_1\"><xsl:value-of "
                                  "select=\"document('dane.xml')/dane/tekst\"/></DIV>\r\n"));
  const fs::path reader = writeStudent("B.xml", "../../../szablony/odczyt.xsl", "Jawne");
  ASSERT_TRUE(render(reader, page));
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("dane_1")), "z pliku");
}

TEST_F(PageRendererTest, ExternalEntitiesAreNotLoaded) {
  const fs::path secret = root_.writeFile("tajne.txt", "SEKRET");
  // folderFileUrl() gives a URL that ends with a slash, so the file name can follow directly.
  const std::string secretUrl = folderFileUrl(secret.parent_path()) + "tajne.txt";
  const std::string entity = "<!DOCTYPE dane [<!ENTITY e SYSTEM \"" + secretUrl + "\">]>\r\n";
  // In the student document, in a document() read by the page, in a stylesheet it imports.
  root_.writeFile("szablony/dane.xml", entity + "<dane><tekst>&e;</tekst></dane>");
  // The imported stylesheet declares the entity for itself, since a declaration holds only for the
  // document it stands in.
  root_.writeFile("szablony/wstawka.xsl",
                  "<?xml version=\"1.0\"?>\r\n" +
                      std::string("<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \"") + secretUrl +
                      "\">]>\r\n<xsl:stylesheet version=\"1.0\" "
                      "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template name=\"wstawka\"><SPAN>&e;</SPAN></xsl:template>"
                      "</xsl:stylesheet>\r\n");
  // The page uses both the document() file and the imported template, so that each text with the
  // entity would reach the output if the entity were loaded.
  std::string xsl = pageXsl(
      "<DIV id=\"dane_1\"><xsl:value-of select=\"document('dane.xml')/dane/tekst\"/></DIV>\r\n"
      "<DIV id=\"wstawka_1\"><xsl:call-template name=\"wstawka\"/></DIV>\r\n");
  // A length of 0 makes replace() insert. xsl:import has to come before the other children of the
  // stylesheet element, so it goes in front of xsl:output.
  xsl.replace(xsl.find("<xsl:output"), 0, "<xsl:import href=\"wstawka.xsl\"/>\r\n");
  writePage("encje.xsl", xsl);
  std::string student = studentXml("../../../szablony/encje.xsl", "&e;");
  // A DOCTYPE has to stand before the root element. Its name differs from that element, which
  // matters only to a validating parser.
  student.replace(student.find("<swiadectwo"), 0, entity);
  const fs::path file = root_.writeFile(std::string(kClass) + "A.xml", student);

  RenderedPage page;
  const Status status = render(file, page);
  // The entity is left out without failing the render, so a page or student that has one can still
  // be shown.
  ASSERT_TRUE(status) << status.error();
  // Proves that the imported template ran, so the missing text below is not due to an import that
  // never took place.
  EXPECT_NE(page.dom.elementById("wstawka_1"), nullptr);
  const std::string html = page.dom.serialize();
  EXPECT_EQ(html.find("SEKRET"), std::string::npos) << html;
}

// EXSLT is there for the pages that name it, also when only a stylesheet they import does. Each
// test runs in its own process under ctest, so the import is the first to need the extensions.
TEST_F(PageRendererTest, ExsltFunctionsWorkInAPage) {
  // In XSLT 1.0 a variable with content holds a tree fragment, which cannot be searched with a
  // path. exsl:node-set() turns it into a node set, and counting its two a elements gives 2.
  std::string xsl = pageXsl(
      "<xsl:variable name=\"lista\"><a>x</a><a>y</a></xsl:variable>\r\n"
      "<DIV id=\"liczba_1\"><xsl:value-of select=\"count(exsl:node-set($lista)/a)\"/></DIV>\r\n");
  // Declaring the prefix is enough here, because exsl is used for a function and not for an
  // instruction.
  xsl.replace(xsl.find("Transform\">"), 11, "Transform\" xmlns:exsl=\"http://exslt.org/common\">");
  writePage("exslt.xsl", xsl);
  const fs::path file = writeStudent("A.xml", "../../../szablony/exslt.xsl", "Anna");
  RenderedPage page;
  const Status status = render(file, page);
  ASSERT_TRUE(status) << status.error();
  const std::string html = page.dom.serialize();
  EXPECT_NE(html.find(">2</DIV>"), std::string::npos) << html;
}

TEST_F(PageRendererTest, ExsltFunctionsWorkInAnImportedStylesheet) {
  // Only this imported stylesheet declares the strings namespace; the page that calls the template
  // does not mention it. Splitting 'a b c' at the spaces gives three tokens, so the count is 3.
  root_.writeFile("szablony/pomocnik.xsl",
                  "<?xml version=\"1.0\"?>\r\n<xsl:stylesheet version=\"1.0\" "
                  "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                  "xmlns:str=\"http://exslt.org/strings\">"
                  "<xsl:template name=\"czesci\">"
                  "<xsl:value-of select=\"count(str:tokenize('a b c', ' '))\"/>"
                  "</xsl:template></xsl:stylesheet>\r\n");
  std::string xsl = pageXsl("<DIV id=\"czesci_1\"><xsl:call-template name=\"czesci\"/></DIV>\r\n");
  xsl.replace(xsl.find("<xsl:output"), 0, "<xsl:import href=\"pomocnik.xsl\"/>\r\n");
  writePage("import.xsl", xsl);
  const fs::path file = writeStudent("A.xml", "../../../szablony/import.xsl", "Anna");
  RenderedPage page;
  const Status status = render(file, page);
  ASSERT_TRUE(status) << status.error();
  const std::string html = page.dom.serialize();
  EXPECT_NE(html.find(">3</DIV>"), std::string::npos) << html;
}

// Pages come only from the templates folder, and a page reads only there and in the student's
// own folder: a student file or a page naming any other file gets a message, not the file.
TEST_F(PageRendererTest, ReadsOnlyTheTemplatesFolderAndTheStudentsFolder) {
  const fs::path secret = root_.writeFile("tajne.xml", "<dane><tekst>SEKRET</tekst></dane>");
  // A complete page that would render from szablony, so it can only be refused for the place it
  // lies in.
  root_.writeFile("inne/strona.xsl", pageXsl());
  writePage("wzor_1.xsl", pageXsl());

  // The stylesheet line names a page elsewhere: relative, absolute, or a link that leads out.
  fs::create_symlink(root_.path() / "inne" / "strona.xsl", root_.path() / "szablony" / "link.xsl");
  // The third reference begins with the templates folder and leaves it through "..", and the
  // fourth lies in the folder by name while its target is outside. Comparing the start of the text
  // would let both through, so the path has to be resolved, links included, before it is judged.
  for (const std::string& href :
       {std::string("../../../inne/strona.xsl"), utf8(root_.path() / "inne" / "strona.xsl"),
        std::string("../../../szablony/../inne/strona.xsl"),
        std::string("../../../szablony/link.xsl")}) {
    SCOPED_TRACE(href);
    const fs::path student = writeStudent("A.xml", href, "Anna");
    RenderedPage page;
    const Status status = render(student, page);
    ASSERT_FALSE(status);
    // The message begins with the student file, because its stylesheet line is what names the page
    // outside the folder.
    EXPECT_TRUE(status.error().starts_with("Plik ucznia ")) << status.error();
    EXPECT_NE(status.error().find("spoza folderu szablony"), std::string::npos) << status.error();
    EXPECT_FALSE(page.dom);
  }

  // A page that reads a file elsewhere, through document() or xsl:import.
  const std::string readsSecret = "<DIV id=\"dane_1\"><xsl:value-of select=\"document('" +
                                  folderFileUrl(secret.parent_path()) +
                                  "tajne.xml')/dane/tekst\"/></DIV>\r\n";
  writePage("odczyt.xsl", pageXsl(readsSecret));
  std::string importing = pageXsl();
  // Insert before xsl:output, as an import has to come first.
  importing.replace(importing.find("<xsl:output"), 0,
                    "<xsl:import href=\"../inne/strona.xsl\"/>\r\n");
  writePage("import.xsl", importing);
  // The two pages are refused at different stages: the import while the page is compiled,
  // document() while it runs. Both have to give the same reason.
  for (const std::string_view page : {"odczyt.xsl", "import.xsl"}) {
    SCOPED_TRACE(page);
    const fs::path student =
        writeStudent("B.xml", "../../../szablony/" + std::string(page), "Anna");
    RenderedPage rendered;
    const Status status = render(student, rendered);
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("spoza folderu szablony"), std::string::npos) << status.error();
    // The refusal must not repeat anything from the file that was asked for.
    EXPECT_EQ(status.error().find("SEKRET"), std::string::npos);
  }

  // The student's own folder may be read.
  root_.writeFile(std::string(kClass) + "dane.xml", "<dane><tekst>z klasy</tekst></dane>");
  // The second argument of document() sets the base for the relative name. The slash is the root
  // of the student document, so dane.xml is looked up in the class folder and not next to the
  // page.
  writePage(
      "klasa.xsl",
      pageXsl("<DIV id=\"dane_1\"><xsl:value-of select=\"document('dane.xml', /)/dane/tekst\"/>"
              "</DIV>\r\n"));
  const fs::path student = writeStudent("C.xml", "../../../szablony/klasa.xsl", "Anna");
  RenderedPage page;
  const Status status = render(student, page);
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("dane_1")), "z klasy");
}

TEST_F(PageRendererTest, AcceptsAnAbsolutePageAndXmlOutput) {
  std::string xmlOutput = pageXsl();
  // The 13 is the length of the replaced attribute, method="html".
  xmlOutput.replace(xmlOutput.find("method=\"html\""), 13, "method=\"xml\"");
  const fs::path xsl = writePage("projekt.xsl", xmlOutput);
  // An absolute path is accepted as long as it leads into szablony; the absolute path refused in
  // the previous test led elsewhere.
  const fs::path student = writeStudent("A.xml", utf8(xsl), "Anna");
  RenderedPage page;
  const Status status = render(student, page);
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ(page.stylesheet, xsl);
  EXPECT_EQ(HtmlDocument::innerHtml(page.dom.elementById("imienazwisko_1")), "Anna");
  // The page's own three fields are found even though it asks for XML output, so the output method
  // does not change what callers see in the DOM.
  EXPECT_EQ(page.dom.divs().size(), 3u);
}

TEST_F(PageRendererTest, DomHelpersReadAndChangeFields) {
  writePage("wzor_1.xsl", pageXsl());
  const fs::path student = writeStudent("A.xml", "../../../szablony/wzor_1.xsl", "Anna");
  RenderedPage page;
  ASSERT_TRUE(render(student, page));

  const std::vector<xmlNode*> divs = page.dom.divs();
  // The elements come in document order, with the name field first and the picture last; the
  // indexes below depend on that.
  ASSERT_EQ(divs.size(), 3u);
  EXPECT_EQ(HtmlDocument::attribute(divs[0], "id"), "imienazwisko_1");
  EXPECT_EQ(HtmlDocument::attribute(divs[2], "id"), "godlo_1");
  EXPECT_EQ(page.dom.elementById("nie_ma"), nullptr);
  ASSERT_NE(page.dom.body(), nullptr);
  EXPECT_EQ(HtmlDocument::attribute(page.dom.body(), "ONSELECTSTART"), "return false");

  xmlNode* field = divs[0];
  // Names ignore case; values keep theirs.
  EXPECT_EQ(HtmlDocument::attribute(field, "drukTylkoNaGilosz"), "nie");
  EXPECT_EQ(HtmlDocument::attribute(field, "ondblclick"), "DoDblClick('imienazwisko_1')");
  // The name is given in another case than in the page, so the existing onClick has to be replaced
  // and no second attribute added beside it. Moving the double click to the click is also what
  // PageProcessingTest expects of a processed data field.
  HtmlDocument::setAttribute(field, "onclick", HtmlDocument::attribute(field, "ondblclick"));
  HtmlDocument::removeAttribute(field, "onDblClick");
  EXPECT_EQ(HtmlDocument::attribute(field, "onClick"), "DoDblClick('imienazwisko_1')");
  EXPECT_FALSE(HtmlDocument::hasAttribute(field, "ondblclick"));
  HtmlDocument::setAttribute(field, "class", "nieedytowalny");

  HtmlDocument::setStyleProperty(field, "top", "336.86mm");
  HtmlDocument::setStyleProperty(field, "color", "#777777");
  EXPECT_EQ(HtmlDocument::styleProperty(field, "top"), "336.86mm");
  EXPECT_EQ(HtmlDocument::styleProperty(field, "COLOR"), "#777777");
  // A property the style does not have reads as an empty string.
  EXPECT_EQ(HtmlDocument::styleProperty(field, "border"), "");
  const std::string style = HtmlDocument::attribute(field, "style");
  // A property that is already there is changed in its place, so top still stands between left and
  // width. A new one, such as color, goes to the end with a semicolon of its own.
  EXPECT_TRUE(style.starts_with("position:absolute;left:30.5mm;top:336.86mm;width:120mm;"));
  EXPECT_TRUE(style.ends_with("clip:rect(0mm 120mm 6.5mm 0mm);color:#777777;"));

  ASSERT_TRUE(page.dom.setInnerHtml(field, "Anna&nbsp;i&nbsp;Ola<BR>&amp; &lt;x&gt;"));
  // Line breaks parsed from a fragment come back in lower case, while those from the page itself
  // keep the upper case of the stylesheet. Comparisons of field texts therefore need
  // normalizeLineBreaks().
  EXPECT_EQ(HtmlDocument::innerHtml(field), "Anna&nbsp;i&nbsp;Ola<br>&amp; &lt;x&gt;");
  ASSERT_TRUE(page.dom.setInnerHtml(field, ""));
  // Empty HTML is valid input and clears the field. The element itself stays, so the pointer can
  // still be used.
  EXPECT_EQ(HtmlDocument::innerHtml(field), "");
  // Letters outside ASCII check that the fragment is read as UTF-8; read in another encoding they
  // would be garbled in the serialized text.
  ASSERT_TRUE(page.dom.setInnerHtml(field, "Łódź"));

  const std::string html = page.dom.serialize();
  EXPECT_NE(html.find("class=\"nieedytowalny\""), std::string::npos);
  EXPECT_NE(html.find(">Łódź</DIV>"), std::string::npos);
}

}  // namespace
}  // namespace cenzurka
