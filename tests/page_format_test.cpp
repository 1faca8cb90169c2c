/*
 * Checks the template page format in both directions. parseTemplatePage splits a page into header,
 * fields and footer, and writeTemplatePage joins them again, with the same bytes for a page
 * already in the full format. A second group starts from fields as a browser shows them:
 * pageFieldFromShown turns them into page fields, and designedPageText and saveDesignedPage build
 * whole pages from such fields. The sample strings below are shared, and many expectations are
 * made by replacing one piece of them, so editing a sample can affect several cases.
 */
#include "templates/page_format.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "store/atomic_file.h"
#include "support/temp_data_root.h"
#include "templates/page_renderer.h"

namespace cenzurka {
namespace {

// The duplicate marker's opening line exactly as the archive print inserts it (with the space
// after ">").
const std::string kDuplicateLine =
    "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole tekstowe\" "
    "drukTylkoNaGilosz=\"tak\"  contenteditable=\"false\" id=\"tekst_DUP\" class=\"szablon\" "
    "onClick=\"DoClick('tekst_DUP')\" onMouseDown=\"DoMouseDown('tekst_DUP')\" "
    "onDblClick=\"DoDblClick('tekst_DUP')\" style=\"position:absolute;left:155.2mm;top:38.14mm;"
    "width:30mm;height:8mm;font-family:Times New Roman;font-size:17pt;text-align:left;"
    "text-indent:0mm;line-height:28pt;text-decoration:;font-weight:;font-style:;border:black;"
    "clip:rect(0mm 30mm 8mm 0mm);\"> ";

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
    "<xsl:output method=\"html\" encoding=\"windows-1250\"/>\r\n"
    "<xsl:template match=\"/*\">\r\n"
    "<HTML><HEAD><SCRIPT language=\"JavaScript\" "
    "src=\"../../../szablony/funkcjeWlasciwosci.js\"></SCRIPT></HEAD>\r\n"
    "<BODY background=\"\" onSelectStart=\"return false\">\r\n";

// Starts with the indented BODY end, the line at which the fields stop.
const std::string kFooter =
    "        </BODY>\r\n"
    "</HTML>\r\n"
    "</xsl:template>\r\n"
    "</xsl:stylesheet>\r\n";

// A data field (opis "imię" in Windows-1250), a fixed text field with line height and border,
// a picture and the duplicate marker, one element per line as the designer writes them.
const std::string kFields =
    "<DIV source=\"xml\" wartosc=\"./uczen/imie_nazwisko\" wspolne=\"nie\" opis=\"imi\xEA\" "
    "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"imienazwisko_1\" "
    "class=\"szablon\" onClick=\"DoClick('imienazwisko_1')\" "
    "onMouseDown=\"DoMouseDown('imienazwisko_1')\" onDblClick=\"DoDblClick('imienazwisko_1')\" "
    "style=\"position:absolute;left:30.5mm;top:40mm;width:120mm;height:6.5mm;"
    "font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;"
    "text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 120mm 6.5mm 0mm);\">\r\n"
    "<xsl:value-of select=\"./uczen/imie_nazwisko\"/>\r\n"
    "</DIV>\r\n"
    "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"jednostka\" opis=\"pole tekstowe\" "
    "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"tytul_1\" class=\"szablon\" "
    "onClick=\"DoClick('tytul_1')\" onMouseDown=\"DoMouseDown('tytul_1')\" "
    "onDblClick=\"DoDblClick('tytul_1')\" style=\"position:absolute;left:250mm;top:12.25mm;"
    "width:90mm;height:14mm;font-family:Arial;font-size:16.5pt;text-align:justify;"
    "text-indent:2.5mm;line-height:20pt;text-decoration:underline;font-weight:;"
    "font-style:italic;border:1px solid black;clip:rect(0mm 90mm 14mm 0mm);\">\r\n"
    "\x8Cwiadectwo&#160;uko\xF1"
    "czenia<BR/>szko\xB3y\r\n"
    "</DIV>\r\n"
    "<DIV source=\"xsl\" wartosc=\"picture\" wspolne=\"nie\" opis=\"godło\" "
    "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"godlo_1\" class=\"szablon\" "
    "onClick=\"DoClick('godlo_1')\" onMouseDown=\"DoMouseDown('godlo_1')\" "
    "onDblClick=\"DoDblClick('godlo_1')\" style=\"position:absolute;left:95mm;top:5mm;"
    "width:20mm;height:22mm;font-family:Arial;font-size:10pt;text-align:left;text-indent:0mm;"
    "text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 22mm 0mm);\">\r\n"
    "<IMG src=\"../../../pictures/godlo.gif\" style=\"width:20mm;height:22mm\">\r\n"
    "</IMG>\r\n"
    "</DIV>\r\n" +
    kDuplicateLine +
    "\r\n"
    "DUPLIKAT\r\n"
    "</DIV>\r\n";

// These strings are built at start-up in the order they are defined, so the parts must stay above
// this line.
const std::string kPage = kHeader + kFields + kFooter;

// Erases just the CR of each pair. The LF then stands at the same position, so the search can go
// on from there: "a\r\nb" becomes "a\nb". A CR without an LF after it would stay.
std::string withLf(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

// Uses EXPECT because ASSERT needs a function returning void. After a failed parse the caller
// still gets the page, so its own checks may fail as well.
TemplatePage parsed(const std::string& text) {
  TemplatePage page;
  const Status status = parseTemplatePage(text, page);
  EXPECT_TRUE(status) << status.error();
  return page;
}

// Guards against silent changes when a page is opened and saved without edits, including its line
// ends and anything standing between two fields.
TEST(PageFormat, ReadingThenWritingGivesTheSameBytes) {
  const std::string pages[] = {
      kPage,
      withLf(kPage),
      // Text between blocks and a footer without a final line end are kept as they stand.
      kHeader + kFields + "<!-- przerwa -->\r\n\r\n" + kFields + "        </BODY>",
      // A page without fields: header up to the BODY line, the rest is the footer.
      kHeader + kFooter,
  };
  for (const std::string& text : pages) {
    EXPECT_EQ(writeTemplatePage(parsed(text)), text);
  }
}

TEST(PageFormat, SplitsHeaderFieldsAndFooter) {
  const TemplatePage page = parsed(kPage);
  EXPECT_EQ(page.header, kHeader);
  EXPECT_EQ(page.footer, kFooter);
  EXPECT_EQ(page.lineEnd, "\r\n");
  // The order is data field, text field, picture, duplicate marker. The ASSERT protects the
  // indexing that follows.
  ASSERT_EQ(page.fields.size(), 4u);
  EXPECT_EQ(page.fields[3].id, "tekst_DUP");
  // The space after the marker's ">" is kept apart from the attributes and the content; without it
  // the page could not be written back byte for byte.
  EXPECT_EQ(page.fields[3].openingTail, " ");

  // With no field to mark the border, the header must still end after the BODY line.
  const TemplatePage empty = parsed(kHeader + kFooter);
  EXPECT_EQ(empty.header, kHeader);
  EXPECT_EQ(empty.footer, kFooter);
  EXPECT_TRUE(empty.fields.empty());
  EXPECT_EQ(parsed(withLf(kPage)).lineEnd, "\n");
}

TEST(PageFormat, YieldsTheFieldValues) {
  const TemplatePage page = parsed(kPage);
  ASSERT_EQ(page.fields.size(), 4u);

  const PageField& data = page.fields[0];
  EXPECT_TRUE(data.isData());
  EXPECT_EQ(data.source, "xml");
  EXPECT_EQ(data.wartosc, "./uczen/imie_nazwisko");
  EXPECT_EQ(data.wspolne, "nie");
  EXPECT_EQ(data.opis, "imi\xEA");  // the page's own bytes, not re-encoded
  EXPECT_EQ(data.drukTylkoNaGilosz, "nie");
  EXPECT_EQ(data.id, "imienazwisko_1");
  EXPECT_EQ(data.className, "szablon");
  // For a data field the content is the path from the select attribute, not the whole xsl:value-of
  // element.
  EXPECT_EQ(data.content, "./uczen/imie_nazwisko");
  EXPECT_EQ(data.style.left, "30.5mm");
  EXPECT_EQ(data.style.fontFamily, "Times New Roman");
  EXPECT_EQ(data.style.fontWeight, "bold");
  // A property missing from the style reads as an empty string, the same as one present without a
  // value, such as text-decoration here.
  EXPECT_EQ(data.style.lineHeight, "");
  EXPECT_EQ(data.style.border, "");
  EXPECT_EQ(data.style.clip, "rect(0mm 120mm 6.5mm 0mm)");
  // The numeric getters drop the unit: "30.5mm" gives 30.5 and "12pt" gives 12.
  EXPECT_DOUBLE_EQ(data.style.leftMm(), 30.5);
  EXPECT_DOUBLE_EQ(data.style.heightMm(), 6.5);
  EXPECT_DOUBLE_EQ(data.style.fontSizePt(), 12.0);
  // clipOfBox builds the rectangle from width and height: 120mm by 6.5mm gives "rect(0mm 120mm
  // 6.5mm 0mm)", equal to the clip stored in the page.
  EXPECT_EQ(data.style.clipOfBox(), data.style.clip);

  const PageField& text = page.fields[1];
  EXPECT_FALSE(text.isData());
  EXPECT_FALSE(text.isPicture());
  EXPECT_EQ(text.wspolne, "jednostka");
  // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
  // and the "c" of the next part is one. Entities and tags stay as the page has them.
  EXPECT_EQ(text.content,
            "\x8Cwiadectwo&#160;uko\xF1"
            "czenia<BR/>szko\xB3y");
  EXPECT_EQ(text.style.textAlign, "justify");
  EXPECT_EQ(text.style.textDecoration, "underline");
  EXPECT_EQ(text.style.fontStyle, "italic");
  EXPECT_EQ(text.style.border, "1px solid black");
  EXPECT_DOUBLE_EQ(text.style.lineHeightPt(), 20.0);
  EXPECT_DOUBLE_EQ(text.style.textIndentMm(), 2.5);
  EXPECT_DOUBLE_EQ(text.style.fontSizePt(), 16.5);
  EXPECT_DOUBLE_EQ(text.style.topMm(), 12.25);
  EXPECT_DOUBLE_EQ(text.style.widthMm(), 90.0);

  const PageField& picture = page.fields[2];
  EXPECT_TRUE(picture.isPicture());
  // The content is the opening tag alone. The closing IMG line is left out and the writer puts it
  // back.
  EXPECT_EQ(picture.content,
            "<IMG src=\"../../../pictures/godlo.gif\" style=\"width:20mm;height:22mm\">");
}

// Fills a field by hand, without parsing, so the attribute order, fixed handlers and spacing of
// the line must come from the writer itself.
TEST(PageFormat, WriterBuildsTheOpeningLineOfTheFormat) {
  PageField marker;
  marker.source = "xsl";
  marker.wartosc = "text";
  marker.wspolne = "nie";
  marker.opis = "pole tekstowe";
  marker.drukTylkoNaGilosz = "tak";
  marker.id = "tekst_DUP";
  marker.className = "szablon";
  marker.style = {.left = "155.2mm",
                  .top = "38.14mm",
                  .width = "30mm",
                  .height = "8mm",
                  .fontFamily = "Times New Roman",
                  .fontSize = "17pt",
                  .textAlign = "left",
                  .textIndent = "0mm",
                  .lineHeight = "28pt",
                  .textDecoration = "",
                  .fontWeight = "",
                  .fontStyle = "",
                  .border = "black",
                  .clip = "rect(0mm 30mm 8mm 0mm)"};
  marker.content = "DUPLIKAT";
  // The writer ends the line at ">", so the extra space of the inserted marker is added here for
  // the comparison.
  EXPECT_EQ(fieldOpeningLine(marker) + " ", kDuplicateLine);
  // This field has no openingTail, so the expected block is the marker line without its last
  // character, the space.
  EXPECT_EQ(fieldBlock(marker, "\r\n"),
            kDuplicateLine.substr(0, kDuplicateLine.size() - 1) + "\r\nDUPLIKAT\r\n</DIV>\r\n");

  // Without line height and border those two properties are left out; an empty wspolne is "nie".
  marker.style.lineHeight.clear();
  marker.style.border.clear();
  marker.wspolne.clear();
  const std::string line = fieldOpeningLine(marker);
  EXPECT_NE(line.find("wspolne=\"nie\""), std::string::npos);
  // Text-indent is now followed directly by text-decoration, and font-style by clip. The other
  // empty properties are still written, with nothing after the colon.
  EXPECT_NE(line.find("text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect("),
            std::string::npos);
}

TEST(PageFormat, WriterWritesContentLinesByKind) {
  // Starts from a parsed data field and then turns the same object into a text and a picture, so
  // values left from the previous kind must not leak into the output.
  PageField field = parsed(kPage).fields[0];
  // A data field always reads the path of its wartosc.
  field.wartosc = "./uczen/pesel";
  std::string block = fieldBlock(field, "\n");
  // The content member still holds the old name path, yet the written select follows the new
  // wartosc.
  EXPECT_NE(block.find(">\n<xsl:value-of select=\"./uczen/pesel\"/>\n</DIV>\n"), std::string::npos);

  // A fixed field's inner HTML as a browser gives it becomes well-formed.
  field.source = "xsl";
  field.wartosc = "text";
  field.content = "Ala&nbsp;ma<BR>kota&nbsp;<BR>";
  block = fieldBlock(field, "\r\n");
  // XML does not predefine nbsp, so it becomes the numeric reference &#160;, and BR has to be
  // closed.
  EXPECT_NE(block.find(">\r\nAla&#160;ma<BR/>kota&#160;<BR/>\r\n</DIV>\r\n"), std::string::npos);

  field.wartosc = "picture";
  field.content = "<IMG src=\"../../../pictures/a.gif\">";
  block = fieldBlock(field, "\r\n");
  // A picture's tag is written as it was given, and its closing tag goes on a line of its own, the
  // form the parser reads.
  EXPECT_NE(block.find(">\r\n<IMG src=\"../../../pictures/a.gif\">\r\n</IMG>\r\n</DIV>\r\n"),
            std::string::npos);
}

TEST(PageFormat, MissingWspolneReadsAsNie) {
  std::string text = kPage;
  // Removes the 14 characters of the attribute and its leading space from the first field, the
  // first place where they occur.
  text.replace(text.find(" wspolne=\"nie\""), 14, "");
  const TemplatePage page = parsed(text);
  EXPECT_EQ(page.fields[0].wspolne, "nie");
  // Written back in the full format.
  EXPECT_EQ(writeTemplatePage(page), kPage);
}

TEST(PageFormat, MalformedBlocksAreReported) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {kHeader + "<DIV source=\"xml\" id=\"a_1\">\r\n<xsl:value-of select=\"./a\"/>\r\n" + kFooter,
       "Wiersz 7: pole nie jest zamknięte wierszem </DIV>."},
      {kHeader + "<DIV source=\"xml\"\r\n id=\"a_1\">\r\nx\r\n</DIV>\r\n" + kFooter,
       "Wiersz 7: znacznik pola nie kończy się w tym wierszu."},
  };
  for (const Case& c : cases) {
    // A new page per case keeps one failed parse from affecting the next.
    TemplatePage page;
    const Status status = parseTemplatePage(c.text, page);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), c.error);
  }
}

