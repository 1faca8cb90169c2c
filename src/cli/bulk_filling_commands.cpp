// The bulk commands of the filling view without windows: grade completion, subject binding,
// register numbers and the transfer of locked students to the sheet.
#include "cli/bulk_filling_commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "filling/bulk_filling.h"
#include "filling/student_list.h"
#include "filling/term_transfer.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

constexpr std::string_view kGradebookCaption = "Import ocen z programu DziennikKRV";

// The conversation port of a run that remembers whether anything but a success was reported.
class ReportingRozmowa : public Rozmowa {
 public:
  // The texts are kept as views, so they must outlive this object; the callers pass string
  // literals. `inner` is held by reference and must outlive it as well.
  ReportingRozmowa(Rozmowa& inner, std::vector<std::string_view> successes)
      : inner_(inner), successes_(std::move(successes)) {}

  void message(const std::string& text, const std::string& caption, Icon icon) override {
    // The whole text has to match. Any other message, even a purely informative one, marks the run
    // as refused, so a success text changed in the filling code has to be changed in the callers'
    // lists too.
    if (std::find(successes_.begin(), successes_.end(), text) == successes_.end()) {
      refused = true;
    }
    inner_.message(text, caption, icon);
  }
  // Questions go straight through: neither asking nor a negative answer sets `refused`.
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    return inner_.ask(text, caption, icon, buttons);
  }
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override {
    return inner_.askReplace(caption, lines);
  }
  WaitWindow& waitWindow() override { return inner_.waitWindow(); }

  // Once set it stays set, so one student passed over early still shows in the exit code after
  // later ones succeed.
  bool refused = false;

 private:
  Rozmowa& inner_;
  std::vector<std::string_view> successes_;
};

// The filling view's part without windows: the mapping dialog takes the mapping given on the
// command line, the column question the given column, the progress goes to the wait window.
class CliBulkHost : public BulkFillingHost {
 public:
  // The pointers may be null when the command does not need them: complete-grades gives `grades`,
  // bind-subjects gives `subjects`, the other two neither. They are not owned and must stay valid
  // for the whole run.
  CliBulkHost(Rozmowa& rozmowa, const CompleteGradesOptions* grades,
              const BindSubjectsOptions* subjects, int column)
      : rozmowa_(rozmowa), grades_(grades), subjects_(subjects), column_(column) {}

  void showStudent(const FillingStudentRow&) override {}

  std::optional<int> chooseColumn(const std::string& sheetTemplate) override {
    std::vector<SheetColumn> columns;
    if (Status read = sheetColumns(sheetTemplate, columns); !read) {
      rozmowa_.message(read.error(), "Odczyt pliku", Icon::Error);
      return std::nullopt;
    }
    // The upper bound can be tested only here, once the template's columns are known; the command
    // line check merely asks for a positive number.
    if (column_ < 1 || column_ > static_cast<int>(columns.size())) {
      rozmowa_.message("Wzór arkusza " + inQuotes(sheetTemplate) + " nie ma kolumny " +
                           std::to_string(column_) + ".",
                       std::string(kTermDialogCaption), Icon::Warning);
      return std::nullopt;
    }
    // The command line counts columns from 1, the caller from 0: with --column 3 the answer is 2.
    return column_ - 1;
  }

  bool showMappingDialog(PowiazaniePrzedmiotow& dialog) override {
    // The dialog's own flag picks the branch, and each branch reads its options pointer without a
    // null test. The kind of dialog must therefore match the options given to the constructor.
    return dialog.subjectBinding ? bindSubjects(dialog) : mapGrades(dialog);
  }

  void startProgress(int steps) override {
    // CliWaitWindow draws a bar for kinds 1 and 2 alone, so with kind 0 the terminal shows just
    // the text while the steps are still counted.
    rozmowa_.waitWindow().ShowWaitWindow("Proszę czekać...", 0, steps, 0);
  }
  void stepProgress() override { rozmowa_.waitWindow().StepWaitProgress(); }
  void endProgress() override { rozmowa_.waitWindow().CloseWaitWindow(); }

