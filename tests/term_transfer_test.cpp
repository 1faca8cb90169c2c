/*
 * Checks how grades, subject names and remarks travel between a student's certificate and one
 * column of the record sheet, both held in the same XML file. A test sets the keys of the two
 * templates with configure(), puts template names and fields into the file with write(), runs the
 * copy with transfer(), and reads the saved result back with field() or text(). Settings and
 * student file stay on disk between these calls, so later cases of one test start from what
 * earlier ones left. The remaining tests cover the code around the copy: the list of sheet
 * columns, the spelling of subject names, and the decisions taken when switching between
 * certificate and sheet mode.
 */
#include "filling/term_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filling/mode_switch.h"
#include "store/ini_file.h"
#include "store/student_document.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "templates/swiadparam.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kClass = "4a";
constexpr std::string_view kC = "T/C";  // a certificate of a primary school
constexpr std::string_view kL = "T/L";  // a certificate of a secondary school
constexpr std::string_view kS = "T/S";  // a record sheet
// sheet() builds its paths for this column and transfer() passes the same number, so a field set
// through one is in the column the other copies. Tests that pick another column spell out their
// own SheetColumn.
constexpr int kColumn = 3;

using Fields = std::map<std::string, std::string>;

// Path of a numbered certificate field. Rows start at 1; the same family and row given to sheet()
// name the field's counterpart in column 3, which may hold another row's value once languages or
// skipped rows shift the numbering.
std::string cert(std::string_view family, int row) {
  return "./uczen/oceny/" + pola::numbered(family, row);
}

std::string sheet(std::string_view family, int row) {
  return pola::sheetColumn(kColumn, pola::numbered(family, row));
}

// Shared ground of the transfer tests: a catalogue that gives each test template its school type,
// one student file, and a scripted dialog that records messages instead of showing them.
class TermTransferTest : public ::testing::Test {
 protected:
  // The school types written here decide how subject names are handled: the tests with kL expect
  // them emptied, those with kC expect them copied. The sheet has the primary type, so it matches
  // kC.
  TermTransferTest() {
    IniFile catalogue(catalogueIniPath());
    catalogue.write(kC, "RodzajSzkoly", "Szkoła podstawowa");
    catalogue.write(kL, "RodzajSzkoly", "Liceum Ogólnokształcące");
    catalogue.write(kS, "RodzajSzkoly", "Szkoła podstawowa");
    catalogue.write(kS, "CzyArkuszOcen", "1");
    // ASSERT_TRUE cannot stand in a constructor, because it returns from the enclosing function on
    // failure; EXPECT_TRUE records the failure and carries on.
    EXPECT_TRUE(catalogue.save());
    file_ = root_.makeStudent(kUnit, kClass, "Nowak Jan");
  }

  // Settings of the certificate `certificate` and of the sheet kS; an absent key is not written.
  static void configure(std::string_view certificate, const Fields& certificateKeys,
                        const Fields& sheetKeys) {
    IniFile ini(swiadparamIniPath());
    // Both sections go first, so that a key from an earlier case of the same test cannot survive.
    // The cases with a missing language count depend on this.
    ini.eraseSection(certificate);
    ini.eraseSection(kS);
    for (const auto& [key, value] : certificateKeys) {
      ini.write(certificate, key, value);
    }
    for (const auto& [key, value] : sheetKeys) {
      ini.write(kS, key, value);
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the old
    // settings and reports further failures.
    ASSERT_TRUE(ini.save());
  }

  // Loads the file, changes the named fields and saves it again. Fields that are not named keep
  // their earlier values, so a test that needs one empty has to write "" to it.
  void write(std::string_view certificate, const Fields& fields) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file_));
    // transferGrades() is given the sheet template as an argument but not the certificate's, so
    // the certificate template has to be recorded in the document.
    document.setCertificateTemplate(certificate);
    document.setSheetTemplate(kS);
    for (const auto& [path, value] : fields) {
      document.writeField(path, value);
    }
    ASSERT_TRUE(document.save(file_));
  }

  // Loads the file afresh at each call, so a check sees what the transfer saved and not a state
  // held in memory.
  std::string field(std::string_view path) const {
    TXMLParser document;
    EXPECT_TRUE(document.load(file_));
    return document.readField(path);
  }

  // The whole document as text, for comparing before and after. It catches a change in a field
  // that a test did not think to name.
  std::string text() const {
    TXMLParser document;
    EXPECT_TRUE(document.load(file_));
    return document.serialize();
  }

  // Runs the copy for column 3 on page 2. Its item text becomes "3 (strona 2)", the wording that
  // the refusal message for an empty column quotes.
  TransferOutcome transfer(TransferDirection direction) {
    const SheetColumn column{kColumn, 2, std::to_string(kColumn) + " (strona 2)"};
    return transferGrades(file_, kS, direction, &column, rozmowa_);
  }

  // Certificate grades g1..g40 (or subjects p1..p35).
  static Fields numberedCertificate(std::string_view family, std::string_view prefix, int rows) {
    // The value carries its row number, so a wrong shift shows at once: finding "g6" in sheet row
    // 8 tells that the row moved by two.
    Fields fields;
    for (int row = 1; row <= rows; ++row) {
      fields[cert(family, row)] = std::string(prefix) + std::to_string(row);
    }
    return fields;
  }

  // Declared first, so it is ready when the constructor body creates the student, and it is
  // destroyed after the other members.
  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
  fs::path file_;
};

