/*
 * Moves a student's grades, subject names, assessments and register numbers between the
 * certificate and one numbered sheet column, both of which live in the same student XML file.
 * transferGrades checks the column, reads the template settings, loads the document, runs one of
 * two copy routines on it in memory and saves at the end, so a refusal before the save leaves the
 * file as it was. The hard part is row numbering: a sheet may reserve more language rows than the
 * certificate fills and may have rows without a certificate grade, so the two sides are counted
 * separately. The remaining functions build and parse the column items offered for a choice.
 */
#include "filling/term_transfer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "filling/grade_content.h"
#include "store/encoding.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "templates/swiadparam.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

constexpr int kSubjectRows = 35;
constexpr int kMostFixedNames = 20;

constexpr std::array<std::string_view, 14> kForeignLanguages = {
    "angielski", "francuski", "niemiecki", "ukraiński", "hiszpański", "łaciński", "włoski",
    "słowacki",  "rosyjski",  "kaszubski", "litewski",  "białoruski", "grecki",   "portugalski"};

// Copied one to one between the certificate and a sheet column after the descriptive assessments.
constexpr std::array<std::string_view, 4> kAlsoOneToOne = {
    "szczegolne_osiagniecia", "indywidualny_program", "ocena_religia", "ocena_zachowanie"};

// Copied one to one between the certificate and a sheet column (the first has an exception when
// going to the sheet).
constexpr auto kOneToOne = [] {
  // std::copy returns the position after its last element, so the inner call fills the front and
  // tells the outer one where to go on.
  std::array<std::string_view, kDescriptiveAssessments.size() + kAlsoOneToOne.size()> all{};
  std::copy(kAlsoOneToOne.begin(), kAlsoOneToOne.end(),
            std::copy(kDescriptiveAssessments.begin(), kDescriptiveAssessments.end(), all.begin()));
  return all;
}();
// certificateToSheet treats index 0 separately and loops from 1, so a reordered list has to fail
// here rather than send the wrong field through the merge.
static_assert(kOneToOne[0] == "zajecia_obowiazkowe_opisowe");

constexpr std::string_view kEmptyColumnCaption = "Wskazano niewypełniony semestr arkusza";
constexpr std::string_view kReadCaption = "Odczyt pliku";
// A finished certificate is never rewritten; the filling view offers this transfer only while the
// certificate is open.
constexpr std::string_view kLockedCertificate =
    "Świadectwo ucznia jest zablokowane. Aby przepisać na nie oceny z arkusza, należy je "
    "najpierw odblokować.";
constexpr std::string_view kWriteCaption = "Zapis pliku";

// The pairs whose sheet keeps the compulsory classes' assessment without the additional ones.
bool keepsCompulsoryAlone(std::string_view certificate, std::string_view sheet) {
  return (certificate == "MEN-I/1/2" && sheet == "MEN-I/37b/2") ||
         (certificate == "MEN-I/1/2 UpoślUmLekkie" && sheet == "MEN-I/37b/2 UpoślUmLekkie");
}

bool namesSubjectsOnSheet(std::string_view schoolKind) {
  return schoolKind == "Szkoła podstawowa" || schoolKind == "Gimnazjum";
}

std::string certificateField(std::string_view name) {
  return std::string(pola::kOceny) + "/" + std::string(name);
}

std::string certificateRow(std::string_view family, int row) {
  return certificateField(pola::numbered(family, row));
}

std::string sheetRow(int column, std::string_view family, int row) {
  return pola::sheetColumn(column, pola::numbered(family, row));
}

// The settings of one transfer; reading them is the first thing that can refuse it.
struct TransferSettings {
  // Sheet rows that have no grade on the certificate; the certificate's own numbering runs on
  // without a gap.
  std::vector<int> skipped;
  int lc = 0;  // foreign-language rows of the certificate
  int pc = 0;  // fixed-name row where the certificate's languages go
  std::string fixedNamesSection;
  int ls = 0;  // foreign-language columns of the sheet
  int ps = 0;  // first language row of the sheet
  bool fixedNames = false;
  std::vector<std::string> names;  // fixed subject names in sheet row order