 private:
  // Replays the --map pairs as menu choices in the order they were typed, then confirms the
  // dialog. A refused pair returns before the confirmation, so the choices already made for this
  // student are not confirmed.
  bool mapGrades(PowiazaniePrzedmiotow& dialog) {
    for (const auto& [slot, position] : grades_->map) {
      if (slot > static_cast<int>(dialog.rows().size())) {
        continue;  // this student has fewer gradebook subjects
      }
      // Fetched anew for each pair, because a choice made by an earlier pair can leave a position
      // disabled for the next one.
      const std::vector<PositionMenuItem> menu = dialog.positionMenu();
      // Separators are passed over so that the value of one cannot be taken for a position.
      const auto item = std::find_if(menu.begin(), menu.end(), [&](const PositionMenuItem& i) {
        return !i.separator() && i.value == position;
      });
      // Two different refusals share this branch: a position missing from the menu and one that is
      // present but disabled. The end test comes first, so `item` is not dereferenced when nothing
      // was found.
      if (item == menu.end() || !item->enabled) {
        rozmowa_.message(
            std::string(item == menu.end() ? "Strona ocen wzoru nie ma pozycji "
                                           : "Pozycja jest już przypisana innemu przedmiotowi: ") +
                (position == kReligionPosition ? "religia" : std::to_string(position)) + ".",
            std::string(kGradebookCaption), Icon::Warning);
        return false;
      }
      // Slots are counted from 1 on the command line and from 0 in the dialog: the pair 3=7 puts
      // position 7 on row 2.
      dialog.MenuOnClickProc(slot - 1, position);
    }
    if (Status done = dialog.BtnZatwierdzClick(); !done) {
      rozmowa_.message(done.error(), std::string(kMappingErrorCaption), Icon::Error);
      return false;
    }
    return true;
  }

  // Writes the --names values into the dialog's rows and confirms it. Positions without a matching
  // row are passed over without a message.
  bool bindSubjects(PowiazaniePrzedmiotow& dialog) {
    for (MappingRow& row : dialog.rows()) {
      for (const auto& [position, name] : subjects_->names) {
        // Rows are recognised by their label, so the pair 4=Fizyka reaches the row whose position
        // reads "Pozycja 4". The loop does not stop at a match: when a position is given twice,
        // the later name wins.
        if (row.position == "Pozycja " + std::to_string(position)) {
          row.name = name;
        }
      }
    }
    if (Status done = dialog.BtnZatwierdzClick2(false); !done) {
      rozmowa_.message(done.error(), std::string(kMappingErrorCaption), Icon::Error);
      return false;
    }
    return true;
  }

  Rozmowa& rozmowa_;
  const CompleteGradesOptions* grades_;
  const BindSubjectsOptions* subjects_;
  int column_;
};

// The class's students, and the one named by `student` when given.
bool findStudents(CommandContext& context, const std::string& unit, const std::string& klasa,
                  const std::string& student, std::vector<FillingStudentRow>& students,
                  std::optional<std::filesystem::path>& only) {
  // The unit is checked first; the class is looked up only in a unit that exists.
  if (!requireUnit(context, unit) || !requireClass(context, unit, klasa)) {
    return false;
  }
  students = listFillingStudents(unit, klasa, context.rozmowa);
  // `only` stays empty here, which is how the bulk functions are told to take every student in the
  // list.
  if (student.empty()) {
    return true;
  }
  // The name must match exactly, including case and spaces. If two rows carry the same name, the
  // first one is taken.
  const auto found = std::find_if(students.begin(), students.end(),
                                  [&](const auto& row) { return row.nazwiskoImie == student; });
  if (found == students.end()) {
    context.rozmowa.message(
        "W klasie " + inQuotes(klasa) + " nie ma ucznia " + inQuotes(student) + ".", "Brak ucznia",
        Icon::Warning);
    return false;
  }
  // The full list is still returned beside the chosen file; narrowing the work to one student is
  // left to the bulk function.
  only = found->file;
  return true;
}

// "A=B" into A and B.
std::pair<std::string, std::string> splitPair(const std::string& pair) {
  // Splits at the first "=", so "3=A=B" gives "3" and "A=B". Without any "=" the left part is the
  // whole text and the right part is empty, just as for "3=", so callers who must tell these apart
  // look for the sign themselves.
  const std::size_t equals = pair.find('=');
  return {pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1)};
}

