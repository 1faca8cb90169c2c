// cenzurka-cli import FORMAT FILE [options].
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/database_import_commands.h"
#include "cli/import_command.h"
#include "exchange/class_import.h"
#include "exchange/edu_import.h"
#include "exchange/hermes_import.h"
#include "exchange/import_run.h"
#include "exchange/qnt_import.h"
#include "exchange/recruitment_import.h"
#include "exchange/sou_import.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"

namespace cenzurka {

namespace {

// The replace question answered from --replace (and --repeat) when given; every other call goes
// to the command line's own conversation.
class ImportRozmowa : public Rozmowa {
 public:
  // Holds references only, so the inner conversation, the options and the stream must outlive this
  // object; runImportCommand keeps it on the stack for one import.
  ImportRozmowa(Rozmowa& inner, const ImportOptions& options, std::ostream& err)
      : inner_(inner), options_(options), err_(err) {}

  void message(const std::string& text, const std::string& caption, Icon icon) override {
    inner_.message(text, caption, icon);
  }
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    return inner_.ask(text, caption, icon, buttons);
  }
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override {
    // No value means --replace was not given, which differs from --replace no: only then is the
    // question passed on to the inner conversation.
    if (!options_.replace) {
      return inner_.askReplace(caption, lines);
    }
    // The question is still written out with its answer, so the log shows what was decided. With
    // --replace yes --repeat the line ends in `t (--replace yes --repeat)` and the answer returned
    // is {true, true}.
    err_ << caption << ": " << lines[0] << ' ' << lines[1] << ' ' << lines[2] << ' '
         << (*options_.replace ? "t" : "n") << " (--replace " << (*options_.replace ? "yes" : "no")
         << (options_.repeat ? " --repeat" : "") << ")\n";
    return {*options_.replace, options_.repeat};
  }
  WaitWindow& waitWindow() override { return inner_.waitWindow(); }

 private:
  Rozmowa& inner_;
  const ImportOptions& options_;
  std::ostream& err_;
};

// TFoImportEduPrzypisanie: --school (the first one when not given) into --unit; every further
// round takes the next school of the file.
class CliPrzypisanie : public EduPytania {
 public:
  // --school counts from 1 and next_ from 0: --school 3 starts at index 2, no flag at index 0.
  CliPrzypisanie(const ImportOptions& options, std::ostream& err)
      : options_(options), err_(err), next_(options.school.value_or(1) - 1) {}

  // An empty result stands for a cancelled assignment. The unit is checked first, and the units on
  // offer are listed so that the user can repeat the command with one of them.
  std::optional<EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                         const std::vector<std::string>& jednostki) override {
    if (!options_.unit) {
      err_ << "Wybór jednostki do importu: nie podano --unit, import anulowany. Jednostki:";
      for (const std::string& unit : jednostki) {
        err_ << ' ' << inQuotes(unit);
      }
      err_ << '\n';
      return std::nullopt;
    }
    // Also ends the rounds once the file has no more schools: with two schools and next_ at 2, the
    // message names school 3 and nothing is assigned.
    if (next_ >= static_cast<int>(szkoly.size())) {
      err_ << "Wybór jednostki do importu: plik zawiera " << szkoly.size()
           << " jednostek, nie ma jednostki nr " << next_ + 1 << ".\n";
      return std::nullopt;
    }
    err_ << "Wybór jednostki do importu: " << inQuotes(szkoly[static_cast<std::size_t>(next_)])
         << " -> " << inQuotes(*options_.unit) << '\n';
    // The index returned is the current one; the increment makes the next call take the following
    // school, into the same unit. The refusals above leave next_ as it was.
    return EduPrzypisanie{next_++, *options_.unit};
  }

 private:
  const ImportOptions& options_;
  std::ostream& err_;
  int next_;
};

// The imports' other questions, answered from the flags; each answer is reported.
class CliPytaniaImportu : public PytaniaImportu {
 public:
  CliPytaniaImportu(const ImportOptions& options, std::ostream& err)
      : options_(options), err_(err) {}

  // TFoWyborJednostki: --kind, else "Inna".
  std::string rodzajJednostki(const std::string& unit) override {
    const std::string kind = options_.schoolKind.value_or(std::string(kSchoolKinds.back()));
    err_ << "Wybór rodzaju jednostki: " << inQuotes(unit) << " - " << kind
         << (options_.schoolKind ? " (--kind)" : " (nie podano --kind)") << '\n';
    return kind;
  }

