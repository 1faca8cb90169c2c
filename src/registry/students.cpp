/*
 * Adds, edits, moves and deletes students, each of whom is one XML file in a class folder, named
 * after the student. postStudent checks the form first, then creates or renames the file, then
 * derives fields and binds templates. Refusals up to the rename leave the disk as it was; later
 * failures are shown, but the student counts as posted. Templates can also be bound and files
 * deleted directly by path. Closing the frame stores the unit, class and student for the next one.
 */
#include "registry/students.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "registry/folder_names.h"
#include "store/conversions.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoClass = "Aby dodać ucznia, należy wcześniej utworzyć klasę.";
constexpr std::string_view kNoClassCaption = "Nie można dodać ucznia";
constexpr std::string_view kRequired = "Należy wypełnić wszystkie wymagane pola.";
constexpr std::string_view kRequiredCaption = "Nie wypełniono wymaganych danych.";
constexpr std::string_view kUnknownClassCaption = "Nieznana klasa";
constexpr std::string_view kTooLongCaption = "Za długie nazwisko i imię";
constexpr std::string_view kExists = "Istnieje już taki uczeń w wybranej klasie";
constexpr std::string_view kExistsCaption = "Błąd nazwiska i imienia ucznia";
constexpr std::string_view kMoveFailed = "Operacja przeniesienia ucznia nie powiodła się.";
constexpr std::string_view kFileAccessCaption = "Błąd dostępu do pliku";
constexpr std::string_view kDeleteQuestion = "Czy na pewno chcesz skasować zaznaczonego ucznia?";
constexpr std::string_view kDeleteQuestionCaption = "Czy na pewno skasować";
constexpr std::string_view kDeleteFailed = "Usunięcie ucznia nie powiodło się.";
constexpr std::string_view kDeleteFailedCaption = "Błąd usuwania jednostki";

void inform(Rozmowa& rozmowa, std::string_view text, std::string_view caption) {
  rozmowa.message(std::string(text), std::string(caption), Icon::Information);
}

void warnFileAccess(Rozmowa& rozmowa, std::string_view text) {
  rozmowa.message(std::string(text), std::string(kFileAccessCaption), Icon::Warning);
}

fs::path studentFile(std::string_view unit, std::string_view klasa, std::string_view name) {
  fs::path file = TFileFunctions::SciezkaUcznia(unit, klasa, name);
  // The extension is appended, not replaced: replace_extension would cut a name at its last dot,
  // turning "Nowak J.B" into "Nowak J.xml".
  file += ".xml";
  return file;
}

// "Kowalska Anna Maria" -> "Anna Maria Kowalska".
std::string fullName(std::string_view displayName) {
  // Only the first space divides the name; everything after it moves to the front. A name without
  // a space is returned unchanged.
  const std::size_t space = displayName.find(' ');
  if (space == std::string_view::npos) {
    return std::string(displayName);
  }
  return std::string(displayName.substr(space + 1)) + " " +
         std::string(displayName.substr(0, space));
}