  bool skips(int row) const {
    return std::find(skipped.begin(), skipped.end(), row) != skipped.end();
  }
};

// Accepts the text only if all of it is a number: "12" gives 12, while an empty text, "12a" or "12
// " fails. For "12a" from_chars has already stored 12 when it stops, hence the reset to 0.
Status readWholeNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) {
    value = 0;
    return Status::failure(std::string(kSwiadparamError));
  }
  return Status::ok();
}

Status readFixedNames(std::string_view section, std::vector<std::string>& names) {
  const IniFile ini(underDataRoot("szablony/nazwyprzedmiotow.ini"));
  int count = 0;
  const std::string size = ini.read(section, "wielkosc");
  if (!size.empty()) {
    if (Status read = readWholeNumber(size, count); !read) {
      return read;
    }
  }
  // A missing size counts as 0 and 50 is cut to 20, so the fixed names stay within the 35 subject
  // rows of a sheet.
  count = std::clamp(count, 0, kMostFixedNames);
  for (int k = 1; k <= count; ++k) {
    names.push_back(ini.read(section, pola::numbered("przed", k)));
  }
  return Status::ok();
}

// Stops at the first setting that cannot be read. Certificate and sheet templates each supply
// their own language count, and comparing lc with ls later decides how rows are matched.
Status readSettings(std::string_view certificate, std::string_view sheet,
                    TransferDirection direction, TransferSettings& settings) {
  Status read = readSkippedGradePositions(certificate, settings.skipped);
  if (read) {
    read = readSwiadparamInt(certificate, kLiczbaJezykowSwiad, settings.lc,
                             direction == TransferDirection::SheetToCertificate);
  }
  if (read) {
    read = readSwiadparamInt(certificate, kPozJezykaSwiad, settings.pc);
  }
  if (read) {
    read = readSwiadparamInt(sheet, kLiczbaJezykow, settings.ls);
  }
  if (read) {
    read = readSwiadparamInt(sheet, kPozycjaJezyka, settings.ps);
  }
  if (!read) {
    return read;
  }
  settings.fixedNamesSection = readSwiadparamText(certificate, kStalePrzedmiotySwiad);
  // Any text that is not empty switches fixed names on, even "0"; the value itself is not looked
  // at.
  settings.fixedNames = !readSwiadparamText(sheet, kBrakPrzedmiotow).empty();
  // Only fixedNamesToSheet uses the names, so the other direction does not read the list and
  // cannot be refused because of it.
  if (direction == TransferDirection::CertificateToSheet && settings.fixedNames &&
      !settings.fixedNamesSection.empty()) {
    return readFixedNames(settings.fixedNamesSection, settings.names);
  }
  return Status::ok();
}

// The classes families: additional classes (seven rows) and the first five profile rows.
template <typename Copy>
void forEachFamilyRow(Copy copy) {
  // These fields have the same names on both sides, so one list serves both directions: 7 + 5
  // pairs make 24 copies.
  for (int row = 1; row <= 7; ++row) {
    copy(pola::numbered("zajecia_dodatkowe", row));
    copy(pola::numbered("zajecia_dodatkowe_ocena", row));
  }
  for (int row = 1; row <= 5; ++row) {
    copy(pola::numbered("zajecia_w_profilu", row));
    copy(pola::numbered("zajecia_w_profilu_ocena", row));
  }
}

// A certificate subject as the sheet prints it: capitalised unless it is a language name.
std::string subjectForSheet(const std::string& name) {
  return name.empty() || isForeignLanguageName(name) ? name : withCapitalFirstLetter(name);
}

