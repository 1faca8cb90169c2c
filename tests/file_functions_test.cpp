/*
 * Tests the file functions behind the school's data: cleaning names, listing units, classes and
 * students, repairing documents, converting encodings and keeping settings. Most tests build a
 * TempDataRoot, fill it with folders and files, call TFileFunctions and read the disk back, since
 * many of these calls change files as well as return a value. Listing students also repairs
 * damaged documents, so those tests check the returned names, the messages in ScriptedRozmowa and
 * the bytes left on disk together. The repair of endings is tested for a single file and in a
 * DurableBatch, and both must end in the same document.
 */
#include "store/file_functions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A failed read is recorded with the file's path but does not stop the test, which goes on with
// whatever the read left in the string.
std::string contents(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << file;
  return bytes;
}

TEST(PoprawNazwe, ReplacesTheTwelveCharactersOnly) {
  EXPECT_EQ(TFileFunctions::PoprawNazwe("Szkoła nr 1 w Łodzi: filia"),
            "Szkoła nr 1 w Łodzi_ filia");
  EXPECT_EQ(TFileFunctions::PoprawNazwe("kl. 3/a"), "kl_ 3_a");
  // All twelve replaced characters in one string, each giving one underscore: neighbours are not
  // merged, so the length stays 12.
  EXPECT_EQ(TFileFunctions::PoprawNazwe("\"&'*./:<>?\\|"), "____________");
  EXPECT_EQ(TFileFunctions::PoprawNazwe("Żółć gęś-ą (2)"), "Żółć gęś-ą (2)");
}

TEST(LiczbaZDlugosci, ParsesLengthsWithDotOnly) {
  // A value that does not fit gives 0, the same as "auto" or an empty text, so callers cannot tell
  // a bad length from a zero one. The decimal comma of "12,5mm" makes the whole value 0 instead of
  // cutting it to 12. "1pmmt" must give 0 although taking "mm" out of it would leave a valid
  // "1pt".
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.5mm", 12.5}, {"12pt", 12},       {"auto", 0}, {"", 0},      {"12,5mm", 0},
               {"7px", 7},       {"-3.25mm", -3.25}, {"mm", 0},   {"1pmmt", 0}, {"10.5 mm", 10.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TFileFunctions::LiczbaZDlugosci(c.text), c.value) << c.text;
  }
}

TEST(ListujJednostki, ListsVisibleUnitFoldersWithTheirKinds) {
  TempDataRoot root;
  // Both switches are the opposite of what a unit without settings reports, so the checks at the
  // end can tell stored values from defaults.
  root.makeUnit("Liceum", {"Liceum Ogólnokształcące", false, true});
  root.makeUnit("Bez ustawień");
  root.makeUnit(".ukryta");
  root.writeFile("świadectwa/plik.txt", "nie jednostka");

  std::vector<std::string> names;
  std::vector<std::string> kinds;
  TFileFunctions::ListujJednostki(names, &kinds);
  ASSERT_THAT(names, UnorderedElementsAre("Liceum", "Bez ustawień"));
  // The two lists run in parallel: kinds[i] belongs to names[i]. The order of the units is left
  // open, so the loop looks the expected kind up by name.
  ASSERT_EQ(kinds.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(kinds[i], names[i] == "Liceum" ? "Liceum Ogólnokształcące" : "Gimnazjum");
  }
  EXPECT_EQ(TFileFunctions::RodzajSzkolyJednostki("Bez ustawień"), "Gimnazjum");
  EXPECT_TRUE(TFileFunctions::AutoPromocjaJednostki("Bez ustawień"));
  EXPECT_FALSE(TFileFunctions::TylkoNoweWzoryJednostki("Bez ustawień"));
  EXPECT_FALSE(TFileFunctions::AutoPromocjaJednostki("Liceum"));
  EXPECT_TRUE(TFileFunctions::TylkoNoweWzoryJednostki("Liceum"));
}

