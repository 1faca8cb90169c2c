/*
 * Exercises TXMLParser from loading, through XPath reads and writes, to serialization and saving.
 * Most tests load a document from memory, read or change it, and compare exact bytes, so the
 * output form is itself under test. A second parser often rereads what the first one wrote, which
 * shows that a value survives in the file and not just in the live tree. loaded() and kDocument
 * supply the usual starting state, and TempFolder gives the file tests a directory that goes away
 * with them. The tests share only constants, so their order does not matter.
 */
#include "store/xml_parser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/typography.h"

namespace cenzurka {
namespace {

// A std::string, so that expected values can be joined to string literals with +.
const std::string kN(kNbsp);

// A student document in the output form: CR LF after each top-level node, LF inside the root.
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/Szkoła_1.xsl\" ?>\r\n"
    "<swiadectwo wzor=\"SP\" wzorArkusza=\"\" czyGotowe=\"False\">\n"
    "  <uczen>\n"
    "    <imie_nazwisko>Anna Kowalska</imie_nazwisko>\n"
    "    <pesel/>\n"
    "    <oceny>\n"
    "      <ocena1>dobry</ocena1>\n"
    "      <ocena2>celujący</ocena2>\n"
    "    </oceny>\n"
    "    <uwagi>raz<BR/>dwa</uwagi>\n"
    "  </uczen>\n"
    "  <klasa><profil_klasy>a&#160;b</profil_klasy></klasa>\n"
    "</swiadectwo>\r\n";

// Returns the parser it was given, so that a call can be chained into serialize() or writeField().
// A failed load is recorded but does not stop the test: ASSERT_TRUE would need a function
// returning void. Texts that are meant to be rejected go to loadFromMemory() directly.
TXMLParser& loaded(TXMLParser& parser, const std::string& text = kDocument) {
  EXPECT_TRUE(parser.loadFromMemory(text));
  return parser;
}

// A directory that lives as long as the object. An ASSERT that fails leaves the test by an
// ordinary return, so the folder is removed in that case too.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xml_parser_XXXXXX").string();
    // mkdtemp() overwrites the six X characters in the buffer it is given, so the pattern must be
    // writable and path_ can be taken from it only after the call.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// kDocument shows the form rules side by side: both line ends, the short form of empty elements
// and the &#160; reference. Since it is compared with itself, a change the serializer makes to any
// of them shows up as a difference.
TEST(XmlParserOutputTest, DocumentInOutputFormRoundTripsByteForByte) {
  TXMLParser parser;
  EXPECT_EQ(loaded(parser).serialize(), kDocument);
}

// The delivered template must already be in the output form. Saving it with LF after the XML
// declaration, for instance, would leave it valid XML but fail here, because the serializer writes
// CR LF there.
TEST(XmlParserOutputTest, DeliveredEmptyDocumentRoundTrips) {
  std::string bytes;
  ASSERT_TRUE(readWholeFile(
      std::filesystem::path(CENZURKA_SOURCE_DATA_DIR) / "szablony" / "puste_swiadectwo.xml",
      bytes));
  TXMLParser parser;
  EXPECT_EQ(loaded(parser, bytes).serialize(), bytes);
}

// The input departs from the output form in several ways: a byte order mark, single quotes,
// lower-case utf-8, LF between top-level nodes and line breaks between attributes. The expected
// text shows each of these normalized, while the comment and the stylesheet instruction keep their
// content.
TEST(XmlParserOutputTest, WrittenValuesKeepTheOutputForm) {
  TXMLParser parser;
  loaded(parser,
         "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\n"
         "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/Ż.xsl\" ?>\n"
         "<!-- uwaga -->\n"
         "<s\n  wzor='A'\n  czyGotowe=\"False\"><pole/></s>\n");
  // Only the space after the one-letter word i becomes non-breaking. Quotes stay as they are in
  // element text but turn into &quot; in the attribute set next, where the line break must also
  // become &#10;, because an XML reader turns a raw one in an attribute into a space.
  parser.writeField("./pole", "Jan i Maria <&> \"x\"");
  parser.setSheetTemplate("Arkusz \"2\"\nnowy");

  const std::string text = parser.serialize();
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/Ż.xsl\" ?>\r\n"
            "<!-- uwaga -->\r\n"
            "<s wzor=\"A\" czyGotowe=\"False\" wzorArkusza=\"Arkusz &quot;2&quot;&#10;nowy\">"
            "<pole>Jan i&#160;Maria &lt;&amp;&gt; \"x\"</pole></s>\r\n");
  // The character itself must not occur in the output, only its reference.
  EXPECT_EQ(text.find(kN), std::string::npos);