void generalToSheet(TXMLParser& document, int n, const TransferSettings& s,
                    std::string_view schoolKind) {
  // r counts sheet rows and i certificate grades; i moves only when a row takes a grade. With row
  // 2 skipped and lc equal to ls, sheet row 1 gets grade 1, row 2 is emptied and row 3 gets grade
  // 2.
  int i = 1;
  for (int r = 1; r <= kGradeRows; ++r) {
    std::string grade;
    if (s.lc < s.ls) {
      // Rows ps + lc to ps + ls - 1 are language rows the certificate has no language for. With lc
      // 1, ls 3, ps 3 and only row 10 skipped, rows 1 to 3 take grades 1 to 3, rows 4 and 5 are
      // emptied and row 6 goes on with grade 4.
      if (!s.skips(r) && !s.skipped.empty() && (r < s.ps + s.lc || r >= s.ps + s.ls)) {
        grade = document.readField(certificateRow("ocena", i++));
      }
    } else if (!s.skips(r)) {
      grade = document.readField(certificateRow("ocena", i++));
    }
    // Rows without a grade are written too, so a repeated transfer leaves no earlier grade behind
    // in them.
    document.writeField(sheetRow(n, "ocena", r), grade);
  }

  int c = 1;
  for (int k = 1; k <= kSubjectRows; ++k) {
    std::string name;
    if (s.lc < s.ls) {
      name = subjectForSheet(document.readField(certificateRow("przedmiot", c++)));
      // The read above has already advanced c, so a row that stays empty gives the subject back.
      // With lc 1 and ls 3, row 1 takes subject 1, rows 2 and 3 are emptied and row 4 takes
      // subject 2.
      if (!(k <= s.lc || k > s.ls)) {
        name.clear();
        --c;
      }
    } else {
      name = document.readField(certificateRow("przedmiot", k));
      if (!name.empty()) {
        name = namesSubjectsOnSheet(schoolKind) ? subjectForSheet(name) : std::string();
      }
    }
    document.writeField(sheetRow(n, "przedmiot", k), name);
  }
}

void fixedNamesToSheet(TXMLParser& document, int n, const TransferSettings& s) {
  // Grades go row to row here, without the skip list or the language counts.
  for (int r = 1; r <= kGradeRows; ++r) {
    document.writeField(sheetRow(n, "ocena", r), document.readField(certificateRow("ocena", r)));
  }
  // Without a section the subject names already on the sheet are left as they are.
  if (s.fixedNamesSection.empty()) {
    return;
  }
  const int f = static_cast<int>(s.names.size());
  for (int k = 1; k <= f; ++k) {
    std::string name = s.names[static_cast<std::size_t>(k - 1)];
    // These fixed entries get the certificate's language appended. With pc 4 and lc 2, rows 4 and
    // 5 take certificate subjects 1 and 2.
    if (s.pc <= k && k < s.pc + s.lc) {
      name += " " + document.readField(certificateRow("przedmiot", k + 1 - s.pc));
    }
    const std::string extended = document.readField(certificateRow("przedmiot_rozszerzony", k));
    if (!extended.empty()) {
      name += " " + extended;
    }
    document.writeField(sheetRow(n, "przedmiot", k), name);
  }
  // Certificate subjects 1 to lc were used up as languages, so the free rows start after them:
  // with 12 fixed names and lc 2, sheet row 13 takes subject 3.
  int c = s.lc + 1;
  for (int k = f + 1; k <= kSubjectRows; ++k, ++c) {
    const std::string name = document.readField(certificateRow("przedmiot", c));
    document.writeField(sheetRow(n, "przedmiot", k),
                        name.empty() ? name : withCapitalFirstLetter(name));
  }
}