// The attributes of the first DIV of `text` as an XML parser reads them; empty when the text is
// not well-formed.
std::map<std::string, std::string> xmlAttributesOfFirstDiv(const std::string& text) {
  std::map<std::string, std::string> attributes;
  // The flags forbid network access and keep libxml2 from printing errors; malformed text shows up
  // as a null document instead.
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) {
    return attributes;
  }
  // Walks the tree in document order without recursion. The loop header has no step, because the
  // body moves to a child, a sibling or an ancestor's sibling.
  for (xmlNode* node = xmlDocGetRootElement(doc); node != nullptr;) {
    // The type is checked first, since only element nodes have attributes in properties.
    if (node->type == XML_ELEMENT_NODE &&
        std::string_view(reinterpret_cast<const char*>(node->name)) == "DIV") {
      for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        // The last argument asks for entities to be replaced by their characters, so the result is
        // the value itself. It is a new buffer that must be released, and it is null for an
        // attribute without content.
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        // The map makes its own copy here, before the buffer is freed.
        attributes[reinterpret_cast<const char*>(attr->name)] =
            value != nullptr ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
      }
      // Leaves the walk without returning, so that the document is still freed below.
      break;
    }
    if (node->children != nullptr) {
      node = node->children;
    } else {
      // Climbs until a node with a next sibling is found. After the last element the climb goes
      // past the root and the document node, node becomes null and the outer loop ends.
      while (node != nullptr && node->next == nullptr) {
        node = node->parent;
      }
      if (node != nullptr) {
        node = node->next;
      }
    }
  }
  xmlFreeDoc(doc);
  return attributes;
}

