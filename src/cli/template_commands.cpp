// The template catalogue: listing, binding a student file to a page, adding and deleting.
#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_files.h"
#include "cli/commands.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "templates/page_renderer.h"
#include "templates/template_adding.h"
#include "templates/template_removal.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

bool parseNumber(const std::string& text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

bool isSchoolKind(std::string_view kind) {
  for (std::string_view known : kSchoolKinds) {
    if (known == kind) {
      return true;
    }
  }
  return false;
}

// A school kind of the catalogue.
const CLI::Validator kSchoolKind(
    [](std::string& kind) { return isSchoolKind(kind) ? std::string() : std::string("kind"); },
    "RODZAJ");

}  // namespace

int runTemplates(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string kindName;
  std::string schoolKind(kWszystkie);
  bool onlyNew = false;
  CLI::App parser("templates");
  prepareCommandParser(parser);
  parser.add_option("--kind", kindName)->check(CLI::IsMember({"swiadectwo", "arkusz"}));
  parser.add_option("--school-kind", schoolKind);
  parser.add_flag("--only-new", onlyNew);
  if (!parseCommandArguments(parser, arguments)) {
    return badUsage(context,
                    "templates przyjmuje opcje: [--kind swiadectwo|arkusz] "
                    "[--school-kind RODZAJ] [--only-new]");
  }
  std::vector<TemplateKind> kinds = {TemplateKind::Certificate, TemplateKind::Sheet};
  if (!kindName.empty()) {
    kinds = {kindName == "arkusz" ? TemplateKind::Sheet : TemplateKind::Certificate};
  }
  if (schoolKind != kWszystkie && !isSchoolKind(schoolKind)) {
    return badUsage(context, "nieznany rodzaj szkoły " + inQuotes(schoolKind));
  }
  std::vector<std::string> names;
  std::vector<std::string> descriptions;
  for (TemplateKind kind : kinds) {
    TWzoryFunctions::ListujWzory(schoolKind, onlyNew, kind, names, &descriptions);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    context.out << names[i] << '\t' << descriptions[i] << '\n';
  }
  return kSuccess;
}

int runBind(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& file = arguments[0];
  const std::string& name = arguments[1];
  int page = 0;
  if (!parseNumber(arguments[2], page) || page < 1) {
    return badUsage(context, "numer strony musi być liczbą całkowitą od 1");
  }
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  if (!TFileFunctions::PodepnijStrone(fsPath(file), name, page)) {
    context.rozmowa.message("Nie można pokazać strony " + std::to_string(page) + " wzoru " +
                                inQuotes(name) + " w pliku " + inQuotes(file) + ": wzór ma stron " +
                                std::to_string(TWzoryFunctions::LiczbaStronWzoru(name)) +
                                " albo pliku ucznia nie można zapisać.",
                            "Brak strony wzoru", Icon::Error);
    return kRefused;
  }
  return kSuccess;
}

int runAddTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie add-template NAZWA --pages N --school-kind RODZAJ [--copy-of WZÓR] "
      "[--format A4|A3] [--sheet] [--descriptive] [--common] [--description OPIS] "
      "(z --copy-of liczba stron i rodzaj szkoły są brane ze wzoru)";
  int pages = 0;
  std::string schoolKind;
  std::string copyOf;
  std::string name;
  std::string format;
  NewTemplate choices;
  CLI::App parser("add-template");
  prepareCommandParser(parser);
  parser.add_option("NAZWA", name)->required();
  CLI::Option* pagesOption = parser.add_option("--pages", pages);
  CLI::Option* schoolKindOption =
      parser.add_option("--school-kind", schoolKind)->check(kSchoolKind);
  CLI::Option* copyOfOption = parser.add_option("--copy-of", copyOf);
  parser.add_option("--format", format)->check(CLI::IsMember({"A4", "A3"}));
  parser.add_flag("--sheet", choices.czyArkusz);
  parser.add_flag("--descriptive", choices.czyOpisowe);
  parser.add_flag("--common", choices.czyWspolny);
  parser.add_option("--description", choices.opis);
  if (!parseCommandArguments(parser, arguments)) {
    return badUsage(context, usage);
  }
  if (!format.empty()) {
    choices.format = format == "A3" ? PageFormat::A3 : PageFormat::A4;
  }
  if (copyOfOption->count() > 0) {
    if (!TWzoryFunctions::IstniejeWzor(copyOf)) {
      context.rozmowa.message("Nie ma wzoru " + inQuotes(copyOf) + ".", "Nieznany wzór",
                              Icon::Error);
      return kRefused;
    }
    choices = copyChoicesFrom(copyOf, choices);
  } else if (pagesOption->count() == 0 || schoolKindOption->count() == 0) {
    return badUsage(context, usage);
  }
  // The name typed last wins over the copied one, as in the dialog.
  choices.nazwa = name;
  if (pagesOption->count() > 0) {
    choices.liczbaStron = pages;
  }
  if (schoolKindOption->count() > 0) {
    choices.rodzajSzkoly = schoolKind;
  }
  const std::optional<std::string> added = addTemplate(choices, context.rozmowa);
  if (!added) {
    return kRefused;
  }
  context.out << *added << '\n';
  return kSuccess;
}

int runRender(const std::vector<std::string>& arguments, CommandContext& context) {
  BatchFiles batch;
  std::string output;
  CLI::App parser("render");
  prepareCommandParser(parser);
  parser.add_option("PLIK", batch.named);
  parser.add_option("-o", output);
  batch.addOptions(parser);
  if (!parseCommandArguments(parser, arguments) || (batch.named.empty() && !batch.batch()) ||
      (batch.batch() && output.empty())) {
    return badUsage(context,
                    "polecenie render przyjmuje argumenty: PLIK [-o WYNIK.html] albo "
                    "PLIK... [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]... -o "
                    "KATALOG");
  }
  std::vector<std::string> files;
  if (!batch.collect(context, files)) {
    return kRefused;
  }
  if (batch.batch()) {
    std::error_code error;
    std::filesystem::create_directories(fsPath(output), error);
    if (!std::filesystem::is_directory(fsPath(output), error)) {
      context.rozmowa.message("Nie można utworzyć katalogu " + inQuotes(output) + ".",
                              "Błąd zapisu", Icon::Error);
      return kRefused;
    }
  }
  // One renderer for the whole run: each page's stylesheet is compiled once.
  PageRenderer renderer;
  std::set<std::string> written;
  int result = kSuccess;
  for (const std::string& file : files) {
    RenderedPage page;
    if (Status rendered = renderer.render(fsPath(file), page); !rendered) {
      context.rozmowa.message(rendered.error(), "Błąd wyświetlania strony", Icon::Error);
      result = kRefused;
      continue;
    }
    if (!batch.batch() && output.empty()) {
      context.out << page.html;
      continue;
    }
    std::string target = output;
    if (batch.batch()) {
      // Students of different classes may share a name: a second one gets " (2)" and so on.
      const std::string stem = utf8(fsPath(file).stem());
      target = utf8(fsPath(output) / fsPath(stem + ".html"));
      for (int n = 2; written.contains(target); ++n) {
        target = utf8(fsPath(output) / fsPath(stem + " (" + std::to_string(n) + ").html"));
      }
    }
    if (Status saved = writeFileAtomically(fsPath(target), page.html); !saved) {
      context.rozmowa.message(saved.error(), "Błąd zapisu", Icon::Error);
      result = kRefused;
      continue;
    }
    written.insert(target);
    if (batch.batch()) {
      printBatchLine(context, file, target);
    }
  }
  return result;
}

int runDeleteTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& name = arguments[0];
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  return UsunWzor(name, context.rozmowa) ? kSuccess : kRefused;
}

}  // namespace cenzurka
