// Promotion of the whole school to the next school year.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "registry/promotion.h"
#include "registry/promotion_run.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

// The options as typed, before they are matched with the registry.
struct PromoteOptions {
  std::vector<std::string> leaving;
  std::vector<std::string> newClasses;
  std::vector<std::pair<std::string, bool>> students;  // UNIT/CLASS/NAME, not promoted; in order
  std::vector<std::string> renames;
  // Empty means that the option was not given, and the default choice then stands.
  std::string clearGrades;
};

std::size_t countOf(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Names of units, classes and students hold no "/" (it is cleaned out of them), so the parts of
// an option split there; a new class name may hold "=" and "/" (it is cleaned when stored).
CLI::Validator shaped(const std::function<bool(const std::string&)>& wellFormed,
                      const std::string& shape) {
  // The lambda holds its own copy of `wellFormed`, because CLI11 calls it during parsing, long
  // after this function has returned. A non-empty result means refusal.
  return CLI::Validator(
      [wellFormed](std::string& value) {
        return wellFormed(value) ? std::string() : std::string("shape");
      },
      shape);
}

// Given any number of times, one value each.
const CLI::Option* addRepeated(CLI::App& app, const std::string& name,
                               std::vector<std::string>& values, const CLI::Validator& shape) {
  // Without allow_extra_args(false) one occurrence would also swallow the values after it.
  // runPromote counts on one value per occurrence when it rebuilds the typed order. The returned
  // pointer identifies the option there.
  return app.add_option(name, values)->allow_extra_args(false)->check(shape);
}

// Reads a whole number strictly, with nothing before or after the digits: "3" gives 3, while "3a"
// stops short of the end and is refused. An empty text, a number too large for int, a negative one
// and one above kMaxNewFirstClasses give nullopt as well. The caller shows the message.
std::optional<int> firstClassCount(const std::string& text) {
  int count = -1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, count);
  if (text.empty() || error != std::errc() || end != last || count < 0 ||
      count > kMaxNewFirstClasses) {
    return std::nullopt;
  }
  return count;
}

void refusePromotion(CommandContext& context, const std::string& text, const std::string& caption) {
  context.rozmowa.message(text, caption, Icon::Error);
}

// Names from the command line are matched with the registry as the wizard lists it, so none
// reaches outside it. Each refusal is shown.
class Matcher {
 public:
  // Keeps references, so the context and the setup must outlive the matcher.
  Matcher(CommandContext& context, const PromotionSetup& setup)
      : context_(context), setup_(setup) {}

  // An unknown unit has already been reported by hasUnit, so this branch adds no second message;
  // hasClass is silent, so the message for a class is shown here.
  std::optional<PromotionClass> klasa(const std::string& unit, const std::string& name) const {
    if (!hasUnit(unit)) {
      return std::nullopt;
    }
    const PromotionClass wanted{unit, name};
    if (!hasClass(wanted)) {
      refusePromotion(context_,
                      "Nie ma klasy " + inQuotes(name) + " w jednostce " + inQuotes(unit) + ".",
                      "Nieznana klasa");
      return std::nullopt;
    }
    return wanted;
  }

  // UNIT/CLASS.
  std::optional<PromotionClass> klasa(const std::string& text) const {
    // Relies on the text holding a slash, which the option's shape check ensures; student() passes
    // its text with the last part cut off, leaving one slash.
    const std::size_t slash = text.find('/');
    return klasa(text.substr(0, slash), text.substr(slash + 1));
  }

  // UNIT/CLASS=NEW: the class is the part before the first "=" that ends a class of the unit.
  std::optional<ClassRename> rename(const std::string& text) const {
    const std::size_t slash = text.find('/');
    const std::string unit = text.substr(0, slash);
    // A class name may itself hold "=", so longer and longer candidates are tried. For "SP/4=a=5a"
    // the first is "4"; if the unit has no such class, "4=a" is tried next, and the new name is
    // "5a". If both classes exist, the shorter one wins and the new name is "a=5a".
    for (std::size_t equals = text.find('=', slash); equals != std::string::npos;
         equals = text.find('=', equals + 1)) {
      const PromotionClass candidate{unit, text.substr(slash + 1, equals - slash - 1)};
      if (hasClass(candidate)) {
        return ClassRename{unit, candidate.klasa, text.substr(equals + 1)};
      }
    }
    // No candidate fitted. The lookup is repeated with the shortest one purely for its message,
    // which names the unit or the class as unknown; its result is bound to be empty, since that
    // candidate has failed already.
    const std::size_t equals = text.find('=', slash);
    static_cast<void>(klasa(unit, text.substr(slash + 1, equals - slash - 1)));
    return std::nullopt;
  }

