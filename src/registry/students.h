#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "registry/edit_mode.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;

// Longest display name the name editor takes. A longer one is refused, never cut: a cut name
// loses its last letters, and with them the girl's "a" that the endings are derived from.
inline constexpr int kMaxStudentNameLength = 60;
// The cleaned display name fits the limit, or is `storedName` unchanged (a student that already
// has a longer name keeps it). False, with the refusal shown, otherwise.
bool checkStudentNameLength(std::string_view name, std::string_view storedName, Rozmowa& rozmowa);

// Nowy of the students frame: a student needs a class; false (with the message shown) when the
// unit has none.
bool canAddStudent(std::string_view unit, Rozmowa& rozmowa);

// The edit group "Dane ucznia".
struct StudentForm {
  std::string nazwiskoImie;  // display name: surname, space, first names
  std::string klasa;
  std::string wzor;         // certificate template; empty: none chosen
  std::string wzorArkusza;  // record-sheet template; empty: none chosen
};

// Where the edited student was when editing began.
struct StudentOrigin {
  std::string nazwiskoImie;
  std::string klasa;
};

struct StudentPostResult {
  bool posted = false;         // the student is saved; the frame returns to browse mode
  std::string nazwiskoImie;    // the cleaned name, to be put back into the editor
  bool nameInvalid = false;    // colour the label "Nazwisko i imię (imiona)" red
  bool classInvalid = false;   // colour the label "Klasa ucznia" red
  std::filesystem::path file;  // the student's file when posted
};

// Zatwierdź of the students frame: checks the form, creates the student (New) or renames and
// moves the student `origin` (Edit), derives the name- and class-dependent fields, and binds the
// chosen templates. Refusals and failures are shown through `rozmowa`.
StudentPostResult postStudent(std::string_view unit, EditMode mode, const StudentForm& form,
                              const StudentOrigin& origin, Rozmowa& rozmowa);

// A template chosen in a grid cell: the certificate template is saved only in an unlocked
// document, the sheet template always; the page binding stays. False (with a message) when the
// file cannot be written.
bool assignCertificateTemplate(const std::filesystem::path& file, std::string_view wzor,
                               Rozmowa& rozmowa);
bool assignSheetTemplate(const std::filesystem::path& file, std::string_view wzorArkusza,
                         Rozmowa& rozmowa);

// Skasuj of the students frame: asks, then deletes the student's file for good.
DeleteOutcome deleteStudent(const std::filesystem::path& file, Rozmowa& rozmowa);

// The focused row of the students grid when the frame closes.
struct FocusedStudent {
  std::string klasa;
  std::string nazwiskoImie;
};

// Closing the students frame: stores the active unit with the focused row's class and student
// (both empty without a focused row). Nothing is written without an active unit.
Status handOverFromStudents(const std::optional<std::string>& activeUnit,
                            const std::optional<FocusedStudent>& focused);

}  // namespace cenzurka