// A number its check already accepted.
int number(const std::string& text) {
  // from_chars leaves the value alone when it cannot read a number, so unchecked text would
  // silently give 0.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A list of pairs "A=B,C=D": one value an occurrence, each pair checked by `accepts`.
CLI::Option* addPairs(CommandParser& parser, const std::string& name,
                      std::vector<std::string>& pairs,
                      const std::function<bool(const std::string&, const std::string&)>& accepts,
                      std::function<std::string(const std::string&)> reason) {
  // `accepts` is captured by copy because the validator runs during parsing, after this function
  // has returned. In CLI11 an empty string means accepted and any other text means refused.
  const CLI::Validator pair(
      [accepts](std::string& text) {
        const auto [left, right] = splitPair(text);
        return text.find('=') != std::string::npos && accepts(left, right) ? std::string()
                                                                           : std::string("pair");
      },
      "PARA");
  // The comma divides pairs before they are checked, so a name cannot contain one: "1=A,B" becomes
  // "1=A" and "B", and the second is refused for lacking "=". Without extra arguments a word after
  // the value is not swallowed as another pair.
  return parser.require(parser.app()
                            .add_option(name, pairs)
                            ->delimiter(',')
                            ->allow_extra_args(false)
                            ->check(parser.because(pair, std::move(reason))),
                        "polecenie " + parser.app().get_name() + " wymaga opcji " + name);
}

// JEDNOSTKA KLASA and, when `student` is given, [--student UCZEŃ]: what every bulk command
// starts with.
void addClassOptions(CommandParser& parser, std::string& unit, std::string& klasa,
                     std::string* student) {
  // The strings are bound by reference and are filled when the parser runs, so they must live
  // until then.
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("KLASA", klasa)->required();
  if (student != nullptr) {
    parser.app().add_option("--student", *student);
  }
}

bool isWholeNumber(const std::string& text, int low, int high) {
  // Works on a copy because a CLI11 validator takes its text by non-const reference and may
  // rewrite it. An empty result means the number was accepted.
  std::string plain = text;
  return wholeNumber(low, high)(plain).empty();
}

}  // namespace

int runCompleteGradesCommand(const CompleteGradesOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, options.student, students, only)) {
    return kRefused;
  }
  // This is the one message that does not count as a refusal.
  ReportingRozmowa rozmowa(context.rozmowa, {"Importowanie ocen zostało zakończone pomyślnie."});
  // The host is given the wrapper and not context.rozmowa, so that messages raised while mapping
  // also count towards the exit code.
  CliBulkHost host(rozmowa, &options, nullptr, 0);
  BulkMemory memory;
  const bool done = runGradeCompletion(students, only, options.unit, memory, host, rozmowa);
  // Both conditions are needed: a run can reach its end and still have reported a student it
  // passed over.
  return done && !rozmowa.refused ? kSuccess : kRefused;
}

int runBindSubjectsCommand(const BindSubjectsOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, options.student, students, only)) {
    return kRefused;
  }
  ReportingRozmowa rozmowa(context.rozmowa,
                           {"Przypisywanie przedmiotów zostało zakończone pomyślnie."});
  // Only the subject names are supplied, so this host can serve binding dialogs but not grade
  // mapping.
  CliBulkHost host(rozmowa, nullptr, &options, 0);
  BulkMemory memory;
  const bool done = runSubjectBinding(students, only, memory, host, rozmowa);
  return done && !rozmowa.refused ? kSuccess : kRefused;
}

int runNumberCommand(const NumberOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, options.student, students, only)) {
    return kRefused;
  }
  ReportingRozmowa rozmowa(context.rozmowa,
                           {"Przypisywanie numerów zostało zakończone pomyślnie."});
  CliBulkHost host(rozmowa, nullptr, nullptr, 0);
  const int numbered = runNumbering(students, only, options.page, host, rozmowa);
  // The count is printed even when some students were refused, so the exit code and not this line
  // tells whether the run was complete.
  context.out << "ponumerowani uczniowie: " << numbered << '\n';
  return rozmowa.refused ? kRefused : kSuccess;
}