// Pins the mapping of certificate rows to sheet rows. In the first case the sheet has two
// languages against one and its language block starts at row 1, so sheet row 2 stays empty; row 7
// is on the skip list. Rows 3 to 6 therefore take g2 to g5, and from row 8 on the shift is two:
// row 8 takes g6 and row 40 takes g38, while g39 and g40 find no row.
TEST_F(TermTransferTest, GradesToTheSheetFollowLanguagesAndSkipList) {
  struct Case {
    std::string_view name;
    std::string_view skip;
    std::string_view lc;
    std::string_view ls;
    std::string_view ps;
    std::map<int, std::string> expected;  // sheet row -> certificate grade ("" empty)
  };
  // The second case differs from the first in the skip list alone: with unequal language counts
  // and no list, every row it checks ends up empty. With equal counts and no list, as in the last
  // case, rows map one to one, so row 40 takes g40.
  const Case cases[] = {
      {"sheet has one language more",
       "7",
       "1",
       "2",
       "1",
       {{1, "g1"}, {2, ""}, {3, "g2"}, {4, "g3"}, {6, "g5"}, {7, ""}, {8, "g6"}, {40, "g38"}}},
      {"same with an empty skip list", "", "1", "2", "1", {{1, ""}, {3, ""}, {8, ""}, {40, ""}}},
      {"no languages, two rows skipped",
       "3|4",
       "0",
       "0",
       "0",
       {{1, "g1"}, {2, "g2"}, {3, ""}, {4, ""}, {5, "g3"}, {40, "g38"}}},
      {"languages at row 5", "", "2", "2", "5", {{1, "g1"}, {5, "g5"}, {40, "g40"}}},
  };
  for (const Case& c : cases) {
    configure(
        kC, {{"pozycjeOcenaPomin", std::string(c.skip)}, {"liczbaJezykowSwiad", std::string(c.lc)}},
        {{"liczbaJezykow", std::string(c.ls)}, {"pozycjaJezyka", std::string(c.ps)}});
    Fields fields = numberedCertificate("ocena", "g", 40);
    for (int row = 1; row <= 40; ++row) {
      // Old grades in all the sheet rows make the "" expectations meaningful: a row without a
      // source must be emptied, not merely left alone.
      fields[sheet("ocena", row)] = "stara";
    }
    write(kC, fields);
    // ASSERT stops at the first case that does not finish, since the field checks below would then
    // only read the old grades.
    ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done) << c.name;
    for (const auto& [row, grade] : c.expected) {
      EXPECT_EQ(field(sheet("ocena", row)), grade) << c.name << " row " << row;
    }
  }
}