TEST(ListujKlasy, SortsInPolishOrderAndSkipsHiddenAndFiles) {
  TempDataRoot root;
  // Byte order would put "Ćmy" after "lwy", because its first letter is encoded above all ASCII
  // letters. Polish order places it between "cyrk" and "lwy", whatever the case of the letters.
  for (const char* klasa : {"Łabędzie", "lwy", "3b", "Ćmy", "cyrk", ".ukryta"}) {
    root.makeClass("Szkoła", klasa);
  }
  root.writeFile("świadectwa/Szkoła/common.ini", "");
  EXPECT_THAT(TFileFunctions::ListujKlasy("Szkoła"),
              ElementsAre("3b", "cyrk", "Ćmy", "lwy", "Łabędzie"));
  // A unit with no folder gives an empty list, not an error.
  EXPECT_THAT(TFileFunctions::ListujKlasy("Nie ma takiej"), IsEmpty());
}

TEST(ListujUczniow, ListsOnlyStudentDocumentsSorted) {
  TempDataRoot root;
  root.makeStudent("Szkoła", "1a", "Żak Piotr");
  root.makeStudent("Szkoła", "1a", "Kowalski Jan");
  root.makeStudent("Szkoła", "1a", "Łukasz Adam");
  root.writeFile("świadectwa/Szkoła/1a/common.ini", "[Wspolne]\r\n");
  root.writeFile("świadectwa/Szkoła/1a/notatki.txt", "x");
  root.writeFile("świadectwa/Szkoła/1a/.ukryty.xml", "<a/>");
  // A folder can carry the .xml ending too, so the name alone does not make an entry a student.
  fs::create_directories(root.path() / "świadectwa/Szkoła/1a/folder.xml");

  ScriptedRozmowa rozmowa;
  EXPECT_THAT(TFileFunctions::ListujUczniow("Szkoła", "1a", rozmowa),
              ElementsAre("Kowalski Jan.xml", "Łukasz Adam.xml", "Żak Piotr.xml"));
  EXPECT_THAT(rozmowa.messages, IsEmpty());
}

// Listing has a side effect on a damaged document: its bytes end up under the name with
// ".uszkodzony" added, the empty document takes its place and the user gets one message. The
// student stays on the list throughout.
TEST(ListujUczniow, KeepsADamagedFileAndReplacesItByTheEmptyDocument) {
  TempDataRoot root;
  root.makeStudent("Szkoła", "1a", "Kowalski Jan");
  const std::string damaged = "<swiadectwo><uczen>urwany plik";
  const fs::path file = root.writeFile("świadectwa/Szkoła/1a/Nowak Ewa.xml", damaged);
  const fs::path copy = root.path() / "świadectwa/Szkoła/1a/Nowak Ewa.xml.uszkodzony";

  ScriptedRozmowa rozmowa;
  EXPECT_THAT(TFileFunctions::ListujUczniow("Szkoła", "1a", rozmowa),
              ElementsAre("Kowalski Jan.xml", "Nowak Ewa.xml"));
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Odczyt pliku");
  EXPECT_EQ(rozmowa.messages[0].text,
            "Plik ucznia Nowak Ewa.xml uległ uszkodzeniu. Utworzono nowy, pusty plik. "
            "Uszkodzony plik zachowano jako Nowak Ewa.xml.uszkodzony.");
  EXPECT_EQ(contents(copy), damaged);
  EXPECT_EQ(contents(file), contents(root.path() / "szablony/puste_swiadectwo.xml"));

  // Damaged again: the first copy stays, the second gets a name of its own; the copies are
  // never listed as students.
  root.writeFile("świadectwa/Szkoła/1a/Nowak Ewa.xml", "drugi zły");
  // Cleared so that the count below covers the second repair alone.
  rozmowa.messages.clear();
  EXPECT_THAT(TFileFunctions::ListujUczniow("Szkoła", "1a", rozmowa),
              ElementsAre("Kowalski Jan.xml", "Nowak Ewa.xml"));
  EXPECT_EQ(contents(copy), damaged);
  // The number goes after the suffix, so this copy does not end in .xml either.
  EXPECT_EQ(contents(root.path() / "świadectwa/Szkoła/1a/Nowak Ewa.xml.uszkodzony2"), "drugi zły");
  ASSERT_EQ(rozmowa.messages.size(), 1u);
}

