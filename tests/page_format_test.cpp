#include "templates/page_format.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "store/atomic_file.h"
#include "support/temp_data_root.h"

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

const std::string kPage = kHeader + kFields + kFooter;

std::string withLf(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

TemplatePage parsed(const std::string& text) {
  TemplatePage page;
  const Status status = parseTemplatePage(text, page);
  EXPECT_TRUE(status) << status.error();
  return page;
}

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
  ASSERT_EQ(page.fields.size(), 4u);
  EXPECT_EQ(page.fields[3].id, "tekst_DUP");
  EXPECT_EQ(page.fields[3].openingTail, " ");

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
  EXPECT_EQ(data.content, "./uczen/imie_nazwisko");
  EXPECT_EQ(data.style.left, "30.5mm");
  EXPECT_EQ(data.style.fontFamily, "Times New Roman");
  EXPECT_EQ(data.style.fontWeight, "bold");
  EXPECT_EQ(data.style.lineHeight, "");
  EXPECT_EQ(data.style.border, "");
  EXPECT_EQ(data.style.clip, "rect(0mm 120mm 6.5mm 0mm)");
  EXPECT_DOUBLE_EQ(data.style.leftMm(), 30.5);
  EXPECT_DOUBLE_EQ(data.style.heightMm(), 6.5);
  EXPECT_DOUBLE_EQ(data.style.fontSizePt(), 12.0);
  EXPECT_EQ(data.style.clipOfBox(), data.style.clip);

  const PageField& text = page.fields[1];
  EXPECT_FALSE(text.isData());
  EXPECT_FALSE(text.isPicture());
  EXPECT_EQ(text.wspolne, "jednostka");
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
  EXPECT_EQ(picture.content,
            "<IMG src=\"../../../pictures/godlo.gif\" style=\"width:20mm;height:22mm\">");
}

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
  EXPECT_EQ(fieldOpeningLine(marker) + " ", kDuplicateLine);
  EXPECT_EQ(fieldBlock(marker, "\r\n"),
            kDuplicateLine.substr(0, kDuplicateLine.size() - 1) + "\r\nDUPLIKAT\r\n</DIV>\r\n");

  // Without line height and border those two properties are left out; an empty wspolne is "nie".
  marker.style.lineHeight.clear();
  marker.style.border.clear();
  marker.wspolne.clear();
  const std::string line = fieldOpeningLine(marker);
  EXPECT_NE(line.find("wspolne=\"nie\""), std::string::npos);
  EXPECT_NE(line.find("text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect("),
            std::string::npos);
}

TEST(PageFormat, WriterWritesContentLinesByKind) {
  PageField field = parsed(kPage).fields[0];
  // A data field always reads the path of its wartosc.
  field.wartosc = "./uczen/pesel";
  std::string block = fieldBlock(field, "\n");
  EXPECT_NE(block.find(">\n<xsl:value-of select=\"./uczen/pesel\"/>\n</DIV>\n"), std::string::npos);

  // A fixed field's inner HTML as a browser gives it becomes well-formed.
  field.source = "xsl";
  field.wartosc = "text";
  field.content = "Ala&nbsp;ma<BR>kota&nbsp;<BR>";
  block = fieldBlock(field, "\r\n");
  EXPECT_NE(block.find(">\r\nAla&#160;ma<BR/>kota&#160;<BR/>\r\n</DIV>\r\n"), std::string::npos);

  field.wartosc = "picture";
  field.content = "<IMG src=\"../../../pictures/a.gif\">";
  block = fieldBlock(field, "\r\n");
  EXPECT_NE(block.find(">\r\n<IMG src=\"../../../pictures/a.gif\">\r\n</IMG>\r\n</DIV>\r\n"),
            std::string::npos);
}

TEST(PageFormat, MissingWspolneReadsAsNie) {
  std::string text = kPage;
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
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) {
    return attributes;
  }
  for (xmlNode* node = xmlDocGetRootElement(doc); node != nullptr;) {
    if (node->type == XML_ELEMENT_NODE &&
        std::string_view(reinterpret_cast<const char*>(node->name)) == "DIV") {
      for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        attributes[reinterpret_cast<const char*>(attr->name)] =
            value != nullptr ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
      }
      break;
    }
    if (node->children != nullptr) {
      node = node->children;
    } else {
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
  header.replace(header.find("windows-1250"), 12, "UTF-8");
  const std::string written = writeTemplatePage(parsed(header + field + kFooter));

  const std::map<std::string, std::string> attributes = xmlAttributesOfFirstDiv(written);
  ASSERT_FALSE(attributes.empty()) << written;
  EXPECT_EQ(attributes.at("opis"), "pole \"imię\" & <nazwisko>");
  EXPECT_EQ(attributes.at("id"), "imie_1");
  EXPECT_NE(attributes.at("style").find("font-family:\"Times New Roman\";"), std::string::npos);
  // Entities the page already holds are not escaped twice.
  EXPECT_EQ(writeTemplatePage(parsed(written)), written);
  EXPECT_NE(written.find("opis=\"pole &quot;imię&quot; &amp; &lt;nazwisko>\""), std::string::npos)
      << written;
}

TEST(PageFormat, FilesAreReadAndSavedAsBytes) {
  test::TempDataRoot root;
  const std::filesystem::path file = root.writeFile("szablony/strona_1.xsl", kPage);
  TemplatePage page;
  ASSERT_TRUE(readTemplatePage(file, page));
  page.fields[0].style.top = formatLength(41.25, "mm");
  ASSERT_TRUE(saveTemplatePage(file, page));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  std::string expected = kPage;
  expected.replace(expected.find("top:40mm"), 8, "top:41.25mm");
  EXPECT_EQ(bytes, expected);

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

}  // namespace
}  // namespace cenzurka