// The first letter is raised, also for a letter of two bytes such as "ł", but a bare language name
// like "angielski" keeps its small letter. Row 5 has no name on the certificate, so the sheet's
// old one is cleared.
TEST_F(TermTransferTest, SubjectNamesToTheSheet) {
  configure(kC, {}, {});
  write(kC, {{cert("przedmiot", 1), "język polski"},
             {cert("przedmiot", 2), "łacina"},
             {cert("przedmiot", 3), "angielski"},
             {cert("przedmiot", 4), "Matematyka"},
             {sheet("przedmiot", 5), "stary"}});
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(sheet("przedmiot", 1)), "Język polski");
  EXPECT_EQ(field(sheet("przedmiot", 2)), "Łacina");
  EXPECT_EQ(field(sheet("przedmiot", 3)), "angielski");
  EXPECT_EQ(field(sheet("przedmiot", 4)), "Matematyka");
  EXPECT_EQ(field(sheet("przedmiot", 5)), "");
}

// For a secondary school the names on the sheet are cleared even though the certificate has all
// 35. The old name in the last row shows that the clearing reaches the end of the range.
TEST_F(TermTransferTest, SecondarySchoolEmptiesTheSheetsSubjectNames) {
  configure(kL, {}, {});
  Fields fields = numberedCertificate("przedmiot", "p", 35);
  fields[sheet("przedmiot", 35)] = "stary";
  write(kL, fields);
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  for (int row = 1; row <= 35; ++row) {
    EXPECT_EQ(field(sheet("przedmiot", row)), "") << row;
  }
}

// Names leave a gap for the extra language but ignore the skip list. Sheet row 2 stays empty and
// the rest move by one, so row 35 takes P34; had the skipped row 9 counted too, it would be P33.
TEST_F(TermTransferTest, SubjectNamesMakeRoomForTheSheetsExtraLanguage) {
  configure(kC, {{"pozycjeOcenaPomin", "9"}, {"liczbaJezykowSwiad", "1"}},
            {{"liczbaJezykow", "2"}, {"pozycjaJezyka", "1"}});
  write(kC, numberedCertificate("przedmiot", "p", 35));
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(sheet("przedmiot", 1)), "P1");
  EXPECT_EQ(field(sheet("przedmiot", 2)), "");
  EXPECT_EQ(field(sheet("przedmiot", 3)), "P2");
  EXPECT_EQ(field(sheet("przedmiot", 35)), "P34");
}

// With "brakPrzedmiotow" set, the sheet's names come from the fixed list chosen by
// "stalePrzedmiotySwiad", not from the certificate rows. The certificate only completes them: its
// language is added to the name in row 2, its extension to the music row.
TEST_F(TermTransferTest, FixedSubjectNamesOfTheSheet) {
  configure(kC,
            {{"liczbaJezykowSwiad", "1"}, {"pozJezykaSwiad", "2"}, {"stalePrzedmiotySwiad", "SP"}},
            {{"brakPrzedmiotow", "tak"}, {"liczbaJezykow", "1"}, {"pozycjaJezyka", "2"}});
  // Equal language counts and no skip list, so the grades still go row to row while the names
  // follow the fixed list.
  Fields fields = numberedCertificate("ocena", "g", 40);
  fields[cert("przedmiot", 1)] = "angielski";
  fields[cert("przedmiot", 2)] = "etyka";
  fields[cert("przedmiot_rozszerzony", 3)] = "z rytmiką";
  write(kC, fields);
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(sheet("ocena", 1)), "g1");
  EXPECT_EQ(field(sheet("ocena", 40)), "g40");
  EXPECT_EQ(field(sheet("przedmiot", 1)), "Język polski");
  EXPECT_EQ(field(sheet("przedmiot", 2)), "Język obcy nowożytny angielski");
  // The extension is joined with a non-breaking space, as is the word after "dla" in row 16, so
  // comparing with plain spaces would fail.
  EXPECT_EQ(field(sheet("przedmiot", 3)), "Muzyka z\u00A0rytmiką");
  EXPECT_EQ(field(sheet("przedmiot", 16)), "Edukacja dla\u00A0bezpieczeństwa");
  // "etyka" is not on the fixed list; it follows the list's last name in row 16, with a capital.
  // The row after it stays empty.
  EXPECT_EQ(field(sheet("przedmiot", 17)), "Etyka");
  EXPECT_EQ(field(sheet("przedmiot", 18)), "");
}

// Without "stalePrzedmiotySwiad" there is no list to write, so the sheet keeps its names. The
// grades are copied all the same.
TEST_F(TermTransferTest, FixedNamesWithoutAListLeaveTheNames) {
  configure(kC, {}, {{"brakPrzedmiotow", "tak"}});
  write(kC, {{cert("ocena", 2), "dobry"}, {sheet("przedmiot", 1), "Polski"}});
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(sheet("ocena", 2)), "dobry");
  EXPECT_EQ(field(sheet("przedmiot", 1)), "Polski");
}