// The listing decides damage without building the document: its verdict must be the full load's,
// also for a whole file checked right after damaged ones.
TEST(ListujUczniow, RepairsExactlyTheFilesThatDoNotLoad) {
  // The valid document from which the truncated rows and the first byte order mark row are made.
  const std::string whole =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<swiadectwo wzor=\"\"><uczen>"
      "<imie_nazwisko>Ewa Nowak</imie_nazwisko></uczen></swiadectwo>";
  // The flag says whether the parser must refuse the bytes. Some literals are split in two because
  // a hex escape takes in every hex digit that follows: "\xAF" directly before "ak" would swallow
  // the a.
  const struct {
    const char* name;
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"whole", whole, false},
      {"windows-1250",
       "<?xml version=\"1.0\" encoding=\"windows-1250\"?><swiadectwo><uczen>"
       "<imie_nazwisko>\xA3ucja \xAF"
       "ak</imie_nazwisko></uczen></swiadectwo>",
       false},
      {"entity of its own DTD",
       "<!DOCTYPE swiadectwo [<!ENTITY s \"Szkoła\">]><swiadectwo><uczen>&s;</uczen></swiadectwo>",
       false},
      {"truncated", whole.substr(0, whole.size() / 2), true},
      {"truncated after the root's start", whole.substr(0, whole.find("<uczen>")), true},
      {"byte order mark", "\xEF\xBB\xBF" + whole, false},
      {"bad UTF-8",
       "<swiadectwo><uczen>\xB3\xF3"
       "d\xBC</uczen></swiadectwo>",
       true},
      {"bad UTF-8 in a name", "<?xml version=\"1.0\" encoding=\"utf-8\"?><\xB3/>", true},
      {"tags crossed", "<swiadectwo><uczen></swiadectwo></uczen>", true},
      {"undeclared entity", "<swiadectwo>&brak;</swiadectwo>", true},
      {"two roots", "<swiadectwo/><swiadectwo/>", true},
      {"attribute twice", "<swiadectwo wzor=\"a\" wzor=\"b\"/>", true},
      {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", true},
      {"byte order mark only", "\xEF\xBB\xBF", true},
      {"empty", "", true},
      {"text", "to nie jest XML", true},
  };
  for (const auto& c : cases) {
    // A new root for each row, so that a copy kept for an earlier row cannot satisfy the check for
    // ".uszkodzony" below.
    TempDataRoot root;
    const fs::path file = root.writeFile("świadectwa/Szkoła/1a/Nowak Ewa.xml", c.bytes);
    TXMLParser document;
    // Ties the flag to a real load first. The listing is then held to the same verdict, and a
    // wrong flag stops the test here.
    ASSERT_EQ(document.load(file), !c.damaged) << c.name;

    ScriptedRozmowa rozmowa;
    EXPECT_THAT(TFileFunctions::ListujUczniow("Szkoła", "1a", rozmowa),
                ElementsAre("Nowak Ewa.xml"))
        << c.name;
    EXPECT_EQ(rozmowa.messages.size(), c.damaged ? 1u : 0u) << c.name;
    // An accepted file must keep its exact bytes, including its encoding and byte order mark:
    // listing may not save it again.
    EXPECT_EQ(contents(file),
              c.damaged ? contents(root.path() / "szablony/puste_swiadectwo.xml") : c.bytes)
        << c.name;
    // The += adds the suffix to a temporary copy of the path without a separator, where /= would
    // look for an entry inside a folder.
    EXPECT_EQ(fs::exists(fs::path(file) += ".uszkodzony"), c.damaged) << c.name;
  }
}