// The writer puts attribute values in double quotes, whatever the page used. An unescaped quote
// would then end the value early, so the output is checked with an independent XML parser as well
// as by its text.
TEST(PageFormat, QuotesInsideValuesAreEscapedOnWriting) {
  // Attributes in single quotes may hold double quotes; an ampersand or "<" that the page holds
  // raw would break the page as well.
  const std::string field =
      "<DIV source='xml' wartosc='./uczen/imie_nazwisko' wspolne='nie' "
      "opis='pole \"imię\" & <nazwisko>' drukTylkoNaGilosz='nie' id='imie_1' class='szablon' "
      "style='position:absolute;left:10mm;top:20mm;width:30mm;height:5mm;"
      "font-family:\"Times New Roman\";font-size:12pt;text-align:left;text-indent:0mm;"
      "text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 5mm 0mm);'>\r\n"
      "<xsl:value-of select=\"./uczen/imie_nazwisko\"/>\r\n"
      "</DIV>\r\n";
  std::string header = kHeader;
  // Changes the encoding in the XML declaration, the first match, because this field's Polish
  // letters are UTF-8. Read as Windows-1250 they would turn into other characters. The 12 is the
  // length of "windows-1250".
  header.replace(header.find("windows-1250"), 12, "UTF-8");
  const std::string written = writeTemplatePage(parsed(header + field + kFooter));

  const std::map<std::string, std::string> attributes = xmlAttributesOfFirstDiv(written);
  // An empty map means the written page was not well-formed. Stopping here also keeps at() from
  // throwing on a missing key.
  ASSERT_FALSE(attributes.empty()) << written;
  EXPECT_EQ(attributes.at("opis"), "pole \"imię\" & <nazwisko>");
  EXPECT_EQ(attributes.at("id"), "imie_1");
  EXPECT_NE(attributes.at("style").find("font-family:\"Times New Roman\";"), std::string::npos);
  // Entities the page already holds are not escaped twice.
  EXPECT_EQ(writeTemplatePage(parsed(written)), written);
  // Quote, ampersand and "<" are replaced, while ">" from a parsed page stays raw, which XML
  // allows in an attribute value.
  EXPECT_NE(written.find("opis=\"pole &quot;imię&quot; &amp; &lt;nazwisko>\""), std::string::npos)
      << written;
}