// Covers fields whose target has another name or another form. The two descriptive assessments are
// joined with "<BR>" in the compulsory field, day and year of the resolution become one text, and
// the student's number goes to a field outside the columns.
TEST_F(TermTransferTest, RemarksNumbersResolutionAndFamiliesGoToTheSheet) {
  configure(kC, {}, {});
  write(kC, {{"./uczen/oceny/zajecia_obowiazkowe_opisowe", "czyta"},
             {"./uczen/oceny/zajecia_dodatkowe_opisowe", "śpiewa"},
             {"./uczen/oceny/ocena_zachowanie", "wzorowe"},
             {"./uczen/oceny/szczegolne_osiagniecia", "konkurs"},
             {"./uczen/oceny/zajecia_dodatkowe7", "chór"},
             {"./uczen/oceny/zajecia_w_profilu_ocena5", "dobry"},
             {"./uczen/oceny/zajecia_w_profilu6", "szósty"},
             {"./uczen/numer_ucznia", "17/2024"},
             {"./uczen/numer_w_dzienniku", "12"},
             {"./jednostka/dzien_miesiac_rady", "20 czerwca"},
             {"./jednostka/rok_rady", "2024"}});
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  const auto column = [](std::string_view name) { return pola::sheetColumn(kColumn, name); };
  EXPECT_EQ(field(column("zajecia_obowiazkowe_opisowe")), "czyta<BR>śpiewa");
  EXPECT_EQ(field(column("zajecia_dodatkowe_opisowe")), "śpiewa");
  EXPECT_EQ(field(column("ocena_zachowanie")), "wzorowe");
  EXPECT_EQ(field(column("szczegolne_osiagniecia")), "konkurs");
  EXPECT_EQ(field(column("zajecia_dodatkowe7")), "chór");
  EXPECT_EQ(field(column("zajecia_w_profilu_ocena5")), "dobry");
  // Row 5 of the profile classes is copied and row 6 is not, which fixes the end of that family's
  // range.
  EXPECT_EQ(field(column("zajecia_w_profilu6")), "");
  EXPECT_EQ(field("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow"), "17/2024");
  EXPECT_EQ(field(column("numer_w_dzienniku")), "12");
  EXPECT_EQ(field(column("uchwala_rady_pedagogicznej")), "20 czerwca 2024");

  // A filled resolution stays.
  write(kC, {{"./jednostka/rok_rady", "2025"}});
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(column("uchwala_rady_pedagogicznej")), "20 czerwca 2024");
}

// Every field outside the numbered rows goes both ways unchanged; only the assessments among them
// make a certificate hold grades.
TEST_F(TermTransferTest, FieldsOutsideTheRowsGoBothWaysAndAssessmentsCountAsGrades) {
  // The flag tells whether the field by itself makes certificateHoldsGrades() true. Special
  // achievements and the individual programme are copied like the others but do not count.
  const std::vector<std::pair<std::string, bool>> outside = {
      {"zajecia_obowiazkowe_opisowe", true},
      {"zajecia_dodatkowe_opisowe", true},
      {"funkcjonowanie_w_srodowisku_opisowe", true},
      {"funkcjonowanie_osobiste_opisowe", true},
      {"muzyka_z_rytmika_opisowe", true},
      {"muzyka_opisowe", true},
      {"plastyka_opisowe", true},
      {"technika_opisowe", true},
      {"wychowanie_fizyczne_opisowe", true},
      {"przysposobienie_do_pracy_opisowe", true},
      {"jezyk_polski_opisowe", true},
      {"zachowanie_opisowe", true},
      {"ocena_religia", true},
      {"ocena_zachowanie", true},
      {"szczegolne_osiagniecia", false},
      {"indywidualny_program", false}};
  const auto onCertificate = [](const std::string& name) { return "./uczen/oceny/" + name; };
  const auto onSheet = [](const std::string& name) { return pola::sheetColumn(kColumn, name); };
  configure(kC, {{"liczbaJezykowSwiad", "1"}}, {{"liczbaJezykow", "1"}});
  for (const auto& [name, grade] : outside) {
    // One field is filled at a time and emptied again after the check; otherwise the first
    // assessment would make all later answers true.
    write(kC, {{onCertificate(name), "x"}});
    EXPECT_EQ(certificateHoldsGrades(file_), grade) << name;
    write(kC, {{onCertificate(name), ""}});
  }

  Fields certificate;
  for (const auto& [name, grade] : outside) {
    certificate[onCertificate(name)] = "c " + name;
  }
  write(kC, certificate);
  ASSERT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  // The compulsory classes' assessment takes the additional ones along (tested above).
  for (std::size_t i = 1; i < outside.size(); ++i) {
    EXPECT_EQ(field(onSheet(outside[i].first)), "c " + outside[i].first);
  }

  Fields sheetFields;
  for (const auto& [name, grade] : outside) {
    // The way back uses other values than the way there. A certificate field that the copy missed
    // would still show its "c " text and fail.
    sheetFields[onSheet(name)] = "s " + name;
  }
  write(kC, sheetFields);
  ASSERT_EQ(transfer(TransferDirection::SheetToCertificate), TransferOutcome::Done);
  for (const auto& [name, grade] : outside) {
    EXPECT_EQ(field(onCertificate(name)), "s " + name);
  }
}