TEST(ListujUczniow, LeavesADamagedFileAloneWhenItCannotBeRepaired) {
  TempDataRoot root;
  const fs::path file = root.writeFile("świadectwa/Szkoła/1a/Nowak Ewa.xml", "zły");
  // Without the empty document there is nothing to put in the damaged file's place. The repair
  // must then change nothing and leave no copy, yet still list the student and tell the user.
  fs::remove(root.path() / "szablony/puste_swiadectwo.xml");
  ScriptedRozmowa rozmowa;
  EXPECT_THAT(TFileFunctions::ListujUczniow("Szkoła", "1a", rozmowa), ElementsAre("Nowak Ewa.xml"));
  EXPECT_EQ(contents(file), "zły");
  EXPECT_FALSE(fs::exists(root.path() / "świadectwa/Szkoła/1a/Nowak Ewa.xml.uszkodzony"));
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Odczyt pliku");
}

TEST(ReadWholeFile, GivesFalseForFoldersAndMissingFiles) {
  TempDataRoot root;
  std::string bytes;
  EXPECT_FALSE(readWholeFile(root.path() / "świadectwa", bytes));
  EXPECT_FALSE(readWholeFile(root.path() / "brak.txt", bytes));
  EXPECT_TRUE(readWholeFile(root.writeFile("a.txt", "zawartość"), bytes));
  EXPECT_EQ(bytes, "zawartość");
  // An empty file is a success with no bytes, unlike a missing one. The string still holds the
  // previous content here, so the read must also clear it.
  EXPECT_TRUE(readWholeFile(root.writeFile("pusty.txt", ""), bytes));
  EXPECT_EQ(bytes, "");
  // The last byte differs from the rest, so a lost or repeated end of a long file would show.
  std::string large(300000, 'x');
  large.back() = 'y';
  EXPECT_TRUE(readWholeFile(root.writeFile("duży.xml", large), bytes));
  EXPECT_EQ(bytes, large);
  // A pipe under a student's name would block a read that waits for a writer.
  const fs::path pipe = root.path() / "potok.xml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(readWholeFile(pipe, bytes));
}

// Goes from no units at all, through classes without students, to one student in the second unit.
// An empty class must not end the search.
TEST(CzyJestUczen, TrueOnlyWhenSomeClassHoldsAStudent) {
  TempDataRoot root;
  ScriptedRozmowa rozmowa;
  EXPECT_FALSE(TFileFunctions::CzyJestUczen(rozmowa));
  root.makeClass("Szkoła A", "1a");
  root.makeClass("Szkoła B", "2b");
  EXPECT_FALSE(TFileFunctions::CzyJestUczen(rozmowa));
  root.makeStudent("Szkoła B", "2b", "Nowak Jan");
  EXPECT_TRUE(TFileFunctions::CzyJestUczen(rozmowa));
}

TEST(ZapewnijKlase, CleansTheNameAndCreatesTheFolderOnce) {
  TempDataRoot root;
  root.makeUnit("Szkoła");
  std::string klasa = "kl. 3/a";
  // The class name is passed in and out: it comes back cleaned, and callers need that form to find
  // the folder.
  ASSERT_TRUE(TFileFunctions::ZapewnijKlase("Szkoła", klasa));
  EXPECT_EQ(klasa, "kl_ 3_a");
  EXPECT_TRUE(fs::is_directory(root.path() / "świadectwa/Szkoła/kl_ 3_a"));
  // The cleaned name passes through unchanged, and a folder that already exists counts as success.
  ASSERT_TRUE(TFileFunctions::ZapewnijKlase("Szkoła", klasa));
}

