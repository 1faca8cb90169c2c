/*
 * Carries a promotion out on disk and reports the result. runPromotion settles the names and the
 * grade question, then changeData makes the archive, sets the marker and works in a fixed order:
 * shared values, student documents, students set apart, leaving classes, renames, new first
 * classes. Paths use the old class names until the renames; leaving classes free names for the
 * renames, and these free names for the new classes. Failures while values and documents are
 * written are rolled back from the archive; the later steps pass over what they cannot do without
 * stopping the run.
 */
#include "registry/promotion_run.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "registry/auto_archive.h"
#include "registry/folder_names.h"
#include "registry/promotion_journal.h"
#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/durable_batch.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClearQuestion =
    "Czy chcesz, aby po promocji uczniowie mieli wyczyszczone pola z ocenami?";
constexpr std::string_view kClearQuestionCaption = "Czy wyczyścić oceny uczniów?";
constexpr std::string_view kProszeCzekac = "Proszę czekać";
constexpr std::string_view kDone =
    "Promocja została wykonana pomyślnie.\r\nDane sprzed promocji zostały automatycznie "
    "zarchiwizowane w katalogu archiwum/auto.";
constexpr std::string_view kDoneCaption = "Promocja zakończona.";
constexpr std::string_view kNoArchive =
    "Nie można utworzyć automatycznej kopii danych w katalogu archiwum/auto, dlatego promocja "
    "nie została wykonana. Dane nie zostały zmienione.";
constexpr std::string_view kFailedCaption = "Błąd promocji";
constexpr std::string_view kFailedTail =
    "\r\nCzęść danych mogła zostać już zmieniona. Dane sprzed promocji zostały automatycznie "
    "zarchiwizowane w katalogu archiwum/auto.";
constexpr std::string_view kUndoneTail =
    "\r\nDane sprzed promocji zostały przywrócone z automatycznego archiwum w katalogu "
    "archiwum/auto.";
constexpr std::string_view kInterrupted =
    "Poprzednia promocja została przerwana i nie udało się jej cofnąć, więc dane mogą być "
    "częściowo promowane. Odtwórz dane z archiwum „Promocja” z katalogu archiwum/auto "
    "(Archiwizacja danych, zakładka Odtwarzanie), a potem wykonaj promocję ponownie.";
constexpr std::string_view kUnmoved =
    "Tych uczniów bez promocji nie przeniesiono do klas „Niepromowani z …” (jest tam już uczeń "
    "o tej nazwie albo przeniesienie się nie powiodło); pozostali w swoich klasach:";
constexpr std::string_view kNiepromowaniZ = "Niepromowani z ";

constexpr std::string_view kRokSzkolny1 = "./jednostka/rok_szkolny1";
constexpr std::string_view kRokSzkolny2 = "./jednostka/rok_szkolny2";
constexpr std::string_view kNie = "nie";
constexpr std::string_view kI = "i";

// The grade fields a new school year starts without.
std::vector<std::string> gradeFields() {
  static constexpr std::string_view kOceny = "./uczen/oceny/";
  // The list comes to 63 paths: 40 numbered grades, 15 named fields, 7 grades of additional
  // classes and the individual programme.
  std::vector<std::string> fields;
  for (int n = 1; n <= 40; ++n) {
    fields.push_back(pola::numbered(std::string(kOceny) + "ocena", n));
  }
  for (std::string_view opisowe :
       {"zachowanie_opisowe", "zajecia_obowiazkowe_opisowe", "zajecia_dodatkowe_opisowe",
        "funkcjonowanie_w_srodowisku_opisowe", "funkcjonowanie_osobiste_opisowe",
        "muzyka_z_rytmika_opisowe", "muzyka_opisowe", "plastyka_opisowe", "technika_opisowe",
        "wychowanie_fizyczne_opisowe", "przysposobienie_do_pracy_opisowe", "jezyk_polski_opisowe",
        "ocena_religia", "ocena_zachowanie", "szczegolne_osiagniecia"}) {
    fields.push_back(std::string(kOceny) + std::string(opisowe));
  }
  for (int n = 1; n <= 7; ++n) {
    fields.push_back(pola::numbered(std::string(kOceny) + "zajecia_dodatkowe_ocena", n));
  }
  fields.push_back(std::string(kOceny) + "indywidualny_program");
  return fields;
}

// Accepts a number only when it fills the whole text apart from blanks around it: " 2023 " gives
// 2023, while "2023/24" stops at the slash and gives none. Empty text and a number too large for
// long long give none as well.
std::optional<long long> wholeNumber(std::string_view text) {
  const std::string number = trimmedName(text);
  long long value = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value);
  if (number.empty() || error != std::errc() || end != last) {
    return std::nullopt;
  }
  return value;
}