  // UNIT=N: the count follows the last "=".
  std::optional<NewFirstClasses> newClasses(const std::string& text) const {
    // Searching from the right leaves a "=" inside the unit's name alone: "SP=1=2" means unit
    // "SP=1" with two classes. The count is checked first, so a bad number is reported even when
    // the unit is unknown too.
    const std::size_t equals = text.rfind('=');
    const std::optional<int> count = firstClassCount(text.substr(equals + 1));
    if (!count) {
      refusePromotion(context_,
                      "Liczba nowych klas pierwszych w " + inQuotes(text) +
                          " musi być liczbą całkowitą od 0 do " +
                          std::to_string(kMaxNewFirstClasses) + ".",
                      "Błędna liczba klas");
      return std::nullopt;
    }
    const std::string unit = text.substr(0, equals);
    if (!hasUnit(unit)) {
      return std::nullopt;
    }
    return NewFirstClasses{unit, *count};
  }

  // UNIT/CLASS/NAME: the student's index in the setup.
  std::optional<std::size_t> student(const std::string& text) const {
    // Cuts at the last slash: "SP/4a/Nowak" gives "SP/4a" for the class lookup and "Nowak" as the
    // name.
    const std::size_t slash = text.rfind('/');
    const std::optional<PromotionClass> where = klasa(text.substr(0, slash));
    if (!where) {
      return std::nullopt;
    }
    const std::string name = text.substr(slash + 1);
    for (std::size_t n = 0; n < setup_.students.size(); ++n) {
      const PromotionStudent& candidate = setup_.students[n];
      if (candidate.unit == where->unit && candidate.klasa == where->klasa &&
          candidate.nazwiskoImie() == name) {
        return n;
      }
    }
    refusePromotion(context_,
                    "Nie ma ucznia " + inQuotes(name) + " w klasie " + inQuotes(where->klasa) +
                        " jednostki " + inQuotes(where->unit) + ".",
                    "Nieznany uczeń");
    return std::nullopt;
  }

 private:
  // Shows the refusal itself, so callers just return. hasClass stays silent instead, because
  // rename() probes it with candidates that are expected to miss.
  bool hasUnit(const std::string& unit) const {
    if (std::any_of(setup_.units.begin(), setup_.units.end(),
                    [&](const NewFirstClasses& row) { return row.unit == unit; })) {
      return true;
    }
    refusePromotion(context_, "Nie ma jednostki " + inQuotes(unit) + ".", "Nieznana jednostka");
    return false;
  }

  bool hasClass(const PromotionClass& klasa) const {
    return std::find(setup_.classes.begin(), setup_.classes.end(), klasa) != setup_.classes.end();
  }

  CommandContext& context_;
  const PromotionSetup& setup_;
};

// The wizard's pages as the options leave them; none when an option names nothing in the
// registry (the reason was shown).
std::optional<PromotionChoices> choicesFrom(const PromoteOptions& options,
                                            const PromotionSetup& setup, CommandContext& context) {
  // Starts from the defaults and lays the options over them in a fixed order: leaving classes
  // first, since the proposed renames are worked out from them, and the typed renames last, since
  // they edit those proposals. The first option that fails to match ends the work with nullopt.
  const Matcher match(context, setup);
  PromotionChoices choices = defaultChoices(setup);
  for (const std::string& text : options.leaving) {
    const std::optional<PromotionClass> klasa = match.klasa(text);
    if (!klasa) {
      return std::nullopt;
    }
    // The defaults may already hold this class, and the option may be repeated, so it is added
    // just once.
    if (std::find(choices.leaving.begin(), choices.leaving.end(), *klasa) ==
        choices.leaving.end()) {
      choices.leaving.push_back(*klasa);
    }
  }
  // Replaces the default renames, which did not know about the classes added by --leaving.
  choices.renames = proposedRenames(setup.classes, choices.leaving);
  for (const std::string& text : options.newClasses) {
    const std::optional<NewFirstClasses> row = match.newClasses(text);
    if (!row) {
      return std::nullopt;
    }
    for (NewFirstClasses& unit : choices.units) {
      if (unit.unit == row->unit) {
        // Overwrites rather than adds, so with a repeated unit the last count stands.
        unit.count = row->count;
      }
    }
  }
  for (const auto& [text, notPromoted] : options.students) {
    const std::optional<std::size_t> index = match.student(text);
    if (!index) {
      return std::nullopt;
    }
    // The index was found in setup.students and is used in choices.students, so defaultChoices
    // must keep the students in the same order and number.
    choices.students[*index].notPromoted = notPromoted;
  }
  for (const std::string& text : options.renames) {
    const std::optional<ClassRename> rename = match.rename(text);
    if (!rename) {
      return std::nullopt;
    }
    const auto row = std::find_if(
        choices.renames.begin(), choices.renames.end(), [&](const ClassRename& candidate) {
          return candidate.unit == rename->unit && candidate.klasa == rename->klasa;
        });
    // The class exists, as rename() has checked, but has no proposed row: --leaving SP/8a together
    // with --rename SP/8a=9a ends here.
    if (row == choices.renames.end()) {
      refusePromotion(context,
                      "Klasa " + inQuotes(rename->klasa) + " jednostki " + inQuotes(rename->unit) +
                          " kończy szkołę, więc nie dostaje nowej nazwy.",
                      "Klasa kończy szkołę");
      return std::nullopt;
    }
    row->nowaNazwa = rename->nowaNazwa;
  }
  if (!options.clearGrades.empty()) {
    choices.clearGrades = options.clearGrades == "yes";
  }
  return choices;
}

}  // namespace