TEST(NaprawKoncowki, ResetsOnlyValuesOutsideTheAcceptedPairs) {
  // Each field has its own accepted values and its own fallback: "y" for aluby, "ę" for ilube and
  // "-" for the others. An empty ilube is accepted, and " a " passes with its spaces kept, so the
  // comparison ignores them without trimming what is stored.
  const struct {
    const char* path;
    const char* stored;
    const char* repaired;
  } cases[] = {
      {"./uczen/aluby", "a", "a"},
      {"./uczen/aluby", "x", "y"},
      {"./uczen/alubkreska", "a", "a"},
      {"./uczen/alubkreska", "y", "-"},
      {"./uczen/kalubkreska", "ka", "ka"},
      {"./uczen/kalubkreska", "k", "-"},
      {"./uczen/kreskalubnie", "nie", "nie"},
      {"./uczen/kreskalubnie", "tak", "-"},
      {"./uczen/ilube", "i", "i"},
      {"./uczen/ilube", "e", "ę"},
      {"./uczen/ilube", "", ""},
      {"./uczen/aluby", " a ", " a "},
  };
  TempDataRoot root;
  const fs::path file = root.makeStudent("Szkoła", "1a", "Nowak Jan");
  for (const auto& c : cases) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.writeField(c.path, c.stored);
    ASSERT_TRUE(document.save(file));
    // The result is 1 for rows that need no correction too, so it is not a count of changed
    // endings.
    EXPECT_EQ(TFileFunctions::NaprawKoncowki(file), 1) << c.path << " " << c.stored;
    ASSERT_TRUE(document.load(file));
    EXPECT_EQ(document.readField(c.path), c.repaired) << c.path << " " << c.stored;
  }
}

// Unlike the student listing, this repair neither replaces a damaged document nor sets a copy
// aside. It reports -1 and leaves the bytes alone.
TEST(NaprawKoncowki, LeavesADocumentThatDoesNotLoadUntouched) {
  TempDataRoot root;
  const fs::path file = root.writeFile("świadectwa/S/1a/Zły Plik.xml", "<nie xml");
  EXPECT_EQ(TFileFunctions::NaprawKoncowki(file), -1);
  EXPECT_EQ(contents(file), "<nie xml");
}

// The batch repair skips the parse of a document whose endings are plainly in order; every other
// document, however written, ends as the one-file repair leaves it.
TEST(NaprawKoncowki, InABatchEndsAsTheOneFileRepairAndSkipsDocumentsInOrder) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<swiadectwo>";
  const std::string cp1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<swiadectwo>";
  // The rows not in order hide an ending from a plain text search: behind an attribute, as &#120;
  // for "x", in CDATA, after a comment holding a good value, beside an element of the same name
  // elsewhere, or under a namespace prefix. In windows-1250 the byte EA is "ę", while C4 99 is two
  // other characters, though the same bytes mean "ę" in UTF-8. A false flag therefore does not
  // always mean a wrong ending, only that the result is compared with the one-file repair.
  const struct {
    std::string text;
    bool inOrder;
  } cases[] = {
      {head + "<uczen><aluby>a</aluby><alubkreska/><kalubkreska> ka </kalubkreska>"
              "<kreskalubnie>nie</kreskalubnie><ilube>ę</ilube></uczen></swiadectwo>",
       true},
      {head + "<uczen><aluby>x</aluby><ilube>ę</ilube></uczen></swiadectwo>", false},
      {head + "<uczen><aluby2>x</aluby2><ilube></ilube></uczen></swiadectwo>", true},
      {head + "<uczen><aluby kto=\"ja\">x</aluby></uczen></swiadectwo>", false},
      {head + "<uczen><aluby>&#120;</aluby></uczen></swiadectwo>", false},
      {head + "<uczen><aluby><![CDATA[x]]></aluby></uczen></swiadectwo>", false},
      {head + "<!-- <aluby>a</aluby> --><uczen><aluby>x</aluby></uczen></swiadectwo>", false},
      {head + "<inne><ilube>e</ilube></inne><uczen><ilube>e</ilube></uczen></swiadectwo>", false},
      {"<?xml version=\"1.0\"?><u:swiadectwo xmlns:u=\"urn:c\"><u:uczen><u:aluby>x</u:aluby>"
       "</u:uczen></u:swiadectwo>",
       false},
      {cp1250 + "<uczen><ilube>\xEA</ilube></uczen></swiadectwo>", false},
      {cp1250 + "<uczen><ilube>\xC4\x99</ilube></uczen></swiadectwo>", false},
  };
  TempDataRoot root;
  for (const auto& c : cases) {
    // The same text under two names, one for each way of repairing.
    const fs::path one = root.writeFile("świadectwa/S/1a/Jeden.xml", c.text);
    const fs::path batched = root.writeFile("świadectwa/S/1a/Partia.xml", c.text);
    TFileFunctions::NaprawKoncowki(one);
    DurableBatch batch;
    TFileFunctions::NaprawKoncowki(batched, batch);
    // The batch is committed before either file is read back, so the comparison sees its finished
    // result.
    ASSERT_TRUE(batch.commit());
    TXMLParser expected;
    TXMLParser got;
    ASSERT_TRUE(expected.load(one)) << c.text;
    ASSERT_TRUE(got.load(batched)) << c.text;
    // Compares the documents as parsed, which holds for every row even where the bytes on disk may
    // differ.
    EXPECT_EQ(got.serialize(), expected.serialize()) << c.text;
    if (c.inOrder) {
      // Only the batch is held to leaving the bytes alone. For these rows the file repaired singly
      // is compared just by its parsed form.
      EXPECT_EQ(contents(batched), c.text) << "not saved again";
    } else {
      EXPECT_EQ(contents(batched), contents(one)) << c.text;
    }
  }
}