// After a rename or a move, the fields that the name and the class give are derived again, as for
// a new student; what the user entered by hand is kept where the change does not concern it: the
// endings change only when the new name tells another gender, the class levels only with the
// class, and the promotion pair never (it records the council's decision).
Status deriveAgain(const fs::path& file, const StudentOrigin& origin, const StudentForm& form) {
  const bool renamed = form.nazwiskoImie != origin.nazwiskoImie;
  const bool moved = form.klasa != origin.klasa;
  // An edit that changed only the templates stops here, without loading or saving the document.
  if (!renamed && !moved) {
    return Status::ok();
  }
  TXMLParser document;
  if (!document.load(file)) {
    return Status::failure("Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".");
  }
  // A locked document keeps its old fields although its file has already been renamed or moved.
  // This counts as success, so no warning follows.
  if (document.locked()) {
    return Status::ok();
  }
  if (renamed) {
    document.writeField(pola::kImieNazwisko, fullName(form.nazwiskoImie));
    const bool girl = isGirlName(form.nazwiskoImie);
    // The old and new names are compared by isGirlName, so correcting a surname's spelling leaves
    // hand-entered endings alone as long as the answer stays the same.
    if (girl != isGirlName(origin.nazwiskoImie)) {
      document.writeField(pola::kAluby, girl ? "a" : "y");
      document.writeField(pola::kAlubkreska, girl ? "a" : "-");
      document.writeField(pola::kKalubkreska, girl ? "ka" : "-");
    }
  }
  const std::string& klasa = form.klasa;
  // front() needs a non-empty class, which postStudent has made sure of. The cast matters because
  // isdigit is undefined for negative values, and bytes of Polish letters can be negative as plain
  // char. A class that does not start with a digit leaves both level fields untouched.
  if (moved && std::isdigit(static_cast<unsigned char>(klasa.front()))) {
    int level = 0;
    // Parsing stops at the first non-digit: "4a" gives 4, so the fields receive the words for
    // levels 4 and 5.
    std::from_chars(klasa.data(), klasa.data() + klasa.size(), level);
    document.writeField(pola::kUczeszczalDoKlasy, TConversionFunctions::levelWord(level));
    document.writeField(pola::kPromowanyDoKlasy, TConversionFunctions::levelWord(level + 1));
  }
  // One save at the end writes the name and class changes together.
  return document.save(file);
}

// Steps after the file is in place; a failure here is reported, but the student stays saved.
void bindTemplates(const fs::path& file, const StudentForm& form, Rozmowa& rozmowa) {
  // An empty choice is skipped, so posting with no template chosen leaves what the file already
  // holds.
  if (!form.wzor.empty()) {
    if (const Status bound = bindCertificateTemplate(file, form.wzor); !bound) {
      warnFileAccess(rozmowa, bound.error());
    }
    TFileFunctions::PodepnijStrone(file, form.wzor, 1);
  }
  if (!form.wzorArkusza.empty()) {
    if (const Status bound = bindSheetTemplate(file, form.wzorArkusza); !bound) {
      warnFileAccess(rozmowa, bound.error());
    }
  }
}

}  // namespace

bool checkStudentNameLength(std::string_view name, std::string_view storedName, Rozmowa& rozmowa) {
  // `storedName` lets a student whose name is already over the limit be edited, as long as the
  // name is not changed.
  if (nameFitsLimit(name, kMaxStudentNameLength, storedName)) {
    return true;
  }
  inform(rozmowa,
         "Nazwisko i imię (imiona) ucznia mogą mieć najwyżej " +
             std::to_string(kMaxStudentNameLength) + " znaków.",
         kTooLongCaption);
  return false;
}

bool canAddStudent(std::string_view unit, Rozmowa& rozmowa) {
  if (TFileFunctions::ListujKlasy(unit).empty()) {
    inform(rozmowa, kNoClass, kNoClassCaption);
    return false;
  }
  return true;
}

