#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry/edit_mode.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;
class Trash;

// Longest class name the name editor takes; a longer one is refused, never cut.
inline constexpr int kMaxClassNameLength = 25;
// The refusal of a longer class name.
inline constexpr std::string_view kClassNameTooLongCaption = "Za długa nazwa klasy";
std::string classNameTooLong();

// Nowy of the classes frame: a class needs a unit; false (with the message shown) when there is
// none.
bool canAddClass(Rozmowa& rozmowa);

struct ClassPostResult {
  bool posted = false;       // the class is saved; the frame returns to browse mode
  std::string nazwa;         // the cleaned name, to be put back into the editor
  bool nameInvalid = false;  // colour the label "Nazwa klasy" red
};

// Zatwierdź of the classes frame: checks the name, then creates the class `nazwa` in `unit`
// (New) or renames the class `oldName` (Edit). Refusals and failures are shown through
// `rozmowa`.
ClassPostResult postClass(std::string_view unit, EditMode mode, std::string_view nazwa,
                          std::string_view oldName, Rozmowa& rozmowa);

// Skasuj of the classes frame: asks, refuses a class that holds a student file (or any other
// visible file that is not an INI file), and moves the class folder to `trash`.
DeleteOutcome deleteClass(std::string_view unit, std::string_view klasa, Trash& trash,
                          Rozmowa& rozmowa);

// Closing the classes frame on `activeUnit` (none when there is no unit tab): when it differs
// from the stored unit, it becomes the stored unit with no class and no student.
Status handOverFromClasses(const std::optional<std::string>& activeUnit);

}  // namespace cenzurka