// The joining of the two assessments depends on the pair of templates, not on either one alone:
// the same certificate with the other sheet in the third case gets the joined text.
TEST_F(TermTransferTest, TwoTemplatePairsKeepTheCompulsoryAssessmentAlone) {
  const struct {
    std::string_view certificate;
    std::string_view sheetTemplate;
    std::string_view expected;
  } cases[] = {
      {"MEN-I/1/2", "MEN-I/37b/2", "czyta"},
      {"MEN-I/1/2 UpoślUmLekkie", "MEN-I/37b/2 UpoślUmLekkie", "czyta"},
      {"MEN-I/1/2", "MEN-I/37b/2 UpoślUmLekkie", "czyta<BR>śpiewa"},
  };
  for (const auto& c : cases) {
    write(c.certificate, {{"./uczen/oceny/zajecia_obowiazkowe_opisowe", "czyta"},
                          {"./uczen/oceny/zajecia_dodatkowe_opisowe", "śpiewa"}});
    // These cases use column 1 instead of kColumn, so the path checked below names semestr1.
    const SheetColumn column{1, 1, "1 (strona 1)"};
    ASSERT_EQ(transferGrades(file_, c.sheetTemplate, TransferDirection::CertificateToSheet, &column,
                             rozmowa_),
              TransferOutcome::Done);
    EXPECT_EQ(field("./uczen/arkusz_ocen/semestr1/zajecia_obowiazkowe_opisowe"), c.expected)
        << c.certificate << " / " << c.sheetTemplate;
  }
}

// The reverse of the first grade case: sheet rows 2 and 7 are left out and the gaps close.
// Certificate row 2 takes s3, row 6 takes s8 and row 38 takes s40.
TEST_F(TermTransferTest, SheetToCertificate) {
  configure(kC, {{"pozycjeOcenaPomin", "7"}, {"liczbaJezykowSwiad", "1"}},
            {{"liczbaJezykow", "2"}, {"pozycjaJezyka", "1"}});
  Fields fields;
  for (int row = 1; row <= 40; ++row) {
    fields[sheet("ocena", row)] = "s" + std::to_string(row);
  }
  for (int row = 1; row <= 35; ++row) {
    fields[sheet("przedmiot", row)] = "P" + std::to_string(row);
  }
  // Marks rows near the end of the range. Row 38 is the last with a source, 40 sheet rows less the
  // two left out, so c38 is replaced while c40 must stay.
  fields[cert("ocena", 38)] = "c38";
  fields[cert("ocena", 40)] = "c40";
  fields[cert("przedmiot", 2)] = "c2";
  fields[pola::sheetColumn(kColumn, "zajecia_obowiazkowe_opisowe")] = "czyta";
  fields[pola::sheetColumn(kColumn, "numer_w_dzienniku")] = "5";
  fields["./uczen/arkusz_ocen/numer_w_ksiedze_uczniow"] = "44";
  write(kC, fields);
  ASSERT_EQ(transfer(TransferDirection::SheetToCertificate), TransferOutcome::Done);
  const std::map<int, std::string> grades = {{1, "s1"},   {2, "s3"},   {5, "s6"},  {6, "s8"},
                                             {37, "s39"}, {38, "s40"}, {40, "c40"}};
  for (const auto& [row, grade] : grades) {
    EXPECT_EQ(field(cert("ocena", row)), grade) << row;
  }
  EXPECT_EQ(field(cert("przedmiot", 1)), "P1");
  // Names do not close the gap as grades do: row 3 takes P3, and row 2, the sheet's extra
  // language, keeps the name the certificate already had.
  EXPECT_EQ(field(cert("przedmiot", 2)), "c2");
  EXPECT_EQ(field(cert("przedmiot", 3)), "P3");
  EXPECT_EQ(field("./uczen/oceny/zajecia_obowiazkowe_opisowe"), "czyta");
  EXPECT_EQ(field("./uczen/numer_w_dzienniku"), "5");
  EXPECT_EQ(field("./uczen/numer_ucznia"), "44");
}