StudentPostResult postStudent(std::string_view unit, EditMode mode, const StudentForm& form,
                              const StudentOrigin& origin, Rozmowa& rozmowa) {
  StudentPostResult result;
  result.nazwiskoImie = form.nazwiskoImie;
  // Blanks alone make no display name.
  result.classInvalid = form.klasa.empty();
  // The raw name is tested here, before cleaning. Both flags are set before the message, so one
  // refusal can mark both labels.
  result.nameInvalid = trimmedName(form.nazwiskoImie).empty();
  if (result.classInvalid || result.nameInvalid) {
    inform(rozmowa, kRequired, kRequiredCaption);
    return result;
  }
  const std::vector<std::string> klasy = TFileFunctions::ListujKlasy(unit);
  // The class text must match a listed class exactly, including letter case; otherwise the file
  // would be aimed at a folder that is not in the list.
  if (std::find(klasy.begin(), klasy.end(), form.klasa) == klasy.end()) {
    result.classInvalid = true;
    inform(rozmowa, "Nie ma klasy „" + form.klasa + "” w tej jednostce.", kUnknownClassCaption);
    return result;
  }

  StudentForm cleaned = form;
  // From here on the cleaned name is used for the length check, the path and the document. It is
  // put into the result at once, so the editor gets it back even when a later step refuses.
  cleaned.nazwiskoImie = TFileFunctions::PoprawNazwe(form.nazwiskoImie);
  const std::string& name = cleaned.nazwiskoImie;
  result.nazwiskoImie = name;
  if (!checkStudentNameLength(name, mode == EditMode::Edit ? origin.nazwiskoImie : "", rozmowa)) {
    result.nameInvalid = true;
    return result;
  }
  const fs::path target = studentFile(unit, cleaned.klasa, name);
  // Left empty for a new student, so that any file of the same name in the class counts as taken.
  const std::string oldName = mode == EditMode::Edit ? origin.nazwiskoImie : std::string();
  const fs::path folder = classFolder(unit, cleaned.klasa);
  // Letter case is ignored in both tests. Correcting "nowak Jan" to "Nowak Jan" passes because the
  // name equals the old one, whereas renaming to another student's name is refused. A move that
  // keeps the name also passes here, even if the target class has that name; the check before the
  // rename catches it.
  if (hasXmlFileIgnoringCase(folder, name) && !sameNameIgnoringCase(name, oldName)) {
    result.nameInvalid = true;
    inform(rozmowa, kExists, kExistsCaption);
    return result;
  }

  if (mode == EditMode::New) {
    // When creation fails, the result returns with `posted` false and no label marked, since the
    // form itself was acceptable.
    if (const Status created = createStudentDocument(unit, cleaned.klasa, name); !created) {
      warnFileAccess(rozmowa, created.error());
      return result;
    }
  } else {
    const fs::path source = studentFile(unit, origin.klasa, origin.nazwiskoImie);
    std::error_code error;
    // The student may have vanished from disk since editing began. This is checked even when the
    // path stays the same, before anything is written.
    if (!fs::is_regular_file(source, error)) {
      warnFileAccess(rozmowa, kMoveFailed);
      return result;
    }
    if (source != target) {
      // The move never replaces a student: a name the target class holds in any letter case is
      // taken, unless it is the moved file itself.
      if (hasXmlFileIgnoringCase(folder, name, source)) {
        warnFileAccess(rozmowa, kMoveFailed);
        return result;
      }
      // fs::rename replaces an existing file without an error, so it must stay after the check
      // above.
      fs::rename(source, target, error);
      if (error) {
        warnFileAccess(rozmowa, kMoveFailed);
        return result;
      }
    }
    // Runs on the new path, because the file is already there. A failure does not undo the rename;
    // it is shown and posting goes on.
    if (const Status derived = deriveAgain(target, origin, cleaned); !derived) {
      warnFileAccess(rozmowa, derived.error());
    }
  }
  bindTemplates(target, cleaned, rozmowa);
  result.posted = true;
  result.file = target;
  return result;
}

bool assignCertificateTemplate(const fs::path& file, std::string_view wzor, Rozmowa& rozmowa) {
  // Works on the file directly, without the form checks or the page binding that postStudent
  // makes.
  const Status bound = bindCertificateTemplate(file, wzor);
  if (!bound) {
    warnFileAccess(rozmowa, bound.error());
  }
  return bound.isOk();
}

bool assignSheetTemplate(const fs::path& file, std::string_view wzorArkusza, Rozmowa& rozmowa) {
  const Status bound = bindSheetTemplate(file, wzorArkusza);
  if (!bound) {
    warnFileAccess(rozmowa, bound.error());
  }
  return bound.isOk();
}

DeleteOutcome deleteStudent(const fs::path& file, Rozmowa& rozmowa) {
  // Any answer other than Yes, including a closed dialog that is not reported as Yes, leaves the
  // file alone.
  if (rozmowa.ask(std::string(kDeleteQuestion), std::string(kDeleteQuestionCaption), Icon::Warning,
                  Buttons::YesNo) != Answer::Yes) {
    return DeleteOutcome::Declined;
  }
  std::error_code error;
  // A file that is already gone sets no error, so the outcome is Deleted.
  fs::remove(file, error);
  if (error) {
    inform(rozmowa, kDeleteFailed, kDeleteFailedCaption);
    return DeleteOutcome::Failed;
  }
  return DeleteOutcome::Deleted;
}

Status handOverFromStudents(const std::optional<std::string>& activeUnit,
                            const std::optional<FocusedStudent>& focused) {
  if (!activeUnit) {
    return Status::ok();
  }
  // Class and student start empty and are filled only from a focused row.
  HandOver handOver{*activeUnit, {}, {}};
  if (focused) {
    handOver.klasa = focused->klasa;
    handOver.uczen = focused->nazwiskoImie;
  }
  return writeHandOver(handOver);
}

}  // namespace cenzurka