TEST(KonwertujDoUtf8, ConvertsTextAndTheDeclaredEncoding) {
  TempDataRoot root;
  const std::string source =
      utf8ToCp1250("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<a>Zażółć gęślą</a>\r\n");
  const fs::path from = root.writeFile("źródło.xml", source);
  const fs::path to = root.writeFile("tempXML.xml", "stara zawartość, dłuższa niż nowa......");
  ASSERT_TRUE(TFileFunctions::KonwertujDoUtf8(from, to));
  // The declaration has to change along with the text, or a parser would read the UTF-8 bytes as
  // windows-1250. Line ends stay as they were.
  EXPECT_EQ(contents(to), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<a>Zażółć gęślą</a>\r\n");
  EXPECT_FALSE(TFileFunctions::KonwertujDoUtf8(root.path() / "brak.xml", to));
  // A failed conversion also removes the target, so the result of the earlier call cannot be taken
  // for this one's.
  EXPECT_FALSE(fs::exists(to));
}

TEST(Ustawienia, BooleansAndPageSetupLiveInCenzurkaIni) {
  TempDataRoot root;
  // A setting that was never written reads as false.
  EXPECT_FALSE(TFileFunctions::CzytajUstawienie("cenzurka", "PelnyEkran"));
  ASSERT_TRUE(TFileFunctions::ZapiszUstawienie("cenzurka", "PelnyEkran", true));
  // Section and key are found whatever their case, while the file keeps the key as it was written
  // and stores true as 1.
  EXPECT_TRUE(TFileFunctions::CzytajUstawienie("CENZURKA", "pelnyekran"));
  EXPECT_NE(contents(root.path() / "cenzurka.ini").find("PelnyEkran=1"), std::string::npos);

  // One value goes to the margins, and the same call empties the header and turns background
  // printing on.
  ASSERT_TRUE(TFileFunctions::UstawStronyIE("0.19685"));
  const PageSetup setup = readPageSetup();
  EXPECT_EQ(setup.marginLeft, "0.19685");
  EXPECT_EQ(setup.marginBottom, "0.19685");
  EXPECT_EQ(setup.header, "");
  EXPECT_TRUE(setup.printBackground);
  // Writing the page setup must keep the other settings that share the file.
  EXPECT_TRUE(TFileFunctions::CzytajUstawienie("cenzurka", "PelnyEkran"));
}

}  // namespace
}  // namespace cenzurka