// The next year of a school-year pair whose first half is a whole number; none otherwise.
std::optional<std::pair<std::string, std::string>> nextSchoolYear(std::string_view rok1) {
  const auto year = wholeNumber(rok1);
  if (!year) {
    return std::nullopt;
  }
  // Both halves are counted from the first, so the stored second half is never read: "2023" gives
  // "2024" and "2025".
  return std::pair(std::to_string(*year + 1), std::to_string(*year + 2));
}

// Steps through the level's number, because the words themselves cannot be counted on.
std::string nextLevelWord(std::string_view level) {
  return TConversionFunctions::levelWord(TConversionFunctions::levelNumber(level) + 1);
}

// The shared values of a unit or of a class that stays move on as its students' documents do:
// the school year, and (for a class) the level words. An empty or missing value is no shared
// value and stays so.
Status advanceSharedValues(const fs::path& commonIni, bool withLevels) {
  std::error_code error;
  // A unit or class without shared values is no failure, and no file is created for it.
  if (!fs::is_regular_file(commonIni, error)) {
    return Status::ok();
  }
  SharedValues next;
  // A first half that is not a whole number leaves both year fields as they are; the levels below
  // are still advanced.
  if (const auto year = nextSchoolYear(readSharedValue(commonIni, kRokSzkolny1))) {
    next.emplace_back(kRokSzkolny1, year->first);
    next.emplace_back(kRokSzkolny2, year->second);
  }
  if (withLevels) {
    for (std::string_view level : {pola::kUczeszczalDoKlasy, pola::kPromowanyDoKlasy}) {
      // An empty word is skipped, since converting it would put a level where none was set.
      if (const std::string word = readSharedValue(commonIni, level); !word.empty()) {
        next.emplace_back(level, nextLevelWord(word));
      }
    }
  }
  if (next.empty()) {
    return Status::ok();
  }
  return writeSharedValues(commonIni, next);
}

Status loadStudent(TXMLParser& document, const fs::path& file) {
  if (!document.load(file)) {
    return Status::failure("Nie można odczytać pliku ucznia „" + utf8(file) + "”.");
  }
  return Status::ok();
}

// Next school year, grades cleared on request, and the next level for a promoted student.
Status advanceStudent(const PromotionStudent& student, bool clearGrades,
                      const std::vector<std::string>& grades, DurableBatch& batch) {
  TXMLParser document;
  if (Status loaded = loadStudent(document, student.file()); !loaded) {
    return loaded;
  }
  // The year moves on for students who are not promoted too; only the level below depends on the
  // tick.
  if (const auto year = nextSchoolYear(document.readField(kRokSzkolny1))) {
    document.writeField(kRokSzkolny1, year->first);
    document.writeField(kRokSzkolny2, year->second);
  }
  if (clearGrades) {
    for (const std::string& field : grades) {
      document.writeField(field, "");
    }
    // The lock is lifted only together with the grades; a run that keeps the grades leaves it as
    // it was loaded.
    document.setLocked(false);
  }
  if (!student.notPromoted) {
    for (std::string_view level : {pola::kUczeszczalDoKlasy, pola::kPromowanyDoKlasy}) {
      // Each field advances from its own value, so the two need not be one level apart beforehand
      // and keep whatever distance they had.
      document.writeField(level, nextLevelWord(document.readField(level)));
    }
  }
  return document.save(student.file(), batch);
}

// Every student's next year, saved as one batch; on a failure what was not yet committed goes.
Status advanceStudents(const std::vector<PromotionStudent>& students, bool clearGrades,
                       WaitWindow& wait) {
  // Built once here and shared by all students, as the list is the same for each.
  const std::vector<std::string> grades = gradeFields();
  DurableBatch batch;
  for (const PromotionStudent& student : students) {
    if (Status advanced = advanceStudent(student, clearGrades, grades, batch); !advanced) {
      return advanced;
    }
    wait.RepaintWaitWindow();
  }
  // A student who fails returns above, before this commit is reached.
  return batch.commit();
}

// Loads the document again, so it must run after the batch is committed: these two fields are then
// added to the advanced document instead of being overwritten by it. It saves without a batch, so
// that the file is complete before setApart moves it.
Status recordNoPromotion(const PromotionStudent& student) {
  TXMLParser document;
  if (Status loaded = loadStudent(document, student.file()); !loaded) {
    return loaded;
  }
  document.writeField(pola::kKreskalubnie, kNie);
  document.writeField(pola::kIlube, kI);
  return document.save(student.file());
}

// The name a sub-folder of `folder` has when its name is `name` in any letter case.
std::optional<std::string> folderNameIgnoringCase(const fs::path& folder, std::string_view name) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    const std::string found = utf8(it->path().filename());
    if (it->is_directory(typeError) && sameNameIgnoringCase(found, name)) {
      return found;
    }
  }
  return std::nullopt;
}