// The secondary school rule applies in this direction too: the grade arrives, while the
// certificate's name is cleared and the sheet's is not taken over.
TEST_F(TermTransferTest, SheetToASecondarySchoolCertificateEmptiesItsNames) {
  configure(kL, {{"liczbaJezykowSwiad", "0"}}, {});
  write(kL, {{sheet("ocena", 1), "dobry"},
             {sheet("przedmiot", 1), "Polski"},
             {cert("przedmiot", 1), "język polski"}});
  ASSERT_EQ(transfer(TransferDirection::SheetToCertificate), TransferOutcome::Done);
  EXPECT_EQ(field(cert("ocena", 1)), "dobry");
  EXPECT_EQ(field(cert("przedmiot", 1)), "");
}

// A refusal must give exactly one message and leave the document as it was. The cases cover a
// column without grades and settings that are missing or not numeric.
TEST_F(TermTransferTest, RefusalsWriteNothing) {
  struct Case {
    std::string_view name;
    Fields certificateKeys;
    Fields documentFields;
    TransferDirection direction;
    test::RecordedMessage message;
  };
  // Three cases share this message. A missing language count is refused when copying to the
  // certificate, whereas the tests above copy to the sheet with no keys set at all.
  const test::RecordedMessage configurationError{"Błąd w pliku konfiguracyjnym.", "Błąd",
                                                 Icon::Error};
  const Case cases[] = {
      {"column with special achievements only",
       {{"liczbaJezykowSwiad", "0"}},
       {{pola::sheetColumn(kColumn, "szczegolne_osiagniecia"), "konkurs"}},
       TransferDirection::SheetToCertificate,
       {"Nie można przepisać ocen ucznia z arkusza na świadectwo, ponieważ semestr/rok 3 (strona "
        "2) arkusza nie zawiera ocen.",
        "Wskazano niewypełniony semestr arkusza", Icon::Information}},
      {"language count missing when copying to the certificate",
       {},
       {{sheet("ocena", 1), "dobry"}},
       TransferDirection::SheetToCertificate,
       configurationError},
      {"language count not a number",
       {{"liczbaJezykowSwiad", "jeden"}},
       {{cert("ocena", 1), "dobry"}},
       TransferDirection::CertificateToSheet,
       configurationError},
      {"skip list not numbers",
       {{"pozycjeOcenaPomin", "3|x"}},
       {{cert("ocena", 1), "dobry"}},
       TransferDirection::CertificateToSheet,
       configurationError},
  };
  for (const Case& c : cases) {
    configure(kC, c.certificateKeys, {});
    write(kC, c.documentFields);
    // Taken after write(), so that the comparison covers the transfer alone.
    const std::string before = text();
    // The dialog is shared by all cases; without clearing it, the count of one and the index 0
    // below would refer to earlier cases.
    rozmowa_.messages.clear();
    EXPECT_EQ(transfer(c.direction), TransferOutcome::Refused) << c.name;
    ASSERT_EQ(rozmowa_.messages.size(), 1u) << c.name;
    EXPECT_EQ(rozmowa_.messages[0], c.message) << c.name;
    EXPECT_EQ(text(), before) << c.name;
  }
}

