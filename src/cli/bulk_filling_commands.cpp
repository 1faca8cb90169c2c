// The bulk commands of the filling view without windows: grade completion, subject binding,
// register numbers and the transfer of locked students to the sheet.
#include "cli/bulk_filling_commands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "filling/bulk_filling.h"
#include "filling/student_list.h"
#include "filling/term_transfer.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

constexpr std::string_view kCaption = "Import ocen z programu DziennikKRV";

// The conversation port of a run that remembers whether anything but a success was reported.
class ReportingRozmowa : public Rozmowa {
 public:
  ReportingRozmowa(Rozmowa& inner, std::vector<std::string_view> successes)
      : inner_(inner), successes_(std::move(successes)) {}

  void message(const std::string& text, const std::string& caption, Icon icon) override {
    if (std::find(successes_.begin(), successes_.end(), text) == successes_.end()) {
      refused = true;
    }
    inner_.message(text, caption, icon);
  }
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    return inner_.ask(text, caption, icon, buttons);
  }
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override {
    return inner_.askReplace(caption, lines);
  }
  WaitWindow& waitWindow() override { return inner_.waitWindow(); }

  bool refused = false;

 private:
  Rozmowa& inner_;
  std::vector<std::string_view> successes_;
};

// The filling view's part without windows: the mapping dialog takes the mapping given on the
// command line, the column question the given column, the progress goes to the wait window.
class CliBulkHost : public BulkFillingHost {
 public:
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
    if (column_ < 1 || column_ > static_cast<int>(columns.size())) {
      rozmowa_.message("Wzór arkusza " + inQuotes(sheetTemplate) + " nie ma kolumny " +
                           std::to_string(column_) + ".",
                       std::string(kTermDialogCaption), Icon::Warning);
      return std::nullopt;
    }
    return column_ - 1;
  }

  bool showMappingDialog(PowiazaniePrzedmiotow& dialog) override {
    return dialog.subjectBinding ? bindSubjects(dialog) : mapGrades(dialog);
  }

  void startProgress(int steps) override {
    rozmowa_.waitWindow().ShowWaitWindow("Proszę czekać...", 0, steps, 0);
  }
  void stepProgress() override { rozmowa_.waitWindow().StepWaitProgress(); }
  void endProgress() override { rozmowa_.waitWindow().CloseWaitWindow(); }

 private:
  bool mapGrades(PowiazaniePrzedmiotow& dialog) {
    for (const auto& [slot, position] : grades_->map) {
      if (slot > static_cast<int>(dialog.rows().size())) {
        continue;  // this student has fewer gradebook subjects
      }
      const std::vector<PositionMenuItem> menu = dialog.positionMenu();
      const auto item = std::find_if(menu.begin(), menu.end(), [&](const PositionMenuItem& i) {
        return !i.separator() && i.value == position;
      });
      if (item == menu.end() || !item->enabled) {
        rozmowa_.message(
            std::string(item == menu.end() ? "Strona ocen wzoru nie ma pozycji "
                                           : "Pozycja jest już przypisana innemu przedmiotowi: ") +
                (position == kReligionPosition ? "religia" : std::to_string(position)) + ".",
            std::string(kCaption), Icon::Warning);
        return false;
      }
      dialog.MenuOnClickProc(slot - 1, position);
    }
    if (Status done = dialog.BtnZatwierdzClick(); !done) {
      rozmowa_.message(done.error(), std::string(kMappingErrorCaption), Icon::Error);
      return false;
    }
    return true;
  }

  bool bindSubjects(PowiazaniePrzedmiotow& dialog) {
    for (MappingRow& row : dialog.rows()) {
      for (const auto& [position, name] : subjects_->names) {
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
  if (!requireUnit(context, unit) || !requireClass(context, unit, klasa)) {
    return false;
  }
  students = listFillingStudents(unit, klasa, context.rozmowa);
  if (student.empty()) {
    return true;
  }
  const auto found = std::find_if(students.begin(), students.end(),
                                  [&](const auto& row) { return row.nazwiskoImie == student; });
  if (found == students.end()) {
    context.rozmowa.message(
        "W klasie " + inQuotes(klasa) + " nie ma ucznia " + inQuotes(student) + ".", "Brak ucznia",
        Icon::Warning);
    return false;
  }
  only = found->file;
  return true;
}

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// "A=B,C=D" into its pairs; false on a piece without "=".
bool splitPairs(std::string_view list, std::vector<std::pair<std::string, std::string>>& pairs) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view piece = list.substr(0, comma);
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      return false;
    }
    pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return true;
}

// UNIT CLASS then "--option value" pairs; the options each command accepts are in `known`.
bool readOptions(const std::vector<std::string>& arguments, const std::vector<std::string>& known,
                 std::vector<std::pair<std::string, std::string>>& options, CommandContext& context,
                 int& exitCode) {
  for (std::size_t i = 2; i < arguments.size(); i += 2) {
    if (std::find(known.begin(), known.end(), arguments[i]) == known.end()) {
      exitCode = badUsage(context, "nieznana opcja " + inQuotes(arguments[i]));
      return false;
    }
    if (i + 1 >= arguments.size()) {
      exitCode = badUsage(context, "brak wartości opcji " + inQuotes(arguments[i]));
      return false;
    }
    options.emplace_back(arguments[i], arguments[i + 1]);
  }
  return true;
}

}  // namespace

