#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

class Rozmowa;

// What the promotion wizard (TFoObslugaPromocji) shows and collects. The wizard only fills these
// records; the run (promotion_run.h) takes them as they are.

inline constexpr int kDefaultNewFirstClasses = 3;
inline constexpr int kMaxNewFirstClasses = 15;

struct PromotionClass {
  std::string unit;
  std::string klasa;
  bool operator==(const PromotionClass&) const = default;
};

// A row of the students page: ticked ("Nowa klasa") means not promoted.
struct PromotionStudent {
  std::string unit;
  std::string klasa;
  std::string fileName;  // "<display name>.xml", as the class lists it
  int lp = 0;            // 1-based position in the class's file list
  bool notPromoted = false;

  std::filesystem::path file() const;
  std::string nazwiskoImie() const;  // the display name: the file name less its extension
};

// A row of the last page: a class that stays, with the name it gets.
struct ClassRename {
  std::string unit;
  std::string klasa;
  std::string nowaNazwa;
};

struct NewFirstClasses {
  std::string unit;
  int count = kDefaultNewFirstClasses;  // 0 to kMaxNewFirstClasses
};

// The registry as the wizard opens on it, with the defaults of its pages: no class leaving,
// three new first classes per unit, students ticked whose document records no promotion.
struct PromotionSetup {
  std::vector<PromotionClass> classes;     // units in listing order, classes sorted
  std::vector<NewFirstClasses> units;      // one per unit, in listing order
  std::vector<PromotionStudent> students;  // class by class as above, names sorted
};

// The promotion needs at least one student somewhere; false, with the message shown, when there
// is none.
bool canPromote(Rozmowa& rozmowa);

// Lists every unit, class and student (damaged student files are repaired on the way, with
// their messages) and reads each student's promotion flag.
PromotionSetup readPromotionSetup(Rozmowa& rozmowa);

// The name proposed for a class after promotion: a leading digit d becomes the first digit of
// d + 1 ("1a" -> "2a", "9a" -> "1a"); any other name stays.
std::string proposedClassName(std::string_view klasa);

// The rows of the last page: every class of `classes` that is not in `leaving`, in the same
// order, with its proposed name.
std::vector<ClassRename> proposedRenames(const std::vector<PromotionClass>& classes,
                                         const std::vector<PromotionClass>& leaving);

// Everything the wizard collected.
struct PromotionChoices {
  std::vector<PromotionClass> leaving;     // classes that finish school
  std::vector<NewFirstClasses> units;      // new first classes per unit
  std::vector<PromotionStudent> students;  // every student, each with its tick
  std::vector<ClassRename> renames;        // classes that stay, in the order of the last page
  std::optional<bool> clearGrades;         // none: the run asks
};

// The choices of a wizard whose pages were left as they opened: no class leaving, the counts and
// ticks of `setup`, every class renamed as proposed, and the grade question asked.
PromotionChoices defaultChoices(const PromotionSetup& setup);

// Finishing the last page: every new name must be given and fit a class name's limit (unless the
// class keeps the name it has), and no two classes of one unit may get
// the same name (letter case aside, compared as the names will be stored). False, with the
// message shown, otherwise.
bool checkNewNames(const std::vector<ClassRename>& renames, Rozmowa& rozmowa);

}  // namespace cenzurka
