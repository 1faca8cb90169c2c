// The template catalogue: listing, binding a student file to a page, adding and deleting.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/batch_files.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "store/atomic_file.h"
#include "store/durable_batch.h"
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

// The school kinds of the catalogue; `more` are accepted too.
CLI::Validator knownSchoolKind(std::vector<std::string_view> more = {}) {
  more.insert(more.end(), kSchoolKinds.begin(), kSchoolKinds.end());
  return oneOf(more);
}

std::string unknownSchoolKind(const std::string& kind) {
  return "nieznany rodzaj szkoły " + inQuotes(kind);
}

}  // namespace

int runTemplates(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string kindName;
  std::string schoolKind(kWszystkie);
  bool onlyNew = false;
  CommandParser parser("templates");
  parser.app().add_option("--kind", kindName)->check(CLI::IsMember({"swiadectwo", "arkusz"}));
  // The filter also accepts kWszystkie, which is its default value; add-template calls
  // knownSchoolKind without extra words and so checks against the catalogue's kinds alone.
  parser.app()
      .add_option("--school-kind", schoolKind)
      ->check(parser.because(knownSchoolKind({kWszystkie}), unknownSchoolKind));
  parser.app().add_flag("--only-new", onlyNew);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  std::vector<TemplateKind> kinds = {TemplateKind::Certificate, TemplateKind::Sheet};
  if (!kindName.empty()) {
    kinds = {kindName == "arkusz" ? TemplateKind::Sheet : TemplateKind::Certificate};
  }
  std::vector<std::string> names;
  std::vector<std::string> descriptions;
  // Both calls get the same two lists, which have to stay parallel: the loop below reads
  // descriptions at the index of names.
  for (TemplateKind kind : kinds) {
    TWzoryFunctions::ListujWzory(schoolKind, onlyNew, kind, names, &descriptions);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    context.out << names[i] << '\t' << descriptions[i] << '\n';
  }
  return kSuccess;
}

int runBind(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string file;
  std::string name;
  int page = 0;
  CommandParser parser("bind");
  // After the first positional CLI11 takes the rest as positionals too, so a template name that
  // starts with a dash is not read as an option.
  parser.app().positionals_at_end();
  parser.app().add_option("PLIK", file)->required();
  parser.app().add_option("WZOR", name)->required();
  // The range ends at the largest int because the value is stored in one; 0 or a negative number
  // fails the parse and gives kBadUsage.
  parser.app()
      .add_option("STRONA", page)
      ->required()
      ->transform(parser.because(wholeNumber(1, std::numeric_limits<int>::max()),
                                 "numer strony musi być liczbą całkowitą od 1"));
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // Checked before binding so that an unknown template gets its own message, and the page count
  // quoted further down belongs to a template that exists.
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  // One false covers both a page the template lacks and a student file that cannot be written, so
  // the message names both. Asking for page 5 of a 4-page template reports 4 as the page count.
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

// Values come from two sources. With --copy-of the copied template supplies them, and the typed
// name, page count and school kind override it; without it --pages and --school-kind must both be
// typed.
int runAddTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  int pages = 0;
  std::string schoolKind;
  std::string copyOf;
  std::string name;
  std::string format;
  NewTemplate choices;
  CommandParser parser("add-template");
  CLI::App& app = parser.app();
  app.add_option("NAZWA", name)->required();
  // The option object is kept for count(), which tells whether the user typed a value at all.
  CLI::Option* pagesOption =
      app.add_option("--pages", pages)
          ->transform(parser.because(wholeNumber(1, std::numeric_limits<int>::max()),
                                     "liczba stron musi być liczbą całkowitą od 1"));
  CLI::Option* schoolKindOption = app.add_option("--school-kind", schoolKind)
                                      ->check(parser.because(knownSchoolKind(), unknownSchoolKind));
  CLI::Option* copyOfOption = app.add_option("--copy-of", copyOf);
  app.add_option("--format", format)->check(CLI::IsMember({"A4", "A3"}));
  app.add_flag("--sheet", choices.czyArkusz);
  app.add_flag("--descriptive", choices.czyOpisowe);
  app.add_flag("--common", choices.czyWspolny);
  app.add_option("--description", choices.opis);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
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
    // This assigns the whole of choices, so the name, page count and school kind are set after it.
    // Copying a 4-page template with --pages 2 ends with liczbaStron 2.
    choices = copyChoicesFrom(copyOf, choices);
  } else if (pagesOption->count() == 0 || schoolKindOption->count() == 0) {
    return parser.badUsage(
        context, "bez --copy-of podaj --pages i --school-kind (z --copy-of są brane ze wzoru)");
  }
  // The name typed last wins over the copied one, as in the dialog.
  choices.nazwa = name;
  if (pagesOption->count() > 0) {
    choices.liczbaStron = pages;
  }
  if (schoolKindOption->count() > 0) {
    choices.rodzajSzkoly = schoolKind;
  }
  // The name printed is the one addTemplate returns, not the one typed. An empty optional ends as
  // kRefused.
  const std::optional<std::string> added = addTemplate(choices, context.rozmowa);
  if (!added) {
    return kRefused;
  }
  context.out << *added << '\n';
  return kSuccess;
}