int runCompleteGradesCommand(const CompleteGradesOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, options.student, students, only)) {
    return kRefused;
  }
  ReportingRozmowa rozmowa(context.rozmowa, {"Importowanie ocen zostało zakończone pomyślnie."});
  CliBulkHost host(rozmowa, &options, nullptr, 0);
  BulkMemory memory;
  const bool done = runGradeCompletion(students, only, options.unit, memory, host, rozmowa);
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
  context.out << "ponumerowani uczniowie: " << numbered << '\n';
  return rozmowa.refused ? kRefused : kSuccess;
}

int runBulkToSheetCommand(const BulkToSheetOptions& options, CommandContext& context) {
  std::vector<FillingStudentRow> students;
  std::optional<std::filesystem::path> only;
  if (!findStudents(context, options.unit, options.klasa, {}, students, only)) {
    return kRefused;
  }
  ReportingRozmowa rozmowa(context.rozmowa, {});
  CliBulkHost host(rozmowa, nullptr, nullptr, options.column);
  const BulkToSheetResult result = runBulkToSheet(students, host, rozmowa);
  if (!result.completed) {
    return kRefused;
  }
  context.out << "przepisani uczniowie: " << result.transferred << '\n'
              << "strona arkusza: " << result.page << '\n';
  return rozmowa.refused ? kRefused : kSuccess;
}

// ---- Command lines ----------------------------------------------------------------------------

int runCompleteGrades(const std::vector<std::string>& arguments, CommandContext& context) {
  CompleteGradesOptions options{arguments[0], arguments[1], {}, {}};
  std::vector<std::pair<std::string, std::string>> given;
  int exitCode = kBadUsage;
  if (!readOptions(arguments, {"--student", "--map"}, given, context, exitCode)) {
    return exitCode;
  }
  for (const auto& [option, value] : given) {
    if (option == "--student") {
      options.student = value;
      continue;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!splitPairs(value, pairs)) {
      return badUsage(context, "--map przyjmuje pary SLOT=POZYCJA, np. 1=1,2=religia");
    }
    for (const auto& [slot, position] : pairs) {
      const std::optional<int> n = number(slot);
      const std::optional<int> p = position == "religia" ? kReligionPosition : number(position);
      if (!n || *n < 1 || *n > kMappingSlots || !p || *p < 1 ||
          (*p >= kClearedPosition && *p != kReligionPosition)) {
        return badUsage(context,
                        "w --map przedmiot z dziennika to 1-40, a pozycja na "
                        "świadectwie to 1-38 albo religia: " +
                            inQuotes(slot + "=" + position));
      }
      options.map.emplace_back(*n, *p);
    }
  }
  if (options.map.empty()) {
    return badUsage(context, "polecenie complete-grades wymaga opcji --map");
  }
  return runCompleteGradesCommand(options, context);
}

int runBindSubjects(const std::vector<std::string>& arguments, CommandContext& context) {
  BindSubjectsOptions options{arguments[0], arguments[1], {}, {}};
  std::vector<std::pair<std::string, std::string>> given;
  int exitCode = kBadUsage;
  if (!readOptions(arguments, {"--student", "--names"}, given, context, exitCode)) {
    return exitCode;
  }
  for (const auto& [option, value] : given) {
    if (option == "--student") {
      options.student = value;
      continue;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!splitPairs(value, pairs)) {
      return badUsage(context, "--names przyjmuje pary POZYCJA=NAZWA, np. 1=Matematyka");
    }
    for (const auto& [position, name] : pairs) {
      const std::optional<int> p = number(position);
      if (!p || *p < 1 || *p > kMappingSlots) {
        return badUsage(context, "w --names pozycja na świadectwie to 1-40: " +
                                     inQuotes(position + "=" + name));
      }
      options.names.emplace_back(*p, name);
    }
  }
  if (options.names.empty()) {
    return badUsage(context, "polecenie bind-subjects wymaga opcji --names");
  }
  return runBindSubjectsCommand(options, context);
}

int runNumber(const std::vector<std::string>& arguments, CommandContext& context) {
  NumberOptions options{arguments[0], arguments[1], {}, 0};
  std::vector<std::pair<std::string, std::string>> given;
  int exitCode = kBadUsage;
  if (!readOptions(arguments, {"--student", "--page"}, given, context, exitCode)) {
    return exitCode;
  }
  for (const auto& [option, value] : given) {
    if (option == "--student") {
      options.student = value;
    } else {
      const std::optional<int> page = number(value);
      if (!page || *page < 1) {
        return badUsage(context, "numer strony arkusza to liczba, np. --page 2");
      }
      options.page = *page;
    }
  }
  if (options.page == 0) {
    return badUsage(context, "polecenie number wymaga opcji --page");
  }
  return runNumberCommand(options, context);
}

int runBulkToSheet(const std::vector<std::string>& arguments, CommandContext& context) {
  BulkToSheetOptions options{arguments[0], arguments[1], 0};
  std::vector<std::pair<std::string, std::string>> given;
  int exitCode = kBadUsage;
  if (!readOptions(arguments, {"--column"}, given, context, exitCode)) {
    return exitCode;
  }
  for (const auto& [option, value] : given) {
    const std::optional<int> column = number(value);
    if (!column || *column < 1) {
      return badUsage(context, "numer kolumny arkusza to liczba, np. --column 2");
    }
    options.column = *column;
  }
  if (options.column == 0) {
    return badUsage(context, "polecenie bulk-to-sheet wymaga opcji --column");
  }
  return runBulkToSheetCommand(options, context);
}

}  // namespace cenzurka