// The lock protects the certificate side only. The same locked file refuses the copy to the
// certificate with a message and then accepts the copy to the sheet.
TEST_F(TermTransferTest, LockedCertificateReceivesNothingButItsSheetDoes) {
  configure(kC, {{"liczbaJezykowSwiad", "0"}}, {});
  write(kC, {{sheet("ocena", 1), "dobry"}, {cert("ocena", 2), "celujący"}});
  {
    TXMLParser document;
    ASSERT_TRUE(document.load(file_));
    // write() has no parameter for the lock, so it is set in a load and save of its own, after the
    // fields.
    document.setLocked(true);
    ASSERT_TRUE(document.save(file_));
  }
  EXPECT_EQ(transfer(TransferDirection::SheetToCertificate), TransferOutcome::Refused);
  EXPECT_EQ(field(cert("ocena", 1)), "");
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].caption, "Blokada edycji");
  EXPECT_EQ(transfer(TransferDirection::CertificateToSheet), TransferOutcome::Done);
  EXPECT_EQ(field(sheet("ocena", 2)), "celujący");
}

// A null column stands for no choice. Both transferGrades() and checkColumnChosen() report it
// themselves, hence two messages for the two calls.
TEST_F(TermTransferTest, NoColumnChosen) {
  EXPECT_EQ(transferGrades(file_, kS, TransferDirection::CertificateToSheet, nullptr, rozmowa_),
            TransferOutcome::Refused);
  EXPECT_FALSE(checkColumnChosen(nullptr, rozmowa_));
  ASSERT_EQ(rozmowa_.messages.size(), 2u);
  EXPECT_EQ(rozmowa_.messages[0],
            (test::RecordedMessage{"Należy wybrać semestr/rok.", "Nie wybrano semestru/roku",
                                   Icon::Information}));
}

// An item's text is the column number followed by the page in brackets, and columnOfItem() must
// get the number back from it. Page and number differ: column 6 is on page 4.
TEST_F(TermTransferTest, ColumnsOfTheDeliveredSheet) {
  std::vector<SheetColumn> columns;
  ASSERT_TRUE(sheetColumns("SP/4 arkusz ocen", columns));
  ASSERT_EQ(columns.size(), 8u);  // the eight classes of the primary school
  EXPECT_EQ(columns[0].item, "1 (strona 2)");
  EXPECT_EQ(columns[3].item, "4 (strona 3)");
  EXPECT_EQ(columns[5].number, 6);
  EXPECT_EQ(columns[5].page, 4);
  EXPECT_EQ(columns[7].item, "8 (strona 5)");
  for (const SheetColumn& column : columns) {
    EXPECT_EQ(columnOfItem(column.item), column.number);
  }
  EXPECT_EQ(columnOfItem("12 (strona 7)"), 12);
  // Text without the page part, or without a number before it, gives 0, which is no valid column
  // since they count from 1.
  EXPECT_EQ(columnOfItem("12"), 0);
  EXPECT_EQ(columnOfItem("x (strona 1)"), 0);
}

// The language check is exact: a bare name in small letters passes, while a capital or a leading
// "język" makes it fail. Empty text stays empty.
TEST(SubjectNames, CapitalsAndLanguages) {
  EXPECT_EQ(withCapitalFirstLetter("język polski"), "Język polski");
  EXPECT_EQ(withCapitalFirstLetter("łacina"), "Łacina");
  EXPECT_EQ(withCapitalFirstLetter("źródła"), "Źródła");
  EXPECT_EQ(withCapitalFirstLetter(""), "");
  EXPECT_TRUE(isForeignLanguageName("angielski"));
  EXPECT_TRUE(isForeignLanguageName("ukraiński"));
  EXPECT_FALSE(isForeignLanguageName("Angielski"));
  EXPECT_FALSE(isForeignLanguageName("język angielski"));
}