// Moves the student into "Niepromowani z <class>" of its unit, never over another student's
// file; false when the student stays where it was.
bool setApart(const PromotionStudent& student) {
  const std::string wanted = std::string(kNiepromowaniZ) + student.klasa;
  // An existing folder is used under the spelling it has on disk. If "niepromowani z 8a" is there,
  // the student goes into it and no second folder differing only in letter case is made.
  std::string target = folderNameIgnoringCase(unitFolder(student.unit), wanted).value_or(wanted);
  if (!TFileFunctions::ZapewnijKlase(student.unit, target)) {
    return false;
  }
  const fs::path folder = classFolder(student.unit, target);
  // Any file of that name blocks the move, whatever the case of its name or extension. The student
  // then stays put and is reported by the caller.
  if (hasXmlFileIgnoringCase(folder, student.nazwiskoImie())) {
    return false;
  }
  return renamePath(student.file(), folder / fsPath(student.fileName)).isOk();
}

// A leaving class goes with everything in it, except students who could not be set apart.
void deleteLeavingClass(const PromotionClass& klasa, const std::vector<PromotionStudent>& kept) {
  const fs::path folder = classFolder(klasa.unit, klasa.klasa);
  std::vector<fs::path> keep;
  for (const PromotionStudent& student : kept) {
    // `kept` covers the whole run, including students of classes that stay, so only those of this
    // class are picked. Both unit and class are compared because two units may each have an "8a".
    if (student.unit == klasa.unit && student.klasa == klasa.klasa) {
      keep.push_back(student.file());
    }
  }
  std::error_code error;
  if (keep.empty()) {
    // The usual case: nobody has to stay, so the folder goes as a whole.
    fs::remove_all(folder, error);
    return;
  }
  // The entries are collected before anything is removed, because deleting from a folder while
  // iterating over it leaves open what the iterator still returns.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  for (const fs::path& entry : entries) {
    if (std::find(keep.begin(), keep.end(), entry) == keep.end()) {
      std::error_code ignored;
      fs::remove_all(entry, ignored);
    }
  }
}

// The rename never takes the place of another class, as the case-insensitive file system of
// the school's computer would refuse it too.
void renameClass(const ClassRename& row) {
  const std::string name = TFileFunctions::PoprawNazwe(row.nowaNazwa);
  if (name == row.klasa) {
    return;
  }
  const fs::path source = classFolder(row.unit, row.klasa);
  const fs::path target = classFolder(row.unit, name);
  std::error_code error;
  // A change of letter case alone needs its own test. For "1a" to "1A" on a case-insensitive
  // system the target exists, but it is the source itself, so equivalent() lets the rename go on;
  // on a case-sensitive one a separate "1A" counts as taken. For any other name, a folder that
  // matches in any letter case blocks the rename.
  const bool taken = sameNameIgnoringCase(name, row.klasa)
                         ? fs::exists(target, error) && !fs::equivalent(source, target, error)
                         : hasFolderIgnoringCase(unitFolder(row.unit), name);
  if (!taken) {
    // A rename that is refused or fails leaves the class under its old name, and the run goes on.
    static_cast<void>(renamePath(source, target));
  }
}

void createFirstClasses(const NewFirstClasses& unit) {
  std::error_code error;
  // Keeps a unit whose folder is gone from being brought back by its new classes.
  if (!fs::is_directory(unitFolder(unit.unit), error)) {
    return;
  }
  // The upper bound also keeps the letters within the alphabet: 15 classes run from "1A" to "1O".
  const int count = std::clamp(unit.count, 0, kMaxNewFirstClasses);
  for (int n = 0; n < count; ++n) {
    std::string name = "1";
    name += static_cast<char>('A' + n);
    // A name already in use is passed over, not replaced by a further letter: with a count of 3
    // and an existing "1b", only "1A" and "1C" are made.
    if (!hasFolderIgnoringCase(unitFolder(unit.unit), name)) {
      static_cast<void>(TFileFunctions::ZapewnijKlase(unit.unit, name));
    }
  }
}

struct RunResult {
  PromotionOutcome outcome = PromotionOutcome::Done;
  std::string error;
  // Students left in their old folders; deleteLeavingClass spares their files, and runPromotion
  // lists them in a warning.
  std::vector<PromotionStudent> unmoved;
  bool undone = false;  // a failed run was rolled back
};