void certificateToSheet(TXMLParser& document, std::string_view certificate, std::string_view sheet,
                        int n, const TransferSettings& s) {
  // The sheet holds two descriptive texts joined in one field, except for the template pairs in
  // keepsCompulsoryAlone, which is why index 0 stays out of the loop below.
  std::string compulsory = document.readField(certificateField(kOneToOne[0]));
  if (!keepsCompulsoryAlone(certificate, sheet)) {
    compulsory += "<BR>" + document.readField(certificateField("zajecia_dodatkowe_opisowe"));
  }
  document.writeField(pola::sheetColumn(n, kOneToOne[0]), compulsory);
  for (std::size_t f = 1; f < kOneToOne.size(); ++f) {
    document.writeField(pola::sheetColumn(n, kOneToOne[f]),
                        document.readField(certificateField(kOneToOne[f])));
  }
  const std::string resolution = pola::sheetColumn(n, "uchwala_rady_pedagogicznej");
  // A resolution already entered in this column is kept; the unit's date is only a default.
  if (document.readField(resolution).empty()) {
    document.writeField(resolution, document.readField("./jednostka/dzien_miesiac_rady") + " " +
                                        document.readField("./jednostka/rok_rady"));
  }
  // This path has no column number, so every column shares the one value, whereas the next field
  // is kept per column.
  document.writeField("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow",
                      document.readField("./uczen/numer_ucznia"));
  document.writeField(pola::sheetColumn(n, "numer_w_dzienniku"),
                      document.readField("./uczen/numer_w_dzienniku"));
  if (s.fixedNames) {
    fixedNamesToSheet(document, n, s);
  } else {
    generalToSheet(document, n, s, TWzoryFunctions::RodzajSzkolyWzoru(certificate));
  }
  forEachFamilyRow([&](const std::string& name) {
    document.writeField(pola::sheetColumn(n, name), document.readField(certificateField(name)));
  });
}

void sheetToCertificate(TXMLParser& document, std::string_view certificate, int n,
                        const TransferSettings& s) {
  for (const std::string_view name : kOneToOne) {
    document.writeField(certificateField(name), document.readField(pola::sheetColumn(n, name)));
  }
  document.writeField("./uczen/numer_ucznia",
                      document.readField("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow"));
  document.writeField("./uczen/numer_w_dzienniku",
                      document.readField(pola::sheetColumn(n, "numer_w_dzienniku")));

  // Reverses the numbering of generalToSheet: the same sheet rows are passed over and i closes the
  // gaps. With row 2 skipped and lc equal to ls, sheet row 3 goes to certificate grade 2.
  int i = 1;
  for (int r = 1; r <= kGradeRows; ++r) {
    const bool copied =
        s.lc < s.ls ? !s.skips(r) && !s.skipped.empty() && (r < s.ps + s.lc || r >= s.ls + s.ps)
                    : !s.skips(r);
    if (copied) {
      document.writeField(certificateRow("ocena", i++),
                          document.readField(sheetRow(n, "ocena", r)));
    }
  }

  const bool keepsNames = namesSubjectsOnSheet(TWzoryFunctions::RodzajSzkolyWzoru(certificate));
  for (int k = 1; k <= kSubjectRows; ++k) {
    if (s.lc < s.ls) {
      if (k <= s.lc || k > s.ls) {
        document.writeField(certificateRow("przedmiot", k),
                            document.readField(sheetRow(n, "przedmiot", k)));
      }
    } else {
      std::string name = document.readField(sheetRow(n, "przedmiot", k));
      if (!name.empty() && !keepsNames) {
        name.clear();
      }
      document.writeField(certificateRow("przedmiot", k), name);
    }
  }
  forEachFamilyRow([&](const std::string& name) {
    document.writeField(certificateField(name), document.readField(pola::sheetColumn(n, name)));
  });
}

}  // namespace

