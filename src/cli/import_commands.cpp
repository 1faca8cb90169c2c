// cenzurka-cli import classes|edu|sou.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/database_import_commands.h"
#include "cli/import_command.h"
#include "exchange/class_import.h"
#include "exchange/edu_import.h"
#include "exchange/import_run.h"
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
    if (!options_.replace) {
      return inner_.askReplace(caption, lines);
    }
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
  CliPrzypisanie(const ImportOptions& options, std::ostream& err)
      : options_(options), err_(err), next_(options.school.value_or(1) - 1) {}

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
    if (next_ >= static_cast<int>(szkoly.size())) {
      err_ << "Wybór jednostki do importu: plik zawiera " << szkoly.size()
           << " jednostek, nie ma jednostki nr " << next_ + 1 << ".\n";
      return std::nullopt;
    }
    err_ << "Wybór jednostki do importu: " << inQuotes(szkoly[static_cast<std::size_t>(next_)])
         << " -> " << inQuotes(*options_.unit) << '\n';
    return EduPrzypisanie{next_++, *options_.unit};
  }

 private:
  const ImportOptions& options_;
  std::ostream& err_;
  int next_;
};

// TFoWyborJednostki: --kind, else "Inna", told either way.
class CliWyborJednostki : public WyborJednostki {
 public:
  CliWyborJednostki(const ImportOptions& options, std::ostream& err)
      : options_(options), err_(err) {}

  std::string rodzajJednostki(const std::string& unit) override {
    const std::string kind = options_.schoolKind.value_or(std::string(kSchoolKinds.back()));
    err_ << "Wybór rodzaju jednostki: " << inQuotes(unit) << " - " << kind
         << (options_.schoolKind ? " (--kind)" : " (nie podano --kind)") << '\n';
    return kind;
  }

 private:
  const ImportOptions& options_;
  std::ostream& err_;
};

std::string parseImportOptions(const std::vector<std::string>& arguments, ImportOptions& options) {
  const std::string& format = arguments[0];
  if (format == "classes") {
    options.format = ImportFormat::Classes;
  } else if (format == "edu") {
    options.format = ImportFormat::Edu;
  } else if (format == "sou") {
    options.format = ImportFormat::Sou;
  } else {
    return "nieznany rodzaj importu " + inQuotes(format) + " (classes, edu albo sou)";
  }
  bool fileGiven = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--repeat") {
      options.repeat = true;
      continue;
    }
    if (option.rfind("--", 0) != 0) {
      if (fileGiven) {
        return "podaj jeden plik";
      }
      options.file = option;
      fileGiven = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      return "brak wartości opcji " + option;
    }
    const std::string& value = arguments[++i];
    if (option == "--unit" && options.format == ImportFormat::Edu) {
      options.unit = value;
    } else if (option == "--school" && options.format == ImportFormat::Edu) {
      int number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc() || end != value.data() + value.size() || number < 1) {
        return "--school wymaga numeru jednostki w pliku (od 1)";
      }
      options.school = number;
    } else if (option == "--kind" && options.format == ImportFormat::Sou) {
      if (std::find(kSchoolKinds.begin(), kSchoolKinds.end(), value) == kSchoolKinds.end()) {
        return "nieznany rodzaj jednostki " + inQuotes(value);
      }
      options.schoolKind = value;
    } else if (option == "--replace") {
      if (value != "yes" && value != "no") {
        return "--replace przyjmuje yes albo no";
      }
      options.replace = value == "yes";
    } else {
      return "opcja " + option + " nie dotyczy importu " + format;
    }
  }
  if (!fileGiven) {
    return "brak pliku do importu";
  }
  if (options.repeat && !options.replace) {
    return "--repeat wymaga --replace yes|no";
  }
  return {};
}

}  // namespace

int runImportCommand(const ImportOptions& options, CommandContext& context) {
  ImportRozmowa rozmowa(context.rozmowa, options, context.err);
  const std::filesystem::path file = fsPath(options.file);
  switch (options.format) {
    case ImportFormat::Classes:
      return importujKlasy(file, rozmowa) == ClassImportResult::Done ? kSuccess : kRefused;
    case ImportFormat::Edu: {
      CliPrzypisanie przypisanie(options, context.err);
      return importujEdu(file, przypisanie, rozmowa) == ImportOutcome::Done ? kSuccess : kRefused;
    }
    case ImportFormat::Sou: {
      CliWyborJednostki wybor(options, context.err);
      return importujSou(file, wybor, rozmowa) == ImportOutcome::Done ? kSuccess : kRefused;
    }
  }
  return kRefused;
}

int runImport(const std::vector<std::string>& arguments, CommandContext& context) {
  if (isDatabaseImportFormat(arguments[0])) {
    return runDatabaseImport(arguments, context);
  }
  ImportOptions options;
  if (const std::string reason = parseImportOptions(arguments, options); !reason.empty()) {
    return badUsage(context, reason);
  }
  return runImportCommand(options, context);
}

}  // namespace cenzurka