// The changes on disk, behind the wait window.
RunResult changeData(const PromotionChoices& choices, bool clearGrades, WaitWindow& wait) {
  WaitWindowGuard guard(wait);
  wait.ShowWaitWindow(std::string(kProszeCzekac), 3, 0, 0);
  RunResult result;
  const fs::path archive = AutoArchiwum(kPromocja);
  // The archive comes first because the marker has to name it. If either fails, nothing in the
  // student data has been changed yet, which is what the Stopped message tells the user.
  if (archive.empty() || !beginPromotionJournal(archive)) {
    result.outcome = PromotionOutcome::Stopped;
    return result;
  }
  // A run that stops half way is undone at once from the archive just made.
  const auto failed = [&archive](const Status& status) {
    const bool undone = rollBackPromotion(archive).isOk();
    // The marker goes only when the rollback worked. Otherwise it stays, so that recoverPromotion
    // can try again and runPromotion refuses to start in the meantime.
    if (undone) {
      endPromotionJournal();
    }
    return RunResult{PromotionOutcome::Failed, status.error(), {}, undone};
  };
  // A student added after the run, or the shared data applied again, gets this year's values.
  for (const NewFirstClasses& unit : choices.units) {
    if (Status advanced = advanceSharedValues(unitCommonIniPath(unit.unit), false); !advanced) {
      return failed(advanced);
    }
  }
  // The path is built from the old class name, so this has to come before the renames.
  for (const ClassRename& row : choices.renames) {
    if (Status advanced = advanceSharedValues(classCommonIniPath(row.unit, row.klasa), true);
        !advanced) {
      return failed(advanced);
    }
  }
  if (Status advanced = advanceStudents(choices.students, clearGrades, wait); !advanced) {
    return failed(advanced);
  }
  // A second pass, begun only once all documents are committed, since setApart changes where a
  // student's file lies and student.file() would no longer find it.
  for (const PromotionStudent& student : choices.students) {
    if (!student.notPromoted) {
      continue;
    }
    if (Status recorded = recordNoPromotion(student); !recorded) {
      return failed(recorded);
    }
    if (!setApart(student)) {
      // Not a failure of the run: the student's data is complete, only its place is unchanged.
      result.unmoved.push_back(student);
    }
    wait.RepaintWaitWindow();
  }
  // Must follow the setting apart, as the students who are not promoted would otherwise be deleted
  // with their class. It must also precede the renames: "7a" can become "8a" only after the
  // leaving "8a" is gone.
  for (const PromotionClass& klasa : choices.leaving) {
    deleteLeavingClass(klasa, result.unmoved);
  }
  // Goes from the last row to the first because the classes are listed in sorted order and mostly
  // move up by one. With "1a" and "2a", "2a" becomes "3a" first and leaves its name free for "1a";
  // the other way round, "1a" would find "2a" taken and keep its name.
  for (auto row = choices.renames.rbegin(); row != choices.renames.rend(); ++row) {
    renameClass(*row);
  }
  // Comes last, because "1A" is free only once the old "1a" has been renamed.
  for (const NewFirstClasses& unit : choices.units) {
    createFirstClasses(unit);
  }
  endPromotionJournal();
  return result;
}

}  // namespace

PromotionOutcome runPromotion(const PromotionChoices& choices, Rozmowa& rozmowa) {
  // Must be the first check. A new run would archive the half-promoted data and write its marker
  // over the one that names the archive from before the interrupted run.
  if (promotionInterrupted()) {
    rozmowa.message(std::string(kInterrupted), std::string(kFailedCaption), Icon::Error);
    return PromotionOutcome::Stopped;
  }
  // Refuses bad names while nothing has been changed, and before the user is asked about the
  // grades.
  if (!checkNewNames(choices.renames, rozmowa)) {
    return PromotionOutcome::Refused;
  }
  // The question is put only when the wizard left the choice open, and before the wait window
  // appears. Any answer but Yes keeps the grades.
  const bool clearGrades =
      choices.clearGrades
          ? *choices.clearGrades
          : rozmowa.ask(std::string(kClearQuestion), std::string(kClearQuestionCaption),
                        Icon::Question, Buttons::YesNo) == Answer::Yes;
  const RunResult result = changeData(choices, clearGrades, rozmowa.waitWindow());
  switch (result.outcome) {
    case PromotionOutcome::Stopped:
      rozmowa.message(std::string(kNoArchive), std::string(kFailedCaption), Icon::Error);
      break;
    case PromotionOutcome::Failed:
      rozmowa.message("Promocja została przerwana. " + result.error +
                          std::string(result.undone ? kUndoneTail : kFailedTail),
                      std::string(kFailedCaption), Icon::Error);
      break;
    // Only Done arrives here, since changeData returns no Refused. Students who were not moved do
    // not alter the outcome; they add a second message after the one reporting success.
    default:
      rozmowa.message(std::string(kDone), std::string(kDoneCaption), Icon::Information);
      if (!result.unmoved.empty()) {
        std::string text(kUnmoved);
        for (const PromotionStudent& student : result.unmoved) {
          text += "\r\n" + student.unit + " / " + student.klasa + " / " + student.nazwiskoImie();
        }
        rozmowa.message(text, std::string(kDoneCaption), Icon::Warning);
      }
      break;
  }
  return result.outcome;
}

}  // namespace cenzurka