// Output takes one of three ways: a single file without -o goes to the command's output, a single
// file with -o is written atomically to that path, and a batch goes into the folder given by -o
// through staged commits.
int runRender(const std::vector<std::string>& arguments, CommandContext& context) {
  BatchFiles batch;
  std::string output;
  CommandParser parser("render");
  parser.app().add_option("PLIK", batch.named);
  parser.app().add_option("-o", output);
  batch.addOptions(parser.app());
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (batch.named.empty() && !batch.batch()) {
    return parser.badUsage(context);
  }
  if (batch.batch() && output.empty()) {
    return parser.badUsage(context, "przy kilku plikach, klasie albo jednostce podaj -o KATALOG");
  }
  std::vector<std::string> files;
  if (!batch.collect(context, files)) {
    return kRefused;
  }
  if (batch.batch()) {
    std::error_code error;
    // The result of creating is not looked at; what counts is whether a directory is there
    // afterwards. An existing folder passes, and a plain file of that name is refused.
    std::filesystem::create_directories(fsPath(output), error);
    if (!std::filesystem::is_directory(fsPath(output), error)) {
      context.rozmowa.message("Nie można utworzyć katalogu " + inQuotes(output) + ".",
                              "Błąd zapisu", Icon::Error);
      return kRefused;
    }
  }
  // One renderer for the whole run: each page's stylesheet is compiled once.
  PageRenderer renderer;
  // The pages of a batch reach the disk together, a flush per batch instead of one per page;
  // a line is printed once its page is in place.
  DurableBatch pages;
  std::vector<std::pair<std::string, std::string>> waiting;
  // Kept for the whole run, unlike waiting, which is emptied at each commit: a name used in an
  // earlier group must not be given out again.
  std::set<std::string> written;
  int result = kSuccess;
  const auto commitPages = [&]() {
    // If the commit fails, no line is printed for the group. waiting is cleared in both cases, or
    // the next commit would list these pages again.
    if (Status committed = pages.commit(); !committed) {
      context.rozmowa.message(committed.error(), "Błąd zapisu", Icon::Error);
      result = kRefused;
    } else {
      for (const auto& [file, target] : waiting) {
        printBatchLine(context, file, target);
      }
    }
    waiting.clear();
  };
  for (const std::string& file : files) {
    RenderedPage page;
    // A file that fails does not stop the others, but result keeps kRefused to the end because
    // nothing sets it back.
    if (Status rendered = renderer.render(fsPath(file), page); !rendered) {
      context.rozmowa.message(rendered.error(), "Błąd wyświetlania strony", Icon::Error);
      result = kRefused;
      continue;
    }
    if (!batch.batch() && output.empty()) {
      if (!page.dom.write(context.out)) {
        context.rozmowa.message("Nie można wypisać strony " + file + ".", "Błąd zapisu",
                                Icon::Error);
        result = kRefused;
      }
      continue;
    }
    if (!batch.batch()) {
      if (Status saved = writeFileAtomically(fsPath(output), page.dom.serialize()); !saved) {
        context.rozmowa.message(saved.error(), "Błąd zapisu", Icon::Error);
        result = kRefused;
      }
      continue;
    }
    // Students of different classes may share a name: a second one gets " (2)" and so on.
    const std::string stem = utf8(fsPath(file).stem());
    std::string target = utf8(fsPath(output) / fsPath(stem + ".html"));
    // Three files named uczen.xml give "uczen.html", "uczen (2).html" and "uczen (3).html". The
    // comparison is with names from this run, not with files already in the folder.
    for (int n = 2; written.contains(target); ++n) {
      target = utf8(fsPath(output) / fsPath(stem + " (" + std::to_string(n) + ").html"));
    }
    // A full batch is committed before the next page is staged; the remainder waits for the call
    // after the loop.
    if (pages.staged() >= DurableBatch::kDefaultLimit) {
      commitPages();
    }
    if (Status staged = pages.stage(fsPath(target), page.dom.serialize()); !staged) {
      context.rozmowa.message(staged.error(), "Błąd zapisu", Icon::Error);
      result = kRefused;
      continue;
    }
    // Recorded after staging has succeeded, so a page that failed neither takes up a name nor gets
    // a printed line.
    written.insert(target);
    waiting.emplace_back(file, target);
  }
  // Has to come before the return, since a failed commit still changes result. In the single-file
  // modes waiting is empty here.
  commitPages();
  return result;
}

int runDeleteTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string name;
  CommandParser parser("delete-template");
  parser.app().positionals_at_end();
  parser.app().add_option("NAZWA", name)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  return UsunWzor(name, context.rozmowa) ? kSuccess : kRefused;
}

}  // namespace cenzurka