  // The declension table stays as it is; the names it lacks are listed.
  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& rows) override {
    // Collects the names with an empty locative as one list: the first gets a leading space, the
    // later ones a comma, so it can follow the colon of the message directly. With no gaps nothing
    // is written.
    std::string missing;
    for (const DeclensionRow& row : rows) {
      if (row.locative.empty()) {
        missing += (missing.empty() ? " " : ", ") + inQuotes(row.name);
      }
    }
    if (!missing.empty()) {
      err_ << "Odmiana miejscowości: tabela odmian bez zmian; brak miejscownika dla:" << missing
           << " (cenzurka-cli decline set NAZWA MIEJSCOWNIK)\n";
    }
    return std::nullopt;
  }

  // The QNT input box: --unit, else the code kept.
  std::string nazwaPlacowki(const std::string& code) override {
    // --unit answers for whichever code is asked about, so a file with several codes gets the same
    // name for each of them.
    const std::string name = options_.unit.value_or(code);
    err_ << "Nazwa placówki " << inQuotes(code) << ": " << inQuotes(name)
         << (options_.unit ? " (--unit)" : " (nie podano --unit)") << '\n';
    return name;
  }

  // TFoPytanieOPoziom: --level, else the dialog's 3.
  int poziomKlasy() override {
    const int level = options_.level.value_or(3);
    err_ << "Poziom klas: " << level << (options_.level ? " (--level)" : " (nie podano --level)")
         << '\n';
    return level;
  }

  // TFoNazwaJednostki: --unit and --kind, else nothing is imported.
  std::optional<NowaJednostka> nowaJednostka() override {
    // Both flags are needed, since neither the name nor the kind has a default here; one without
    // the other cancels just as giving none does.
    if (!options_.unit || !options_.schoolKind) {
      err_ << "Wybór rodzaju nowej jednostki: nie podano --unit i --kind, import anulowany.\n";
      return std::nullopt;
    }
    err_ << "Wybór rodzaju nowej jednostki: " << inQuotes(*options_.unit) << " - "
         << *options_.schoolKind << '\n';
    return NowaJednostka{*options_.unit, *options_.schoolKind};
  }

 private:
  const ImportOptions& options_;
  std::ostream& err_;
};

struct FormatName {
  ImportFormat format;
  std::string_view name;
};

// Kept apart from kImportFormats because runFileImport needs the name and that table is built from
// runFileImport itself. A new format has to be added to both, with the same spelling.
constexpr FormatName kFormatNames[] = {
    {ImportFormat::Classes, "classes"}, {ImportFormat::Edu, "edu"},
    {ImportFormat::Sou, "sou"},         {ImportFormat::Qnt, "qnt"},
    {ImportFormat::Hermes, "hermes"},   {ImportFormat::Recruitment, "recruitment"},
};

// Gives an empty name for a format absent from the table, which would leave a gap in the message
// about an option that does not apply.
std::string_view nameOf(ImportFormat format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) {
      return entry.name;
    }
  }
  return {};
}

// The options each applies to.
bool applies(std::string_view option, ImportFormat format) {
  using F = ImportFormat;
  // Options are compared with their dashes. Those not tested here, --replace and --repeat, fall
  // through to true and so are accepted for every format.
  if (option == "--unit") {
    return format == F::Edu || format == F::Qnt || format == F::Recruitment;
  }
  if (option == "--school") {
    return format == F::Edu;
  }
  if (option == "--level") {
    return format == F::Hermes;
  }
  if (option == "--kind") {
    return format == F::Sou || format == F::Qnt || format == F::Hermes || format == F::Recruitment;
  }
  return true;
}

// An import of a school program's file: FILE and the flags answering its questions.
template <ImportFormat format>
int runFileImport(const std::vector<std::string>& arguments, CommandContext& context) {
  // One instantiation per format gives each a plain function pointer that fits ImportFormatRunner,
  // with the format fixed at compile time.
  const std::string name(nameOf(format));
  ImportOptions options;
  options.format = format;
  std::string unit;
  int school = 0;
  int level = 0;
  std::string kind;
  std::string replace;
  CommandParser parser("import");
  CLI::App& app = parser.app();
  app.add_option("PLIK", options.file)->required();
  // The options are read into plain locals and moved into the optionals only when they were given.
  // Otherwise a default such as level 0 would look like an answer and the fallbacks of the
  // question classes would never be used.
  CLI::Option* unitOption = app.add_option("--unit", unit);
  CLI::Option* schoolOption =
      app.add_option("--school", school)
          ->transform(parser.because(wholeNumber(1, 1000000), "--school przyjmuje numer od 1"));
  CLI::Option* levelOption =
      app.add_option("--level", level)
          ->transform(parser.because(wholeNumber(1, 20), "--level przyjmuje liczbę od 1 do 20"));
  CLI::Option* kindOption =
      app.add_option("--kind", kind)
          ->check(parser.because(
              oneOf(std::vector<std::string_view>(kSchoolKinds.begin(), kSchoolKinds.end())),
              [](const std::string& given) {
                return "nieznany rodzaj szkoły " + inQuotes(given);
              }));
  CLI::Option* replaceOption =
      app.add_option("--replace", replace)
          ->check(parser.because(oneOf({"yes", "no"}), "--replace przyjmuje yes albo no"));
  // Refused by the parser without --replace, because there would be no answer to hold for the rest
  // of the run.
  CLI::Option* repeatOption = app.add_flag("--repeat", options.repeat)->needs(replaceOption);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // Every format parses the same set of options, so the ones it has no use for are turned down
  // here. For `import edu FILE --level 3` the number parses, applies("--level", Edu) is false, and
  // the run ends as bad usage naming --level and edu.
  for (const CLI::Option* option :
       {unitOption, schoolOption, levelOption, kindOption, replaceOption, repeatOption}) {
    const std::string flag = "--" + option->get_single_name();
    if (option->count() > 0 && !applies(flag, format)) {
      return parser.badUsage(context, "opcja " + flag + " nie dotyczy importu " + name);
    }
  }
  if (unitOption->count() > 0) {
    options.unit = unit;
  }
  if (schoolOption->count() > 0) {
    options.school = school;
  }
  if (levelOption->count() > 0) {
    options.level = level;
  }
  if (kindOption->count() > 0) {
    options.schoolKind = kind;
  }
  if (replaceOption->count() > 0) {
    // The check above lets through just yes and no, so anything other than yes is a no.
    options.replace = replace == "yes";
  }
  return runImportCommand(options, context);
}