TEST(PageFormat, FilesAreReadAndSavedAsBytes) {
  test::TempDataRoot root;
  const std::filesystem::path file = root.writeFile("szablony/strona_1.xsl", kPage);
  TemplatePage page;
  ASSERT_TRUE(readTemplatePage(file, page));
  // Changes one property of one field, so any other difference in the saved file is an unwanted
  // rewrite.
  page.fields[0].style.top = formatLength(41.25, "mm");
  ASSERT_TRUE(saveTemplatePage(file, page));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  std::string expected = kPage;
  // The first "top:40mm" belongs to field 0, the one changed above. The 8 is its length.
  expected.replace(expected.find("top:40mm"), 8, "top:41.25mm");
  EXPECT_EQ(bytes, expected);

  // The message must name the file so the user can tell which page failed.
  const Status missing = readTemplatePage(root.path() / "szablony" / "brak.xsl", page);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("brak.xsl"), std::string::npos);
}

TEST(PageFormat, LengthsAreWrittenInGeneralNumberFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {12.5, "12.5mm"}, {365.2, "365.2mm"}, {50 + 0.1 * 50, "55mm"},         {0.1 * 3, "0.3mm"},
      {-0.0, "0mm"},    {-2.75, "-2.75mm"}, {1.0 / 3, "0.333333333333333mm"}};
  for (const Case& c : cases) {
    EXPECT_EQ(formatLength(c.value, "mm"), c.text);
  }
  EXPECT_EQ(formatLength(17, "pt"), "17pt");
}