// On failure the vector may already hold the columns before the failing one, so go by the status
// and not by its size.
Status sheetColumns(std::string_view sheetTemplate, std::vector<SheetColumn>& columns) {
  columns.clear();
  int highest = 0;
  if (Status read = TWzoryFunctions::NajwyzszySemestr(sheetTemplate, highest); !read) {
    return read;
  }
  for (int n = 1; n <= highest; ++n) {
    int page = 0;
    if (Status read = TWzoryFunctions::StronaSemestru(sheetTemplate, n, page); !read) {
      return read;
    }
    columns.push_back({n, page, std::to_string(n) + " (strona " + std::to_string(page) + ")"});
  }
  return Status::ok();
}

int columnOfItem(std::string_view item) {
  // Undoes the item text built in sheetColumns: "12 (strona 3)" gives 12. Changing the separator
  // there means changing it here.
  const std::size_t end = item.find(" (");
  int number = 0;
  if (end == std::string_view::npos || !readWholeNumber(item.substr(0, end), number).isOk()) {
    return 0;
  }
  return number;
}

bool checkColumnChosen(const SheetColumn* chosen, Rozmowa& rozmowa) {
  if (chosen != nullptr) {
    return true;
  }
  rozmowa.message("Należy wybrać semestr/rok.", "Nie wybrano semestru/roku", Icon::Information);
  return false;
}

bool isForeignLanguageName(std::string_view name) {
  // Matches whole lower-case names only; "język angielski" is not in the list and gets a capital
  // letter on the sheet.
  return std::find(kForeignLanguages.begin(), kForeignLanguages.end(), name) !=
         kForeignLanguages.end();
}

std::string withCapitalFirstLetter(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  // Takes in the UTF-8 continuation bytes (10xxxxxx) of the first letter. For "łaciński" the
  // length becomes 2, so the whole "ł" is upper-cased and not half of it.
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return upperPolish(text.substr(0, length)) + std::string(text.substr(length));
}

TransferOutcome transferGrades(const std::filesystem::path& studentFile,
                               std::string_view sheetTemplate, TransferDirection direction,
                               const SheetColumn* chosen, Rozmowa& rozmowa) {
  // Has to come first, because chosen is dereferenced further down.
  if (!checkColumnChosen(chosen, rozmowa)) {
    return TransferOutcome::Refused;
  }
  const std::string certificate = TWzoryFunctions::WzorUcznia(studentFile);
  TransferSettings settings;
  if (const Status read = readSettings(certificate, sheetTemplate, direction, settings); !read) {
    showSwiadparamError(read, rozmowa);
    return TransferOutcome::Refused;
  }
  TXMLParser document;
  if (!document.load(studentFile)) {
    rozmowa.message("Nie można odczytać pliku ucznia " + utf8(studentFile.filename()) + ".",
                    std::string(kReadCaption), Icon::Error);
    return TransferOutcome::Refused;
  }
  const int n = chosen->number;
  if (direction == TransferDirection::SheetToCertificate) {
    // Asked only in this direction, since the copy to the sheet writes no certificate field.
    if (document.locked()) {
      rozmowa.message(std::string(kLockedCertificate), "Blokada edycji", Icon::Information);
      return TransferOutcome::Refused;
    }
    // Must precede the copy, which would otherwise overwrite the certificate's grades with the
    // empty ones of the column.
    if (!holdsGrades(document, pola::sheetColumn(n, ""))) {
      rozmowa.message(
          "Nie można przepisać ocen ucznia z arkusza na świadectwo, ponieważ "
          "semestr/rok " +
              chosen->item + " arkusza nie zawiera ocen.",
          std::string(kEmptyColumnCaption), Icon::Information);
      return TransferOutcome::Refused;
    }
    sheetToCertificate(document, certificate, n, settings);
  } else {
    certificateToSheet(document, certificate, sheetTemplate, n, settings);
  }
  // Up to this point the changes exist only in memory; a failed save is reported and counts as a
  // refusal.
  if (const Status saved = document.save(studentFile); !saved) {
    rozmowa.message(saved.error(), std::string(kWriteCaption), Icon::Error);
    return TransferOutcome::Refused;
  }
  return TransferOutcome::Done;
}

}  // namespace cenzurka