// Pairs the word typed after `import` with the function that parses the rest of the line.
struct ImportFormatEntry {
  std::string_view name;
  ImportFormatRunner run;
};

// `cenzurka-cli import NAME ...` runs the runner of NAME.
constexpr ImportFormatEntry kImportFormats[] = {
    {"classes", runFileImport<ImportFormat::Classes>},
    {"edu", runFileImport<ImportFormat::Edu>},
    {"sou", runFileImport<ImportFormat::Sou>},
    {"qnt", runFileImport<ImportFormat::Qnt>},
    {"hermes", runFileImport<ImportFormat::Hermes>},
    {"recruitment", runFileImport<ImportFormat::Recruitment>},
};

// Folds every outcome but Done into kRefused. The class import has a result type of its own and is
// compared separately in runImportCommand.
int exitCodeOf(ImportOutcome outcome) {
  return outcome == ImportOutcome::Done ? kSuccess : kRefused;
}

}  // namespace

// Builds the answering objects afresh for each run, so the school counter of an EDU import starts
// from --school every time. They borrow `options`, which must stay alive until the import returns.
int runImportCommand(const ImportOptions& options, CommandContext& context) {
  ImportRozmowa rozmowa(context.rozmowa, options, context.err);
  CliPytaniaImportu pytania(options, context.err);
  const std::filesystem::path file = fsPath(options.file);
  switch (options.format) {
    case ImportFormat::Classes:
      return importujKlasy(file, rozmowa) == ClassImportResult::Done ? kSuccess : kRefused;
    case ImportFormat::Edu: {
      CliPrzypisanie przypisanie(options, context.err);
      return exitCodeOf(importujEdu(file, przypisanie, pytania, rozmowa));
    }
    case ImportFormat::Sou:
      return exitCodeOf(importujSou(file, pytania, rozmowa));
    case ImportFormat::Qnt:
      return exitCodeOf(importujQnt(file, pytania, rozmowa));
    case ImportFormat::Hermes:
      return exitCodeOf(importujHermes(file, pytania, rozmowa));
    case ImportFormat::Recruitment:
      return exitCodeOf(importujNabor(file, pytania, rozmowa));
  }
  // Reached only by a value outside the enumerators; a format added to the enum needs its own case
  // above or its import is refused here.
  return kRefused;
}

int runImport(const std::vector<std::string>& arguments, CommandContext& context) {
  if (arguments.empty()) {
    return badUsage(context, usageLine("import"));
  }
  // Tested before the table, so a name known to both would go to the database import. That runner
  // gets the arguments with the format name still in front.
  if (isDatabaseImportFormat(arguments[0])) {
    return runDatabaseImport(arguments, context);
  }
  const auto format =
      std::find_if(std::begin(kImportFormats), std::end(kImportFormats),
                   [&](const ImportFormatEntry& entry) { return entry.name == arguments[0]; });
  if (format == std::end(kImportFormats)) {
    std::string names;
    for (const ImportFormatEntry& entry : kImportFormats) {
      // Built from the table, so the message follows it: `classes, edu, sou, qnt, hermes,
      // recruitment`.
      names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return badUsage(context,
                    "nieznany rodzaj importu " + inQuotes(arguments[0]) + " (" + names + ")");
  }
  // The format name is dropped: from `edu plik.xml --unit X` the runner sees `plik.xml --unit X`,
  // and PLIK takes the file rather than the word edu.
  return format->run(std::vector<std::string>(arguments.begin() + 1, arguments.end()), context);
}

}  // namespace cenzurka