  TXMLParser reread;
  loaded(reread, text);
  EXPECT_EQ(reread.readField("./pole"), "Jan i" + kN + "Maria <&> \"x\"");
  EXPECT_EQ(reread.sheetTemplate(), "Arkusz \"2\"\nnowy");
}

// Both spellings become the same character in the tree, so the one used in the input is not
// remembered. The serializer picks the reference for both, in attributes as well as in text.
TEST(XmlParserOutputTest, NonBreakingSpaceIsReadEitherWayAndWrittenAsReference) {
  TXMLParser parser;
  loaded(parser, "<a><b>c" + kN + "d</b><e>f&#160;g</e><h x=\"" + kN + "\"/></a>");
  EXPECT_EQ(parser.readField("./b"), "c" + kN + "d");
  EXPECT_EQ(parser.readField("./e"), "f" + kN + "g");
  EXPECT_EQ(parser.serialize(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<a><b>c&#160;d</b><e>f&#160;g</e><h x=\"&#160;\"/></a>\r\n");
}

// With no document there is no root to write, and the result is the bare declaration rather than
// an empty string.
TEST(XmlParserOutputTest, NeverLoadedDocumentIsWrittenAsUtf8) {
  TXMLParser parser;
  EXPECT_EQ(parser.serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

// The encoding declared in the input also decides the one written. readField() returns UTF-8
// whatever the file uses, which is why the four bytes A3 F3 64 9F compare equal to a UTF-8
// literal.
TEST(XmlParserOutputTest, Windows1250DocumentIsWrittenBackInWindows1250) {
  // "Łódź" in Windows-1250.
  const std::string original =
      "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<a><b>\xA3\xF3\x64\x9F</b></a>\r\n";
  TXMLParser parser;
  loaded(parser, original);
  EXPECT_EQ(parser.readField("./b"), "Łódź");
  EXPECT_EQ(parser.serialize(), original);

  // A character the code page lacks survives as a character reference.
  parser.writeField("./c", "Żółw 中");
  const std::string text = parser.serialize();
  // Ż, ó and ł have single bytes in the code page (AF, F3, B3). The last character is U+4E2D,
  // which it lacks, so its decimal number 20013 is written instead.
  EXPECT_NE(text.find("<c>\xAF\xF3\xB3w &#20013;</c>"), std::string::npos) << text;
  TXMLParser reread;
  EXPECT_EQ(loaded(reread, text).readField("./c"), "Żółw 中");
}

// A document in an encoding whose written form would not read back is saved in UTF-8.
TEST(XmlParserOutputTest, AnEncodingThatCannotCarryTheTextBackGivesUtf8) {
  TXMLParser parser;
  ASSERT_TRUE(parser.loadFromMemory(
      "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\r\n<s><pesel>1</pesel></s>\r\n"));
  parser.writeField("./pesel", "Żółw");
  std::string bytes;
  // The switch to UTF-8 counts as success, not as an error. The declaration changes together with
  // the text, so the two still agree.
  ASSERT_TRUE(parser.serializeChecked(bytes));
  EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<s><pesel>Żółw</pesel></s>\r\n");
}

// Three kinds of trouble in one value: the control character is dropped, the byte that is not
// UTF-8 becomes U+FFFD, and the carriage return survives. Written raw, that last one would be read
// back as a line feed, since XML readers normalize line ends.
TEST(XmlParserOutputTest, TextXmlCannotHoldStillGivesALoadableFile) {
  TXMLParser parser;
  // The literal is split after \x01 and after \xFF because the letters b and c that follow would
  // otherwise be taken as further hex digits of the escape.
  loaded(parser).writeField("./uczen/pesel", std::string("a\x01") + "b\xFF" + "c\r");
  TXMLParser reread;
  EXPECT_EQ(loaded(reread, parser.serialize()).readField("./uczen/pesel"), "ab\uFFFDc\r");
}

// The parser holds kDocument before each bad load, so keeping the old tree would be noticed. After
// the failure reads give an empty string, writes and setLocked() have no effect, and the last load
// shows that the same object can be used again.
TEST(XmlParserLoadTest, FailedLoadLeavesAnEmptyUsableDocument) {
  const char* broken[] = {"", "<a>", "not xml", "<a></b>"};
  for (const char* text : broken) {
    TXMLParser parser;
    loaded(parser);
    EXPECT_FALSE(parser.loadFromMemory(text)) << text;
    EXPECT_EQ(parser.root(), nullptr);
    EXPECT_EQ(parser.readField("./uczen/imie_nazwisko"), "");
    parser.writeField("./uczen/pesel", "1");
    parser.setLocked(true);
    EXPECT_FALSE(parser.locked());
    EXPECT_EQ(parser.serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    EXPECT_TRUE(parser.loadFromMemory(kDocument));
  }
}

// The entity points to a file that really exists, so the empty field cannot be put down to a
// missing one. The document still loads; the reference simply contributes no text.
TEST(XmlParserLoadTest, ExternalEntitiesAreNeitherLoadedNorExpanded) {
  TempFolder folder;
  const std::filesystem::path secret = folder.path() / "secret.txt";
  ASSERT_TRUE(writeFileAtomically(secret, "tajne"));
  TXMLParser parser;
  ASSERT_TRUE(parser.loadFromMemory("<!DOCTYPE a [<!ENTITY e SYSTEM \"" + secret.string() +
                                    "\">]><a><b>&e;</b></a>"));
  EXPECT_EQ(parser.readField("./b"), "");
  EXPECT_EQ(parser.serialize().find("tajne"), std::string::npos);
}

// Saves over an existing file whose name has a space and Polish letters, so replacing and name
// conversion are checked together.
TEST(XmlParserFileTest, SavesAtomicallyAndLoadsBack) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / fsPath("Żak Łucja.xml");
  ASSERT_TRUE(writeFileAtomically(file, "stara treść"));
  TXMLParser parser;
  loaded(parser).writeField("./uczen/pesel", "01234567890");
  const Status saved = parser.save(file);
  ASSERT_TRUE(saved.isOk()) << saved.error();

  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, parser.serialize());
  TXMLParser reread;
  ASSERT_TRUE(reread.load(file));
  EXPECT_EQ(reread.readField("./uczen/pesel"), "01234567890");
  // Counts the directory entries. A single one means that no temporary file was left beside the
  // target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A document whose elements live in a namespace (a default one on the root, or a prefix) is
// read and written by the elements' own names: nothing reads empty, nothing is added twice.
TEST(XmlParserFileTest, FieldsOfANamespacedDocumentAreMatchedByName) {
  // The two texts differ only in how the namespace is bound. The paths used below carry no prefix
  // for either of them.
  const std::string documents[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<swiadectwo xmlns=\"urn:cenzurka\" wzor=\"SP\"><uczen><pesel>123</pesel>"
      "<oceny><ocena1>dobry</ocena1></oceny></uczen></swiadectwo>\r\n",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<s:swiadectwo xmlns:s=\"urn:cenzurka\" wzor=\"SP\"><s:uczen><s:pesel>123</s:pesel>"
      "<s:oceny><s:ocena1>dobry</s:ocena1></s:oceny></s:uczen></s:swiadectwo>\r\n"};
  for (const std::string& text : documents) {
    SCOPED_TRACE(text);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "uczen.xml";
    ASSERT_TRUE(writeFileAtomically(file, text));
    TXMLParser parser;
    ASSERT_TRUE(parser.load(file));
    EXPECT_EQ(parser.readField("./uczen/pesel"), "123");
    EXPECT_EQ(parser.readField("//uczen/oceny/ocena1"), "dobry");
    EXPECT_EQ(parser.certificateTemplate(), "SP");
    parser.writeField("./uczen/pesel", "456");
    // Nothing below uczen on this path exists yet, so the elements are created, and they must take
    // on their parent's namespace. In the first document an element created without one would read
    // back inside the default namespace, and the save would be refused.
    parser.writeField("./uczen/arkusz_ocen/semestr1/ocena1", "celujący");
    const Status saved = parser.save(file);
    ASSERT_TRUE(saved.isOk()) << saved.error();

    TXMLParser reread;
    ASSERT_TRUE(reread.load(file));
    EXPECT_EQ(reread.readField("./uczen/pesel"), "456");
    EXPECT_EQ(reread.readField("./uczen/arkusz_ocen/semestr1/ocena1"), "celujący");
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file, bytes));
    std::size_t tags = 0;  // one start and one end tag of a single pesel element
    // The search text fits <pesel> and </pesel> as well as <s:pesel> and </s:pesel>. A second
    // element with its own start and end tag would raise the count to 4.
    for (std::size_t at = bytes.find("pesel>"); at != std::string::npos;
         at = bytes.find("pesel>", at + 1)) {
      ++tags;
    }
    EXPECT_EQ(tags, 2u) << bytes;
    EXPECT_EQ(bytes.find("123"), std::string::npos) << bytes;
  }
}

// What a save writes must read back as the same document; a tree that would not (an element
// outside the namespace its parent's text puts it in, a character XML cannot hold) is refused
// and the file stays as it was.
TEST(XmlParserFileTest, ASaveThatWouldNotReadBackTheSameIsRefused) {
  const std::string namespaced =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<swiadectwo xmlns=\"urn:cenzurka\"><uczen><pesel>123</pesel></uczen></swiadectwo>\r\n";
  // These functions change the tree through libxml2, bypassing writeField(). The first adds an
  // element with no namespace, which would be written as <obcy/> and read back as part of
  // urn:cenzurka. The second adds text with U+0001, which XML 1.0 does not allow even as a
  // character reference.
  const std::function<void(TXMLParser&)> damages[] = {
      [](TXMLParser& parser) {
        xmlAddChild(parser.root(),
                    xmlNewDocNode(parser.root()->doc, nullptr,
                                  reinterpret_cast<const xmlChar*>("obcy"), nullptr));
      },
      [](TXMLParser& parser) {
        xmlAddChild(parser.root(),
                    xmlNewDocText(parser.root()->doc, reinterpret_cast<const xmlChar*>("a\x01")));
      },
  };
  for (const auto& damage : damages) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "uczen.xml";
    ASSERT_TRUE(writeFileAtomically(file, namespaced));
    TXMLParser parser;
    ASSERT_TRUE(parser.load(file));
    parser.writeField("./uczen/pesel", "456");
    damage(parser);
    const Status saved = parser.save(file);
    ASSERT_FALSE(saved.isOk());
    // With position 0, rfind() tries a match only at the start, so this checks how the message
    // begins.
    EXPECT_EQ(saved.error().rfind("Nie zapisano pliku ", 0), 0u) << saved.error();
    EXPECT_NE(saved.error().find("uczen.xml"), std::string::npos) << saved.error();
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file, bytes));
    // The valid change of pesel to 456 is not in the file either: a refused save writes nothing at
    // all, rather than leaving out the damaged node.
    EXPECT_EQ(bytes, namespaced);
  }
}