// What matters is which template is missing. Without the one of the mode being entered the switch
// stops with a message; without the one of the mode being left there is nothing to copy, so the
// switch goes on silently.
TEST(ModeSwitch, StartNeedsTheOtherModesTemplate) {
  struct Case {
    bool sheetMode;
    std::string_view certificate;
    std::string_view sheetTemplate;
    SwitchStart start;
    std::string_view message;
  };
  const Case cases[] = {
      {false, "C", "S", SwitchStart::Continue, ""},
      {false, "C", "", SwitchStart::Stop, "Uczeń nie ma przypisanego wzoru arkusza."},
      {false, "", "S", SwitchStart::SwitchWithoutTransfer, ""},
      {true, "C", "S", SwitchStart::Continue, ""},
      {true, "", "S", SwitchStart::Stop, "Uczeń nie ma przypisanego wzoru świadectwa."},
      {true, "C", "", SwitchStart::SwitchWithoutTransfer, ""},
  };
  for (const Case& c : cases) {
    // A fresh dialog for each case, so the first message, if there is one, belongs to that case.
    test::ScriptedRozmowa rozmowa;
    const SwitchRow row{"/x/Nowak Jan.xml", false, std::string(c.certificate),
                        std::string(c.sheetTemplate)};
    EXPECT_EQ(startModeSwitch(row, c.sheetMode, rozmowa), c.start);
    EXPECT_EQ(rozmowa.messageTexts().empty() ? "" : rozmowa.messageTexts()[0], c.message);
  }
}

// Follows one row through changing contents, so the order matters: the file starts empty, then
// gains grades on both sides, then the row is locked and given a sheet of the wrong type.
TEST_F(TermTransferTest, PlanAsksAboutWhatTheDocumentHolds) {
  const std::string fitting = "SP/1 świadectwo promocyjne";
  SwitchRow row{file_, false, fitting, "SP/4 arkusz ocen"};

  // With no grades on the certificate the copy to the sheet is still offered, but the question
  // speaks of subject names only. An empty sheet offers nothing the other way.
  TransferPlan plan = planTransfer(row, false, rozmowa_);
  EXPECT_TRUE(plan.offerTransfer);
  EXPECT_EQ(plan.question, "Czy przepisać nazwy przedmiotów ze świadectwa na arkusz?");
  EXPECT_EQ(plan.secondLabel, "do której przypisać oceny ucznia:");
  EXPECT_EQ(plan.direction, TransferDirection::CertificateToSheet);
  EXPECT_FALSE(planTransfer(row, true, rozmowa_).offerTransfer);  // an empty sheet

  // One assessment on each side is enough to change the answers. The sheet's is in column 12,
  // beyond the eight this template has, and still counts.
  write(fitting, {{"./uczen/oceny/ocena_religia", "dobry"},
                  {"./uczen/arkusz_ocen/semestr12/zachowanie_opisowe", "miły"}});
  EXPECT_EQ(planTransfer(row, false, rozmowa_).question,
            "Czy przepisać dane i oceny ze świadectwa na arkusz?");
  plan = planTransfer(row, true, rozmowa_);
  EXPECT_TRUE(plan.offerTransfer);
  EXPECT_EQ(plan.question, "Czy przepisać dane i oceny ucznia na świadectwo?");
  EXPECT_EQ(plan.secondLabel, "z której pobrać oceny ucznia:");
  EXPECT_EQ(plan.direction, TransferDirection::SheetToCertificate);
  row.locked = true;
  EXPECT_FALSE(planTransfer(row, true, rozmowa_).offerTransfer);
  // Neither the empty sheet nor the locked certificate gave a message; the offer was just left
  // out.
  EXPECT_TRUE(rozmowa_.messages.empty());

  // The row is still locked here, yet the second call also reports the mismatch, so an unsuitable
  // sheet type is announced even where the lock alone would rule the copy out.
  row.sheetTemplate = "T/S";
  EXPECT_FALSE(planTransfer(row, false, rozmowa_).offerTransfer);
  EXPECT_FALSE(planTransfer(row, true, rozmowa_).offerTransfer);
  ASSERT_EQ(rozmowa_.messages.size(), 2u);
  EXPECT_EQ(rozmowa_.messages[0],
            (test::RecordedMessage{"Nie można przepisać ocen ucznia na arkusz, ponieważ wybrano "
                                   "typ arkusza niezgodny ze wzorem świadectwa.",
                                   "Przypisano nieodpowiedni typ arkusza", Icon::Information}));
  EXPECT_EQ(rozmowa_.messages[1].text,
            "Nie można przepisać ocen ucznia na świadectwo, ponieważ wybrano typ arkusza "
            "niezgodny ze wzorem świadectwa.");
}

}  // namespace
}  // namespace cenzurka
