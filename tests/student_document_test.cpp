/*
 * Checks how student documents are created, bound to templates, read, changed and saved. Tests
 * that touch the disk first build a TempDataRoot, which supplies the empty document and the
 * folders, and then compare either fields reread through TXMLParser or the raw bytes of the file.
 * The rest load small XML texts from memory to pin down how grades, the lock, promotion and the
 * register number are read. Saving is judged by inode and modification time, so a needless rewrite
 * shows even when the bytes are equal.
 */
#include "store/student_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::TempDataRoot;

// EXPECT is used because ASSERT cannot return from a function that has a result. A failed read is
// reported with the file name and the test goes on.
std::string contents(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << file;
  return bytes;
}

// Lines are counted from 1 and returned without their CRLF. The text must contain at least number
// - 1 line ends; the last line may lack its own, because substr stops at the end of the text.
std::string line(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) {
    start = text.find("\r\n", start) + 2;
  }
  return text.substr(start, text.find("\r\n", start) - start);
}

// Inode and modification time: a rename over the file changes the first, any write the second.
std::pair<ino_t, long long> stamp(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  // Seconds and nanoseconds are joined into one number, so two writes within the same second can
  // still be told apart.
  return {status.st_ino,
          static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

TEST(StudentDocument, SavingUnchangedBytesLeavesTheFileAlone) {
  TempDataRoot root;
  const fs::path student = root.makeStudent("Jednostka", "1a", "Nowak Jan");
  const fs::path ini = root.path() / "test.ini";
  IniFile settings(ini);
  settings.write("Sekcja", "Klucz", "zażółć");
  ASSERT_TRUE(settings.save());

  TXMLParser document;
  ASSERT_TRUE(document.load(student));
  // The stamps are taken after loading and just before the saves, so nothing but the saves can
  // change them. The ini file is read by a new object and saved untouched.
  const auto studentBefore = stamp(student);
  const auto iniBefore = stamp(ini);
  ASSERT_TRUE(document.save(student));
  ASSERT_TRUE(IniFile(ini).save());
  EXPECT_EQ(stamp(student), studentBefore);
  EXPECT_EQ(stamp(ini), iniBefore);

  // A real change is still written.
  document.writeField("./uczen/rok_urodzenia", "2014");
  ASSERT_TRUE(document.save(student));
  settings.write("Sekcja", "Klucz", "inna");
  ASSERT_TRUE(settings.save());
  // Only the inode is compared here. A save that replaces the file by a rename brings in a new
  // file made while the old one still existed, so the numbers must differ.
  EXPECT_NE(stamp(student).first, studentBefore.first);
  EXPECT_NE(stamp(ini).first, iniBefore.first);
  TXMLParser reread;
  ASSERT_TRUE(reread.load(student));
  EXPECT_EQ(reread.readField("./uczen/rok_urodzenia"), "2014");
  EXPECT_EQ(IniFile(ini).read("Sekcja", "Klucz"), "inna");
}

TEST(StudentDocument, EmptyDocumentHasTheFixedFirstLines) {
  TempDataRoot root;
  const std::string empty = contents(root.path() / "szablony/puste_swiadectwo.xml");
  EXPECT_EQ(line(empty, 1), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // rfind with position 0 can match only at the very start, so this is a prefix test. The three
  // steps up lead from a student's file, which lies below the certificates, unit and class
  // folders, back to the root that holds the templates.
  EXPECT_EQ(line(empty, 2).rfind("<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/", 0),
            0u);
  EXPECT_TRUE(line(empty, 2).ends_with("\" ?>"));
  TXMLParser document;
  ASSERT_TRUE(document.load(root.path() / "szablony/puste_swiadectwo.xml"));
  EXPECT_FALSE(document.locked());
  EXPECT_EQ(document.certificateTemplate(), "");
}

TEST(StudentDocument, NewDocumentGetsItsInitialValues) {
  // The first word of the name moves to the end: "Kowalska Anna Maria" becomes "Anna Maria
  // Kowalska". The endings follow the last letter of the name in either case, so "Rokita Jan
  // Maria" and "Kos ANIA" both get the a-forms. The level must open the class name: "b3" leaves
  // both class words empty, "0 zerówka" gives "zerowej" and "pierwszej", and for 11 the next class
  // is again "jedenastej".
  const struct {
    const char* name;
    const char* klasa;
    const char* imieNazwisko;
    const char* uczeszczal;
    const char* promowany;
    const char* endings;  // aluby alubkreska kalubkreska
  } cases[] = {
      {"Kowalska Anna Maria", "3b", "Anna Maria Kowalska", "trzeciej", "czwartej", "a a ka"},
      {"Rokita Jan Maria", "1a", "Jan Maria Rokita", "pierwszej", "drugiej", "a a ka"},
      {"Nowak Jan", "b3", "Jan Nowak", "", "", "y - -"},
      {"Wójcik Piotr", "11c", "Piotr Wójcik", "jedenastej", "jedenastej", "y - -"},
      {"Kos ANIA", "0 zerówka", "ANIA Kos", "zerowej", "pierwszej", "a a ka"},
      {"Mononim", "2", "Mononim", "drugiej", "trzeciej", "y - -"},
  };
  TempDataRoot root;
  for (const auto& c : cases) {
    std::string klasa = c.klasa;
    ASSERT_TRUE(TFileFunctions::ZapewnijKlase("Szkoła", klasa));
    ASSERT_TRUE(createStudentDocument("Szkoła", klasa, c.name)) << c.name;
    TXMLParser document;
    ASSERT_TRUE(document.load(
        TFileFunctions::SciezkaUcznia("Szkoła", klasa, std::string(c.name) + ".xml")));
    EXPECT_EQ(document.readField("./uczen/imie_nazwisko"), c.imieNazwisko) << c.name;
    EXPECT_EQ(document.readField("./klasa/uczeszczal_do_klasy"), c.uczeszczal) << c.name;
    EXPECT_EQ(document.readField("./klasa/promowany_do_klasy"), c.promowany) << c.name;
    EXPECT_EQ(document.readField("./uczen/aluby") + " " + document.readField("./uczen/alubkreska") +
                  " " + document.readField("./uczen/kalubkreska"),
              c.endings)
        << c.name;
    EXPECT_EQ(document.readField("./uczen/kreskalubnie"), "-");
    EXPECT_EQ(document.readField("./uczen/ilube"), "ę");
    // A new document holds "-" in kreskalubnie and counts as promoted, because only the word "nie"
    // there means otherwise.
    EXPECT_TRUE(isPromoted(document));
  }
}

TEST(StudentDocument, CreationNeverOverwritesAnExistingStudent) {
  TempDataRoot root;
  const fs::path file = root.makeStudent("Szkoła", "1a", "Nowak Jan");
  TXMLParser document;
  ASSERT_TRUE(document.load(file));
  // The number marks the saved document: if the second creation replaced the file, the field would
  // no longer read back as written.
  document.writeField("./uczen/pesel", "08211512345");
  ASSERT_TRUE(document.save(file));
  const Status again = createStudentDocument("Szkoła", "1a", "Nowak Jan");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "Istnieje już taki uczeń w wybranej klasie");
  ASSERT_TRUE(document.load(file));
  EXPECT_EQ(document.readField("./uczen/pesel"), "08211512345");
}

TEST(StudentDocument, LockedDocumentIsNotRewrittenByCreationOrCertificateBinding) {
  TempDataRoot root;
  const fs::path file = root.makeStudent("Szkoła", "1a", "Nowak Jan");
  TXMLParser document;
  ASSERT_TRUE(document.load(file));
  document.setLocked(true);
  document.setCertificateTemplate("Stary");
  ASSERT_TRUE(document.save(file));
  const std::string before = contents(file);

  // Both calls report success on a locked document and leave its bytes as they were, so success
  // does not prove that anything was written.
  ASSERT_TRUE(giveInitialValues(file, "Kowalska Anna", "2a"));
  ASSERT_TRUE(bindCertificateTemplate(file, "Nowy"));
  EXPECT_EQ(contents(file), before);

  // The lock does not hold back the sheet template: it is stored, while the certificate template
  // keeps its old value.
  ASSERT_TRUE(bindSheetTemplate(file, "Arkusz"));
  EXPECT_EQ(readWzorFast(file), "Stary");
  EXPECT_EQ(readWzorArkuszaFast(file), "Arkusz");
}

TEST(StudentDocument, LockedOnlyByTheExactTextTrue) {
  TXMLParser document;
  // The comparison respects case and does not trim, so "true" and " True" both leave the document
  // unlocked.
  for (const auto& [value, locked] : {std::pair{"True", true}, std::pair{"true", false},
                                      std::pair{"False", false}, std::pair{" True", false}}) {
    ASSERT_TRUE(document.loadFromMemory(std::string("<s czyGotowe=\"") + value + "\"/>"));
    EXPECT_EQ(document.locked(), locked) << value;
  }
}

TEST(StudentDocument, FastReadersScanTheLinesWithoutParsing) {
  TempDataRoot root;
  // One attribute name begins with the other, so looking for wzor must not stop at wzorArkusza:
  // the second case expects an empty wzor. Entities are decoded, and a missing attribute gives an
  // empty text. The root tag stands on the third line, after the declaration and the stylesheet.
  const struct {
    const char* rootTag;
    const char* wzor;
    const char* wzorArkusza;
  } cases[] = {
      {"<s wzor=\"MEN-I/44/2 nowy\" wzorArkusza=\"MEN-I/45/2\">", "MEN-I/44/2 nowy", "MEN-I/45/2"},
      {"<s wzorArkusza=\"MEN-I/45/2\">", "", "MEN-I/45/2"},
      {"<s wzor=\"Wzór &amp; kopia\">", "Wzór & kopia", ""},
      {"<s>", "", ""},
  };
  for (const auto& c : cases) {
    // Not well-formed on purpose: the readers must not depend on parsing.
    const fs::path file =
        root.writeFile("s.xml", std::string("<?xml version=\"1.0\"?>\r\n<?xml-stylesheet?>\r\n") +
                                    c.rootTag + "\r\n<uczen>");
    EXPECT_EQ(readWzorFast(file), c.wzor) << c.rootTag;
    EXPECT_EQ(readWzorArkuszaFast(file), c.wzorArkusza) << c.rootTag;
    std::string text;
    ASSERT_TRUE(readWholeFile(file, text));
    // The reader that works on text already in memory must agree with the two that open the file.
    EXPECT_EQ(rootAttributeInText(text, "wzor"), c.wzor) << c.rootTag;
    EXPECT_EQ(rootAttributeInText(text, "wzorArkusza"), c.wzorArkusza) << c.rootTag;
  }
  // A value without its closing quote ends with its line, as the line scan ends it.
  EXPECT_EQ(rootAttributeInText("<s wzor=\"Bez końca\r\n<uczen/>", "wzor"), "Bez końca\r");
  // A file that does not exist gives the same empty result as a missing attribute, so callers
  // cannot tell the two apart.
  EXPECT_EQ(readWzorFast(root.path() / "brak.xml"), "");
}

TEST(StudentDocument, AverageCountsCertificateGradesOnly) {
  // The third case counts dobry, celujący and dopuszczający: (4 + 6 + 2) / 3 is 4.0. Values that
  // are not a grade, such as zwolniony, an empty field or a grade followed by a break and more
  // text, leave both the sum and the divisor, so one dostateczny among them gives 3.0. Outer
  // blanks are ignored and a no-break space counts as a space.
  const struct {
    const char* grades;
    double average;
  } cases[] = {
      {"", 0.0},
      {"<ocena1>celujący</ocena1><ocena2>dobry</ocena2>", 5.0},
      // Behaviour, gradebook and examination grades are skipped; religion and additional
      // classes count.
      {"<ocena1>dobry</ocena1><ocena_zachowanie>wzorowe</ocena_zachowanie>"
       "<ocena_dziennik1>niedostateczny</ocena_dziennik1><ocena_pisemna1>dobry</ocena_pisemna1>"
       "<ocena_religia>celujący</ocena_religia>"
       "<zajecia_dodatkowe_ocena1>dopuszczający</zajecia_dodatkowe_ocena1>",
       4.0},
      {"<ocena1> bardzo dobry </ocena1><ocena2>bardzo&#160;dobry</ocena2>", 5.0},
      {"<ocena1>celujący&lt;BR&gt;uwaga</ocena1><ocena2>zwolniony</ocena2><ocena3>"
       "</ocena3><ocena4>dostateczny</ocena4>",
       3.0},
      {"<ocena1>niedostateczny</ocena1><ocena2>dopuszczający</ocena2>"
       "<ocena3>dopuszczający</ocena3>",
       1.6667},
      {"<przedmiot1>dobry</przedmiot1><ocena12>dobry</ocena12>", 4.0},
      // Breaks at the end show nothing: the grade is what the form shows.
      {"<ocena1>dobry&lt;BR&gt;&lt;BR&gt;</ocena1><ocena2>celujący&lt;br/&gt; </ocena2>", 5.0},
  };
  for (const auto& c : cases) {
    TXMLParser document;
    ASSERT_TRUE(document.loadFromMemory(std::string("<s><uczen><oceny>") + c.grades +
                                        "</oceny></uczen></s>"));
    // The tolerance covers only a few units in the last place, so 1.6667 for 5 / 3 means that
    // averageGrade itself rounds to four decimals.
    EXPECT_DOUBLE_EQ(averageGrade(document), c.average) << c.grades;
  }
}

TEST(StudentDocument, PromotionFlagAndRegisterNumber) {
  // Blanks around "nie" are ignored, and a missing field means promoted. The second semester's
  // register number wins over the first, 12 over 7. If it is present but not a number, as "12a",
  // the result is -1 with no return to the first semester.
  const struct {
    const char* uczen;
    bool promoted;
    int number;
  } cases[] = {
      {"", true, -1},
      {"<kreskalubnie>nie</kreskalubnie>", false, -1},
      {"<kreskalubnie> nie </kreskalubnie>", false, -1},
      {"<kreskalubnie>-</kreskalubnie><arkusz_ocen><semestr1><numer_w_dzienniku>7"
       "</numer_w_dzienniku></semestr1></arkusz_ocen>",
       true, 7},
      {"<arkusz_ocen><semestr1><numer_w_dzienniku>7</numer_w_dzienniku></semestr1>"
       "<semestr2><numer_w_dzienniku>12</numer_w_dzienniku></semestr2></arkusz_ocen>",
       true, 12},
      {"<arkusz_ocen><semestr1><numer_w_dzienniku>7</numer_w_dzienniku></semestr1>"
       "<semestr2><numer_w_dzienniku>12a</numer_w_dzienniku></semestr2></arkusz_ocen>",
       true, -1},
  };
  for (const auto& c : cases) {
    TXMLParser document;
    ASSERT_TRUE(document.loadFromMemory(std::string("<s><uczen>") + c.uczen + "</uczen></s>"));
    EXPECT_EQ(isPromoted(document), c.promoted) << c.uczen;
    EXPECT_EQ(registerNumber(document), c.number) << c.uczen;
  }
}

TEST(StudentDocument, WritingAFieldKeepsTheStylesheetLine) {
  TempDataRoot root;
  const fs::path file = root.makeStudent("Szkoła", "1a", "Nowak Jan");
  const std::string stylesheet = line(contents(file), 2);
  TXMLParser document;
  ASSERT_TRUE(document.load(file));
  document.writeField("./uczen/oceny/przedmiot41", "w domu i w szkole");
  ASSERT_TRUE(document.save(file));
  EXPECT_EQ(line(contents(file), 2), stylesheet);
  ASSERT_TRUE(document.load(file));
  // The space after the single letter "i" comes back as a no-break space, bytes C2 A0, while the
  // other spaces stay ordinary. Code that compares a field with what was typed has to allow for
  // this.
  EXPECT_EQ(document.readField("./uczen/oceny/przedmiot41"), "w domu i\xC2\xA0w szkole");
  // Writing one subject must leave its neighbour empty.
  EXPECT_EQ(document.readField("./uczen/oceny/przedmiot42"), "");
}

}  // namespace
}  // namespace cenzurka