// A field as the browser gives it back: values unescaped UTF-8, styles as Chromium serializes
// them.
ShownField shownText() {
  ShownField field;
  field.source = "xsl";
  field.wartosc = "text";
  field.wspolne = "nie";
  field.opis = "pole tekstowe";
  field.drukTylkoNaGilosz = "nie";
  field.id = "tekst_2";
  field.className = "szablon";
  // The quoted font name and the commas inside rect() differ from the page format. Converting the
  // field has to remove both, as the expected line below shows.
  field.style = {.left = "50mm",
                 .top = "10mm",
                 .width = "50mm",
                 .height = "5mm",
                 .fontFamily = "\"Times New Roman\"",
                 .fontSize = "12pt",
                 .textAlign = "left",
                 .textIndent = "0mm",
                 .lineHeight = "",
                 .textDecoration = "",
                 .fontWeight = "",
                 .fontStyle = "",
                 .border = "",
                 .clip = "rect(0mm, 50mm, 5mm, 0mm)"};
  field.innerHtml = "pole tekstowe";
  return field;
}

// What shownText should become. Line height and border are empty there, so neither property
// appears.
const std::string kShownTextLine =
    "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole tekstowe\" "
    "drukTylkoNaGilosz=\"nie\"  contenteditable=\"false\" id=\"tekst_2\" class=\"szablon\" "
    "onClick=\"DoClick('tekst_2')\" onMouseDown=\"DoMouseDown('tekst_2')\" "
    "onDblClick=\"DoDblClick('tekst_2')\" style=\"position:absolute;left:50mm;top:10mm;"
    "width:50mm;height:5mm;font-family:Times New Roman;font-size:12pt;text-align:left;"
    "text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);\">";