// A failed load() drops the document held before, just as a failed loadFromMemory() does. save()
// does not create a missing folder but fails with a message.
TEST(XmlParserFileTest, MissingFileAndMissingFolderFail) {
  TempFolder folder;
  TXMLParser parser;
  loaded(parser);
  EXPECT_FALSE(parser.load(folder.path() / "brak.xml"));
  EXPECT_EQ(parser.root(), nullptr);

  loaded(parser);
  const Status saved = parser.save(folder.path() / "brak" / "uczen.xml");
  EXPECT_FALSE(saved.isOk());
  EXPECT_FALSE(saved.error().empty());
}

// A value comes back only when the first match has exactly one text child. A path that finds
// nothing, an invalid expression and an expression that yields a number all give an empty string,
// so a caller cannot tell them apart from an empty field.
TEST(XmlParserReadTest, ReadsSingleTextValuesOnly) {
  TXMLParser parser;
  loaded(parser);
  const std::string before = parser.serialize();
  const std::pair<const char*, std::string> cases[] = {
      {"./uczen/imie_nazwisko", "Anna Kowalska"},
      {"//uczen/oceny/ocena1", "dobry"},
      {"./uczen/oceny/*", "dobry"},  // several: the first
      {"./klasa/profil_klasy", "a" + kN + "b"},
      {"./uczen/pesel", ""},  // no text child
      {"./uczen/uwagi", ""},  // two text children
      {"./uczen", ""},        // only whitespace between elements
      {"./uczen/brak/pole", ""},
      {"./uczen[", ""},
      {"", ""},
      {"count(./uczen)", ""},
      {"/", ""},
      {"@wzor", "SP"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(parser.readField(path), expected) << path;
  }
  // None of the lookups, not even those for missing paths, may have changed the tree.
  EXPECT_EQ(parser.serialize(), before);
}

// Each expected value is checked in the live tree and again after a reload. In "w domu i w szkole"
// only the third of the four spaces changes, so i is joined to the next word but neither w is. The
// typed references &nbsp; and &#160; become the character, while &amp; stays as five literal
// characters.
TEST(XmlParserWriteTest, TransformsTheText) {
  const std::pair<const char*, std::string> cases[] = {
      {"Jan i Maria", "Jan i" + kN + "Maria"},
      {"Zespół Szkół w Gdańsku", "Zespół Szkół w" + kN + "Gdańsku"},
      {"W Gdańsku", "W Gdańsku"},
      {"w domu i w szkole", "w domu i" + kN + "w szkole"},
      {"a&nbsp;b", "a" + kN + "b"},
      {"a&#160;b", "a" + kN + "b"},
      {"a&amp;b", "a&amp;b"},
      {"1 < 2 > 0 & x", "1 < 2 > 0 & x"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    TXMLParser parser;
    loaded(parser).writeField("./uczen/imie_nazwisko", text);
    EXPECT_EQ(parser.readField("./uczen/imie_nazwisko"), expected) << text;
    TXMLParser reread;
    EXPECT_EQ(loaded(reread, parser.serialize()).readField("./uczen/imie_nazwisko"), expected)
        << text;
  }
}

TEST(XmlParserWriteTest, LessThanIsEscapedInTheFile) {
  TXMLParser parser;
  loaded(parser).writeField("./uczen/pesel", "a<b");
  EXPECT_EQ(parser.readField("./uczen/pesel"), "a<b");
  // The check above sees only the tree, which holds the plain character; the escape can be seen
  // only in the serialized text.
  EXPECT_NE(parser.serialize().find("<pesel>a&lt;b</pesel>"), std::string::npos);
}

TEST(XmlParserWriteTest, CreatesMissingAncestorsInOrder) {
  TXMLParser parser;
  loaded(parser).writeField("./uczen/arkusz_ocen/semestr3/ocena5", "dobry");
  EXPECT_EQ(parser.readField("./uczen/arkusz_ocen/semestr3/ocena5"), "dobry");
  xmlNode* uczen = TXMLParser::childByName(parser.root(), "uczen");
  xmlNode* sheet = TXMLParser::childByName(uczen, "arkusz_ocen");
  ASSERT_NE(sheet, nullptr);
  // Created elements go after the existing children of their parent, so the new branch must be the
  // last one in uczen.
  EXPECT_EQ(xmlLastElementChild(uczen), sheet);
  xmlNode* column = xmlFirstElementChild(sheet);
  ASSERT_NE(column, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(column->name), "semestr3");
  EXPECT_EQ(xmlChildElementCount(sheet), 1U);
  EXPECT_EQ(xmlChildElementCount(column), 1U);
  EXPECT_EQ(TXMLParser::textOfElement(xmlFirstElementChild(column)), "dobry");

  // The second write finds the path and creates nothing more.
  parser.writeField("./uczen/arkusz_ocen/semestr3/ocena6", "celujący");
  EXPECT_EQ(xmlChildElementCount(sheet), 1U);
  EXPECT_EQ(xmlChildElementCount(column), 2U);

  // A path without a leading ./ also starts at the root element, and its one missing step becomes
  // the root's last child.
  parser.writeField("nowe", "x");
  EXPECT_EQ(parser.readField("./nowe"), "x");
  EXPECT_EQ(xmlLastElementChild(parser.root()), TXMLParser::childByName(parser.root(), "nowe"));
}

TEST(XmlParserWriteTest, AmbiguousOrInvalidTargetsChangeNothing) {
  TXMLParser parser;
  loaded(parser);
  const std::string before = parser.serialize();
  // In the path with the FF bytes, the c of uczen is written as \x63, because a plain c would be
  // read as another digit of the escape before it.
  const char* paths[] = {
      "./uczen/oceny/*",  // several elements
      "./uczen/uwagi",    // several text children
      "./uczen[",         // not an expression
      "",
      "./uczen/ocena[2]",  // a predicate is no element name
      "./uczen/@nowy",
      "//brak/pole",  // "//" names no parent to create
      "/",
      "./uczen/oceny/ocena1/text()",
      "count(./uczen)",
      "./uczen/u\xFF\xFF\x63zen/pesel",  // not UTF-8: no element may carry such a name
      "./uczen/p:pesel",                 // a prefix the document does not declare
  };
  // The reference text was taken once, before the loop, so a path that did change the document
  // would make the ones after it fail too. Look at the first failure.
  for (const char* path : paths) {
    parser.writeField(path, "x");
    EXPECT_EQ(parser.serialize(), before) << path;
  }
  std::string bytes;
  // Unlike serialize(), this call can fail, so success shows that no rejected path left behind a
  // node that would not read back.
  EXPECT_TRUE(parser.serializeChecked(bytes));
}

// Three kinds of target: an element whose single text child is replaced, an empty element that
// gains one, and an attribute of the root.
TEST(XmlParserWriteTest, ReplacesOrAppendsTheTextChild) {
  TXMLParser parser;
  loaded(parser);
  parser.writeField("./uczen/oceny/ocena1", "bardzo dobry");
  parser.writeField("./uczen/pesel", "123");
  parser.writeField("@wzor", "LO");
  EXPECT_EQ(parser.readField("./uczen/oceny/ocena1"), "bardzo dobry");
  EXPECT_EQ(parser.readField("./uczen/pesel"), "123");
  EXPECT_EQ(parser.certificateTemplate(), "LO");

  // An empty value still creates the element, which must then be written in the short form.
  parser.writeField("./klasa/nowe", "");
  EXPECT_NE(parser.serialize().find("<nowe/>"), std::string::npos);
}

// Only the exact value True means locked. Another letter case, a leading space or a missing
// attribute all count as unlocked.
TEST(XmlParserAttributesTest, RootAttributes) {
  const std::pair<const char*, bool> lockCases[] = {
      {"<s/>", false},
      {"<s czyGotowe=\"True\"/>", true},
      {"<s czyGotowe=\"true\"/>", false},
      {"<s czyGotowe=\"False\"/>", false},
      {"<s czyGotowe=\" True\"/>", false},
  };
  for (const auto& [text, locked] : lockCases) {
    TXMLParser parser;
    EXPECT_EQ(loaded(parser, text).locked(), locked) << text;
  }

  TXMLParser parser;
  loaded(parser, "<s/>");
  EXPECT_EQ(parser.certificateTemplate(), "");
  EXPECT_EQ(parser.sheetTemplate(), "");
  parser.setCertificateTemplate("Szkoła podstawowa");
  parser.setSheetTemplate("Arkusz SP");
  parser.setLocked(true);
  EXPECT_EQ(parser.certificateTemplate(), "Szkoła podstawowa");
  EXPECT_EQ(parser.sheetTemplate(), "Arkusz SP");
  EXPECT_TRUE(parser.locked());
  // New attributes appear in the order in which they were set.
  EXPECT_NE(parser.serialize().find("<s wzor=\"Szkoła podstawowa\" wzorArkusza=\"Arkusz SP\" "
                                    "czyGotowe=\"True\"/>"),
            std::string::npos);
  parser.setLocked(false);
  // An empty template removes its attribute, whereas unlocking keeps czyGotowe and writes False
  // into it.
  parser.setCertificateTemplate("");
  EXPECT_NE(parser.serialize().find("<s wzorArkusza=\"Arkusz SP\" czyGotowe=\"False\"/>"),
            std::string::npos);
}

// The helpers accept null, so the result of a lookup that found nothing can be passed straight on.
// childByName() returns the first of several matches, here the a holding t. Element c has two text
// children around d and therefore reads as empty, as in readField().
TEST(XmlParserAttributesTest, ElementHelpers) {
  TXMLParser parser;
  loaded(parser, "<s><a x=\"1\">t</a><a>u</a><b/><c>p<d/>q</c></s>");
  xmlNode* a = TXMLParser::childByName(parser.root(), "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TXMLParser::textOfElement(a), "t");
  EXPECT_EQ(TXMLParser::childByName(parser.root(), "brak"), nullptr);
  EXPECT_EQ(TXMLParser::childByName(nullptr, "a"), nullptr);
  EXPECT_EQ(TXMLParser::textOfElement(TXMLParser::childByName(parser.root(), "b")), "");
  EXPECT_EQ(TXMLParser::textOfElement(TXMLParser::childByName(parser.root(), "c")), "");
  EXPECT_EQ(TXMLParser::textOfElement(nullptr), "");

  EXPECT_EQ(TXMLParser::attributeWithDefault(a, "x"), "1");
  // This getter also writes: y is missing, so it is added with a single space as its value, and
  // that value is returned. The serialized text on the next line shows the change. For a null
  // element there is nothing to add to, and the result is empty.
  EXPECT_EQ(TXMLParser::attributeWithDefault(a, "y"), " ");
  EXPECT_NE(parser.serialize().find("<a x=\"1\" y=\" \">"), std::string::npos);
  EXPECT_EQ(TXMLParser::attributeWithDefault(nullptr, "y"), "");
}

// A tree element becomes a node with its name in column 0, and an item becomes a leaf with five
// fixed columns: name, function, id, position and czcionka. A missing part does not shift the
// others, so the id of ocena1 is still in column 2. The inne elements are ignored at both levels.
TEST(XmlParserFieldTreeTest, ReadsTheDesignersFieldList) {
  const std::string fields =
      "<pola>"
      "<tree name=\"uczeń\">"
      "<item><name>PESEL</name><function>pole({b})</function><id>./uczen/pesel</id>"
      "<position>10;20</position><czcionka>Arial</czcionka><inne>x</inne></item>"
      "<tree name=\"oceny\"><item><id>./uczen/oceny/ocena1</id></item></tree>"
      "</tree>"
      "<tree name=\"arkusze ocen\"><item><name>numer</name></item></tree>"
      "<inne/>"
      "</pola>";
  TXMLParser parser;
  loaded(parser, fields);

  FieldTreeNode top;
  // With false, the tree named arkusze ocen is left out, which leaves one of the two top-level
  // trees.
  parser.fillFieldTree(top, false);
  ASSERT_EQ(top.children.size(), 1U);
  const FieldTreeNode& student = top.children[0];
  EXPECT_EQ(student.columns[0], "uczeń");
  ASSERT_EQ(student.children.size(), 2U);
  // Curly brackets in the field list come out as angle brackets: pole({b}) is read as pole(<b>).
  const std::array<std::string, 5> pesel = {"PESEL", "pole(<b>)", "./uczen/pesel", "10;20",
                                            "Arial"};
  EXPECT_EQ(student.children[0].columns, pesel);
  EXPECT_TRUE(student.children[0].children.empty());
  EXPECT_EQ(student.children[1].columns[0], "oceny");
  ASSERT_EQ(student.children[1].children.size(), 1U);
  EXPECT_EQ(student.children[1].children[0].columns[2], "./uczen/oceny/ocena1");

  FieldTreeNode withSheets;
  parser.fillFieldTree(withSheets, true);
  ASSERT_EQ(withSheets.children.size(), 2U);
  EXPECT_EQ(withSheets.children[1].columns[0], "arkusze ocen");
  ASSERT_EQ(withSheets.children[1].children.size(), 1U);
  EXPECT_EQ(withSheets.children[1].children[0].columns[0], "numer");

  FieldTreeNode below;
  // Started from the first tree element, the call yields two nodes, matching that element's own
  // item and nested tree rather than the element itself.
  parser.fillFieldTree(below, false, parser.root()->children);
  EXPECT_EQ(below.children.size(), 2U);
}

}  // namespace
}  // namespace cenzurka