// Checks the shape of the options while parsing, then matches their names with the registry, and
// finally runs the promotion. The choices are complete before runPromotion is called, so an option
// that matches nothing stops the command before that step.
int runPromote(const std::vector<std::string>& arguments, CommandContext& context) {
  PromoteOptions options;
  std::vector<std::string> notPromotedStudents;
  std::vector<std::string> promotedStudents;
  CommandParser parser("promote");
  CLI::App& app = parser.app();
  const CLI::Validator unitAndClass =
      shaped([](const std::string& value) { return countOf(value, '/') == 1; }, "JEDNOSTKA/KLASA");
  const CLI::Validator student = shaped(
      [](const std::string& value) { return countOf(value, '/') == 2; }, "JEDNOSTKA/KLASA/UCZEŃ");
  addRepeated(app, "--leaving", options.leaving, unitAndClass);
  addRepeated(app, "--new-classes", options.newClasses,
              shaped([](const std::string& value) { return value.find('=') != std::string::npos; },
                     "JEDNOSTKA=N"));
  const CLI::Option* notPromoted = addRepeated(app, "--not-promoted", notPromotedStudents, student);
  const CLI::Option* promoted = addRepeated(app, "--promoted", promotedStudents, student);
  addRepeated(app, "--rename", options.renames,
              shaped(
                  [](const std::string& value) {
                    // The "=" must come after the slash. One inside the unit's name does not
                    // count, so "A=B/4a" is refused for lack of a new name.
                    const std::size_t slash = value.find('/');
                    return slash != std::string::npos &&
                           value.find('=', slash) != std::string::npos;
                  },
                  "JEDNOSTKA/KLASA=NOWA"));
  app.add_option("--clear-grades", options.clearGrades)->check(oneOf({"yes", "no"}));
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // The same student named twice: the later option stands, as the wizard's last click does.
  std::size_t nextNotPromoted = 0;
  std::size_t nextPromoted = 0;
  // CLI11 lists an option here once per occurrence, while the values sit in two separate vectors;
  // taking the next value from the matching vector restores the typed order. --promoted
  // SP/4a/Nowak followed by --not-promoted for the same student gives false and then true, and
  // choicesFrom lets the last one stand.
  for (const CLI::Option* given : app.parse_order()) {
    if (given == notPromoted) {
      options.students.emplace_back(notPromotedStudents[nextNotPromoted++], true);
    } else if (given == promoted) {
      options.students.emplace_back(promotedStudents[nextPromoted++], false);
    }
  }
  // Both conditions are settled before the setup is read; canPromote is not asked when the
  // registry requirement fails.
  if (!requireRegistry(context) || !canPromote(context.rozmowa)) {
    return kRefused;
  }
  const PromotionSetup setup = readPromotionSetup(context.rozmowa);
  const std::optional<PromotionChoices> choices = choicesFrom(options, setup, context);
  if (!choices) {
    return kRefused;
  }
  return runPromotion(*choices, context.rozmowa) == PromotionOutcome::Done ? kSuccess : kRefused;
}

}  // namespace cenzurka