int runBulkToSheetCommand(const BulkToSheetOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, {}, students, only)) {
    return kRefused;
  }
  // With no success text listed, every message of this run leads to kRefused.
  ReportingRozmowa rozmowa(context.rozmowa, {});
  CliBulkHost host(rozmowa, nullptr, nullptr, options.column);
  const BulkToSheetResult result = runBulkToSheet(students, host, rozmowa);
  // Returns before printing, since the count and the page are reported only for a completed
  // transfer.
  if (!result.completed) {
    return kRefused;
  }
  context.out << "przepisani uczniowie: " << result.transferred << '\n'
              << "strona arkusza: " << result.page << '\n';
  return rozmowa.refused ? kRefused : kSuccess;
}

// ---- Command lines ----------------------------------------------------------------------------

int runCompleteGrades(const std::vector<std::string>& arguments, CommandContext& context) {
  CompleteGradesOptions options;
  std::vector<std::string> pairs;
  CommandParser parser("complete-grades");
  addClassOptions(parser, options.unit, options.klasa, &options.student);
  addPairs(
      parser, "--map", pairs,
      [](const std::string& slot, const std::string& position) {
        // Religion can be given as a word or as its number: a range from kReligionPosition to
        // itself accepts exactly that one value. The other positions end just below
        // kClearedPosition.
        return isWholeNumber(slot, 1, kMappingSlots) &&
               (position == "religia" || isWholeNumber(position, 1, kClearedPosition - 1) ||
                isWholeNumber(position, kReligionPosition, kReligionPosition));
      },
      [](const std::string& pair) {
        // A pair without "=" gets the explanation of the format, any other refused pair the
        // permitted ranges.
        return pair.find('=') == std::string::npos
                   ? "--map przyjmuje pary SLOT=POZYCJA, np. 1=1,2=religia"
                   : "w --map przedmiot z dziennika to 1-40, a pozycja na świadectwie to 1-38 "
                     "albo religia: " +
                         inQuotes(pair);
      });
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // Runs after the checks have passed, so number() gets only valid text. "1=5,2=religia" becomes
  // {1, 5} and {2, kReligionPosition}.
  for (const std::string& pair : pairs) {
    const auto [slot, position] = splitPair(pair);
    options.map.emplace_back(number(slot),
                             position == "religia" ? kReligionPosition : number(position));
  }
  return runCompleteGradesCommand(options, context);
}

int runBindSubjects(const std::vector<std::string>& arguments, CommandContext& context) {
  BindSubjectsOptions options;
  std::vector<std::string> pairs;
  CommandParser parser("bind-subjects");
  addClassOptions(parser, options.unit, options.klasa, &options.student);
  addPairs(
      parser, "--names", pairs,
      [](const std::string& position, const std::string&) {
        // Just the position is checked. Any name passes, also an empty one, so "1=" gives position
        // 1 an empty name.
        return isWholeNumber(position, 1, kMappingSlots);
      },
      [](const std::string& pair) {
        return pair.find('=') == std::string::npos
                   ? "--names przyjmuje pary POZYCJA=NAZWA, np. 1=Matematyka"
                   : "w --names pozycja na świadectwie to 1-40: " + inQuotes(pair);
      });
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  for (const std::string& pair : pairs) {
    const auto [position, name] = splitPair(pair);
    options.names.emplace_back(number(position), name);
  }
  return runBindSubjectsCommand(options, context);
}

int runNumber(const std::vector<std::string>& arguments, CommandContext& context) {
  NumberOptions options;
  CommandParser parser("number");
  addClassOptions(parser, options.unit, options.klasa, &options.student);
  parser.require(parser.app()
                     .add_option("--page", options.page)
                     ->transform(parser.because(wholeNumber(1, std::numeric_limits<int>::max()),
                                                "numer strony arkusza to liczba, np. --page 2")),
                 "polecenie number wymaga opcji --page");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  return runNumberCommand(options, context);
}

int runBulkToSheet(const std::vector<std::string>& arguments, CommandContext& context) {
  BulkToSheetOptions options;
  CommandParser parser("bulk-to-sheet");
  // No --student here: this command works on the whole class.
  addClassOptions(parser, options.unit, options.klasa, nullptr);
  parser.require(parser.app()
                     .add_option("--column", options.column)
                     ->transform(parser.because(wholeNumber(1, std::numeric_limits<int>::max()),
                                                "numer kolumny arkusza to liczba, np. --column 2")),
                 "polecenie bulk-to-sheet wymaga opcji --column");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  return runBulkToSheetCommand(options, context);
}

}  // namespace cenzurka