TEST(DesignedPage, EveryPropertyTheDesignerSetsReachesTheOpeningLine) {
  // Confirms the unchanged field first; the cases below are derived from this line.
  EXPECT_EQ(fieldOpeningLine(pageFieldFromShown(shownText())), kShownTextLine);

  // Each case changes the shown field one way and names the text that replaces a piece of the
  // line above.
  struct Case {
    // A plain function pointer is enough, because none of the lambdas captures anything.
    void (*change)(ShownField&);
    std::string from;
    std::string to;
  };
  // Braces are doubled because XSLT evaluates single ones in attributes of output elements as
  // expressions. The case that clears wspolne has equal from and to, since an empty value is
  // written as "nie".
  const Case cases[] = {
      {[](ShownField& f) { f.style.left = "61.3mm"; }, "left:50mm", "left:61.3mm"},
      {[](ShownField& f) { f.style.top = "0.1mm"; }, "top:10mm", "top:0.1mm"},
      {[](ShownField& f) { f.style.width = "44mm"; }, "width:50mm", "width:44mm"},
      {[](ShownField& f) { f.style.height = "7.25mm"; }, "height:5mm", "height:7.25mm"},
      {[](ShownField& f) { f.style.fontFamily = "Arial"; }, "Times New Roman", "Arial"},
      {[](ShownField& f) { f.style.fontFamily = "'Arial Narrow', \"Times New Roman\""; },
       "Times New Roman", "Arial Narrow, Times New Roman"},
      {[](ShownField& f) { f.style.fontSize = "12.5pt"; }, "font-size:12pt", "font-size:12.5pt"},
      {[](ShownField& f) { f.style.textAlign = "justify"; }, "align:left", "align:justify"},
      {[](ShownField& f) { f.style.textIndent = "7.5mm"; }, "indent:0mm", "indent:7.5mm"},
      {[](ShownField& f) { f.style.lineHeight = "14pt"; }, "0mm;text-decoration",
       "0mm;line-height:14pt;text-decoration"},
      {[](ShownField& f) { f.style.textDecoration = "underline"; }, "decoration:;",
       "decoration:underline;"},
      {[](ShownField& f) { f.style.fontWeight = "bold"; }, "weight:;", "weight:bold;"},
      {[](ShownField& f) { f.style.fontStyle = "italic"; }, "font-style:;", "font-style:italic;"},
      {[](ShownField& f) { f.style.border = "1px solid black"; }, "font-style:;clip",
       "font-style:;border:1px solid black;clip"},
      {[](ShownField& f) { f.style.clip = "rect(0mm, 44mm, 7.25mm, 0mm)"; },
       "rect(0mm 50mm 5mm 0mm)", "rect(0mm 44mm 7.25mm 0mm)"},
      {[](ShownField& f) { f.wspolne = "klasa"; }, "wspolne=\"nie\"", "wspolne=\"klasa\""},
      {[](ShownField& f) { f.wspolne = "jednostka"; }, "wspolne=\"nie\"", "wspolne=\"jednostka\""},
      {[](ShownField& f) { f.wspolne.clear(); }, "wspolne=\"nie\"", "wspolne=\"nie\""},
      {[](ShownField& f) { f.drukTylkoNaGilosz = "tak"; }, "Gilosz=\"nie\"", "Gilosz=\"tak\""},
      // Text that would break the stylesheet: quotes, markup characters, value-template braces.
      {[](ShownField& f) { f.opis = "a \"b\" <c> & {d}"; }, "opis=\"pole tekstowe\"",
       "opis=\"a &quot;b&quot; &lt;c&gt; &amp; {{d}}\""},
      // Polish letters in the page's code page; what it lacks, as a character reference.
      {[](ShownField& f) { f.opis = "godło → ☺"; }, "opis=\"pole tekstowe\"",
       "opis=\"god\xB3o &#8594; &#9786;\""},
  };
  for (const Case& c : cases) {
    ShownField field = shownText();
    c.change(field);
    std::string expected = kShownTextLine;
    // Replaces the first occurrence, so from must be long enough to hit the intended place. For
    // line height and border it spans the two neighbours between which the property is inserted.
    // Text that does not occur would make replace throw.
    expected.replace(expected.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(fieldOpeningLine(pageFieldFromShown(field)), expected) << c.to;
  }
}

// Browser HTML becomes well-formed: tag names go to capitals, single tags are closed and a line
// break inside text becomes a space. An image inside text closes itself, while a picture field
// keeps an open tag followed by a separate closing line.
TEST(DesignedPage, ContentIsWrittenByKindAndWellFormed) {
  struct Case {
    std::string wartosc;
    std::string source;
    std::string innerHtml;
    std::string lines;  // what follows the opening line
  };
  const Case cases[] = {
      {"text", "xsl", "Ala&nbsp;ma<br>kota&nbsp;<br>", "Ala&#160;ma<BR/>kota&#160;<BR/>\n"},
      {"text", "xsl", "<b>Świadectwo</b> &amp; <span style=\"a:{b}\">x</span>",
       "<B>\x8Cwiadectwo</B> &amp; <SPAN style=\"a:{{b}}\">x</SPAN>\n"},
      {"text", "xsl", "dwa\nwiersze<img src=\"a.gif\">", "dwa wiersze<IMG src=\"a.gif\"/>\n"},
      {"picture", "xsl",
       "<img src=\"../../../pictures/orzel.gif\" style=\"width:24mm;height:26mm;\" border=\"0\">",
       "<IMG src=\"../../../pictures/orzel.gif\" style=\"width:24mm;height:26mm;\" "
       "border=\"0\">\n</IMG>\n"},
      // A data field reads its path whatever sample value the page shows.
      {"./uczen/pesel", "xml", "12345678901<br>", "<xsl:value-of select=\"./uczen/pesel\"/>\n"},
  };
  for (const Case& c : cases) {
    ShownField field = shownText();
    field.wartosc = c.wartosc;
    field.source = c.source;
    field.innerHtml = c.innerHtml;
    const std::string block = fieldBlock(pageFieldFromShown(field), "\n");
    // The first ">" followed by a line end closes the opening line, and the 2 skips both
    // characters. The rest is the content and the closing DIV.
    EXPECT_EQ(block.substr(block.find(">\n") + 2), c.lines + "</DIV>\n") << c.innerHtml;
  }
}

TEST(DesignedPage, PageIsHeaderBlocksInOrderAndFooter) {
  // The second BODY line shows that just the first one is given the background.
  const std::string header = "<?xml version=\"1.0\"?>\r\n<HTML>\r\n<BODY>\r\n<BODY>\r\n";
  ShownField first = shownText();
  ShownField second = shownText();
  second.id = "tekst_3";
  const std::string text =
      designedPageText(header, "C:/tła/skan.jpg", {first, second}, "        </BODY>\r\n");
  // The background path is converted to Windows-1250 as well, "ł" becoming \xB3. The literal is
  // split after it because the following "a" would be read as part of the hex escape. The blocks
  // use CR LF like the header.
  EXPECT_TRUE(
      text.starts_with("<?xml version=\"1.0\"?>\r\n<HTML>\r\n<BODY background=\"C:/t\xB3"
                       "a/skan.jpg\" >\r\n<BODY>\r\n" +
                       kShownTextLine + "\r\npole tekstowe\r\n</DIV>\r\n"));
  EXPECT_TRUE(text.ends_with("\r\npole tekstowe\r\n</DIV>\r\n        </BODY>\r\n"));
  // Order in the file follows order in the list, which matters where fields overlap, since later
  // elements are drawn above earlier ones.
  EXPECT_LT(text.find("id=\"tekst_2\""), text.find("id=\"tekst_3\""));
  // With no picture and no fields the attribute is still written, with an empty value.
  EXPECT_NE(designedPageText(header, "", {}, "").find("<BODY background=\"\" >"),
            std::string::npos);
}

// A saved page is a page the renderer compiles, and it shows the fields where they were put.
TEST(DesignedPage, SavedPageRendersWithTheFields) {
  // Goes the whole way from shown fields through a saved page and a student document to the
  // rendered DOM. It catches output that looks right as text but does not compile or displays
  // something else.
  test::TempDataRoot root;
  const std::filesystem::path page = root.path() / "szablony" / "projekt_1.xsl";
  // Neither template part is written here, so both must already be in the data root's templates
  // folder.
  const std::filesystem::path header = root.path() / "szablony" / "header.tpl";
  const std::filesystem::path footer = root.path() / "szablony" / "footer.tpl";
  ShownField text = shownText();
  // Braces, an ampersand and quotes must survive escaping on saving and its undoing by the XSLT
  // and HTML steps.
  text.opis = "tekst {z} klamrami & \"cudzysłowem\"";
  text.innerHtml = "Za&nbsp;<b>wzorowe</b><br>zachowanie → ☺";
  ShownField picture = shownText();
  picture.id = "orzel_1";
  picture.wartosc = "picture";
  picture.style.top = "40mm";
  picture.innerHtml = "<img src=\"../../../pictures/orzel.gif\">";
  ShownField data = shownText();
  data.id = "imienazwisko_1";
  data.source = "xml";
  data.wartosc = "./uczen/imie_nazwisko";
  data.style.top = "61.5mm";
  ASSERT_TRUE(saveDesignedPage(page, header, footer, "", {text, picture, data}));

  const std::filesystem::path student = root.makeStudent("Szkoła", "1a", "Kowalski Jan");
  std::string document;
  ASSERT_TRUE(readWholeFile(student, document));
  const std::size_t line2 = document.find('\n') + 1;
  document.replace(
      line2, document.find('\n', line2) - line2,
      "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/projekt_1.xsl\" ?>");
  ASSERT_TRUE(writeFileAtomically(student, document));

  PageRenderer renderer;
  RenderedPage rendered;
  const Status status = renderer.render(student, rendered);
  ASSERT_TRUE(status) << status.error();
  // From here on the name shownText means this node and hides the function, so new sample fields
  // have to be made above.
  xmlNode* shownText = rendered.dom.elementById("tekst_2");
  ASSERT_NE(shownText, nullptr);
  // The doubled braces are single again and the entities are characters, so the value equals what
  // the designer entered.
  EXPECT_EQ(HtmlDocument::attribute(shownText, "opis"), text.opis);
  // The line breaks at both ends come from the block layout, which puts the content on its own
  // line. The HTML form has BR without a slash and nbsp by name again.
  EXPECT_EQ(HtmlDocument::innerHtml(shownText), "\nZa&nbsp;<B>wzorowe</B><BR>zachowanie → ☺\n");
  // Each field has its own top value, so mixed-up blocks would be noticed.
  EXPECT_EQ(HtmlDocument::styleProperty(rendered.dom.elementById("orzel_1"), "top"), "40mm");
  EXPECT_EQ(HtmlDocument::styleProperty(rendered.dom.elementById("imienazwisko_1"), "top"),
            "61.5mm");
}

TEST(DesignedPage, PageThatCannotBeWrittenIsReportedAndKept) {
  test::TempDataRoot root;
  const std::filesystem::path folder = root.path() / "szablony";
  const std::filesystem::path page = root.writeFile("szablony/stary_1.xsl", kPage);

  // The page exists and the header template does not. The failure must come before the page is
  // touched, which the comparison at the end confirms.
  const Status noHeader =
      saveDesignedPage(page, folder / "brak.tpl", folder / "footer.tpl", "", {shownText()});
  ASSERT_FALSE(noHeader);
  EXPECT_NE(noHeader.error().find("brak.tpl"), std::string::npos);

  // The page's place is taken by a folder: nothing can be renamed over it.
  const std::filesystem::path blocked = folder / "zajety_1.xsl";
  // The inner folder makes the target non-empty and gives the check below something to find if the
  // target had been cleared.
  std::filesystem::create_directories(blocked / "w_srodku");
  const Status failed =
      saveDesignedPage(blocked, folder / "header.tpl", folder / "footer.tpl", "", {shownText()});
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("zajety_1.xsl"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "w_srodku"));

  std::string bytes;
  ASSERT_TRUE(readWholeFile(page, bytes));
  EXPECT_EQ(bytes, kPage);
  // A failed save must also remove its temporary file. Both attempts wrote to this folder, so one
  // look at its entries covers them.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace cenzurka
